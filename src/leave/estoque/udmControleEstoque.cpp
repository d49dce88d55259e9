/*
 * Reads stock items, categories and one item's movements into three read-only datasets, and
 * deletes items and movements through the functions of estoque.h. The constructor only prepares
 * statements and calculated fields; the abre methods then close their dataset, bind its parameters
 * and open it. The last display choice and sort order stay in members, so that a deletion can read
 * the same list again in the same order. Calculated fields turn the raw columns into the balance,
 * status and texts of each row.
 */
#include "leave/estoque/udmControleEstoque.h"
#include "core/data/textoportugues.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/format/brformat.h"
#include "core/utils/utils_text.h"
#include "leave/estoque/estoque.h"

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

namespace {

// The dataset belongs to `dono` and is returned closed: its parameters still have to be bound
// before it is opened.
ClientDataSet* lista(QObject* dono, data::SqlConnection* c, const QString& nome, const QString& sql) {
    auto* ds = new ClientDataSet(dono, nome);
    ds->setConnection(c);
    ds->setCommandText(sql);
    ds->setReadOnly(true);
    return ds;
}

// Ends inside the WHERE clause so that abreOperacoes can append further AND conditions and the
// ORDER BY. Registro is numbered after the WHERE, so a filtered list still counts from 1: if only
// the 3rd and 5th movements pass, they become 1 and 2. The company tests sit in the joins, not in
// the WHERE, so a movement whose employee or user isn't matched keeps its row, with a null name.
const char* const kOperacoes =
    "SELECT ROW_NUMBER() OVER (ORDER BY o.Data, o.EstoqueItemOperacaoID) AS Registro, o.EstoqueItemOperacaoID, "
    "o.EstoqueItemID, o.Operacao, o.Qtd, o.ColaboradorID, o.UsuarioID, o.DataHora, o.Obs, o.ValorUnitario, o.Data, "
    "c.Nome AS NomeColaborador, u.Nome AS NomeUsuario, uc.Apelido AS ApelidoUsuario "
    "FROM EstoqueItemOperacao o "
    "LEFT JOIN Colaborador c ON c.ColaboradorID = o.ColaboradorID AND c.EmpresaID = :EmpresaID "
    "LEFT JOIN Usuario u ON u.UsuarioID = o.UsuarioID AND u.EmpresaID = :EmpresaID "
    "LEFT JOIN Colaborador uc ON uc.ColaboradorID = u.ColaboradorID "
    "WHERE o.EstoqueItemID = :EstoqueItemID";

} // namespace

// The id is tested first, so the signed-in user is "Eu" even with a nickname. A nickname made only
// of blanks counts as none.
QString TdmControleEstoque::nomeUsuario(int UsuarioID, int UsuarioLogado, const QString& apelido, const QString& nome) {
    if (UsuarioID == UsuarioLogado) return QStringLiteral("Eu");
    if (!apelido.trimmed().isEmpty()) return apelido;
    return PrimeiroNome(nome);
}

TdmControleEstoque::TdmControleEstoque(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmControleEstoque"));
    data::SqlConnection* c = sessao.conexao;
    cdsItem = lista(this, c, QStringLiteral("cdsItem"), leave::sqlItensEstoque());
    cdsItem->setFilterCaseInsensitive(true);
    cdsItem->addCalculatedField(QStringLiteral("calcSaldoEstoque"), FieldType::LargeInt);
    cdsItem->addCalculatedField(QStringLiteral("calcCategoria"), FieldType::String, 150);
    cdsItem->addCalculatedField(QStringLiteral("calcStatus"), FieldType::Integer);
    cdsItem->addCalculatedField(QStringLiteral("calcStatusTexto"), FieldType::String, 1);
    // The balance is worked out per row from the two totals: 30 entered and 12 issued give 18. The
    // same 18 goes to statusEstoque with the item's minimum, so the status always agrees with the
    // balance shown.
    cdsItem->onCalcFields.liga(this, [](ClientDataSet& ds) {
        const qint64 saldo = ds.fieldByName(QStringLiteral("TotalEntrada")).asLargeInt() -
                             ds.fieldByName(QStringLiteral("TotalSaida")).asLargeInt();
        ds.fieldByName(QStringLiteral("calcSaldoEstoque")).setValue(saldo);
        ds.fieldByName(QStringLiteral("calcCategoria"))
            .setValue(leave::textoCategoria(ds.fieldByName(QStringLiteral("CategoriaID")).value(),
                                            ds.fieldByName(QStringLiteral("CategoriaTitulo")).asString()));
        ds.fieldByName(QStringLiteral("calcStatus"))
            .setValue(int(leave::statusEstoque(saldo, ds.fieldByName(QStringLiteral("EstoqueMinimo")).asLargeInt())));
        ds.fieldByName(QStringLiteral("calcStatusTexto")).setValue(QString());
    });
    cdsCategoria = lista(
        this, c, QStringLiteral("cdsCategoria"),
        QStringLiteral("SELECT CategoriaID, Titulo FROM Categoria WHERE EmpresaID = :EmpresaID AND Tipo = 'E' "
                       "ORDER BY Titulo COLLATE PTBR, CategoriaID"));
    cdsOperacao = lista(this, c, QStringLiteral("cdsOperacao"), QString::fromLatin1(kOperacoes));
    cdsOperacao->addCalculatedField(QStringLiteral("calcOperacao"), FieldType::String, 10);
    cdsOperacao->addCalculatedField(QStringLiteral("calcIcone"), FieldType::String, 2);
    cdsOperacao->addCalculatedField(QStringLiteral("calcColaborador"), FieldType::String, 100);
    cdsOperacao->addCalculatedField(QStringLiteral("calcUsuario"), FieldType::String, 100);
    cdsOperacao->addCalculatedField(QStringLiteral("calcValorUnitario"), FieldType::String, 20);
    // Copied by value, so the handler compares with the user who was signed in when this object
    // was built.
    const int logado = sessao.UsuarioID;
    cdsOperacao->onCalcFields.liga(this, [logado](ClientDataSet& ds) {
        const bool saida = ds.fieldByName(QStringLiteral("Operacao")).asString() == QStringLiteral("S");
        ds.fieldByName(QStringLiteral("calcOperacao")).setValue(saida ? QStringLiteral("Saída") : QStringLiteral("Entrada"));
        ds.fieldByName(QStringLiteral("calcIcone")).setValue(saida ? QStringLiteral("▼") : QStringLiteral("▲"));
        // A movement without an employee id is an ordinary case and shows "Nenhum". An id whose
        // name is null means the join matched no employee of this company, which shows the error
        // text instead.
        QString colaborador;
        if (ds.fieldByName(QStringLiteral("ColaboradorID")).isNull()) colaborador = QStringLiteral("Nenhum");
        else if (ds.fieldByName(QStringLiteral("NomeColaborador")).isNull())
            colaborador = QStringLiteral("Erro - Entre em contato com o GrupoMORV");
        else colaborador = ds.fieldByName(QStringLiteral("NomeColaborador")).asString();
        ds.fieldByName(QStringLiteral("calcColaborador")).setValue(colaborador);
        // A null name means the join matched no user of this company; the cell then stays empty
        // and nomeUsuario isn't called.
        const data::Field& usuario = ds.fieldByName(QStringLiteral("NomeUsuario"));
        ds.fieldByName(QStringLiteral("calcUsuario"))
            .setValue(usuario.isNull() ? QString()
                                       : nomeUsuario(ds.fieldByName(QStringLiteral("UsuarioID")).asInteger(), logado,
                                                     ds.fieldByName(QStringLiteral("ApelidoUsuario")).asString(),
                                                     usuario.asString()));
        const data::Field& valor = ds.fieldByName(QStringLiteral("ValorUnitario"));
        // "-" keeps a movement without a price apart from one whose price is zero.
        ds.fieldByName(QStringLiteral("calcValorUnitario"))
            .setValue(valor.isNull() ? QStringLiteral("-") : fmt::formatFloat(QStringLiteral("###,##0.00"), valor.asFloat()));
    });
}

void TdmControleEstoque::abreCategorias() {
    cdsCategoria->close();
    cdsCategoria->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsCategoria->open();
}

void TdmControleEstoque::abreItens(int exibir, int CategoriaID, bool semCategoria) {
    exibir_ = exibir;
    categoria_ = CategoriaID;
    semCategoria_ = semCategoria;
    // Must be read before the close below, because itemAtual returns 0 on a closed dataset.
    const int atual = itemAtual();
    QString condicao;
    switch (exibir) {
    case AbaixoMinimo: condicao = leave::condicaoAbaixoMinimo(); break;
    case EPI: condicao = leave::condicaoEPI(); break;
    case Categoria: condicao = leave::condicaoCategoria(semCategoria); break;
    default: break;
    }
    const bool filtrado = cdsItem->filtered();
    cdsItem->close();
    cdsItem->setCommandText(leave::sqlItensEstoque(condicao));
    cdsItem->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    if (exibir == Categoria && !semCategoria) cdsItem->setParam(QStringLiteral("CategoriaID"), CategoriaID);
    cdsItem->open();
    // Has to follow the open, since on a closed dataset ordena only records the choice and sets no
    // index.
    ordena(ordem_, decrescente_);
    cdsItem->setFiltered(filtrado);
    // The first row is taken when there was no current item (0) or when it is no longer listed, as
    // after excluiItemAtual.
    if (atual <= 0 || !cdsItem->locate(QStringLiteral("EstoqueItemID"), atual)) cdsItem->first();
}

void TdmControleEstoque::buscaItem(const QString& texto) {
    const QString alvo = texto.trimmed();
    // Works on the rows already read, without a new query. Turning the filter off before the test
    // is what makes empty text list everything again.
    cdsItem->setFiltered(false);
    if (alvo.isEmpty()) return;
    cdsItem->setFilterPredicate(
        [alvo](ClientDataSet& ds) { return data::contemTexto(ds.fieldByName(QStringLiteral("Titulo")).asString(), alvo); });
    cdsItem->setFiltered(true);
}

void TdmControleEstoque::ordena(int ordem, bool decrescente) {
    ordem_ = ordem;
    decrescente_ = decrescente;
    if (!cdsItem->active()) return;
    // Shared by all instances and only counting up, so each sort gets a name not used before:
    // idx1, idx2 and so on.
    static int seq = 0;
    static const char* const campos[] = {"Titulo", "Unidade", "EstoqueMinimo"};
    // An order outside 0 to 2 falls back to Titulo, which keeps the array index in range.
    const QString campo = QString::fromLatin1(campos[ordem >= 0 && ordem <= 2 ? ordem : 0]);
    data::IndexDefinition def;
    def.name = QStringLiteral("idx%1").arg(++seq);
    // The id settles ties, so equal values keep a fixed order. It stays ascending in a descending
    // sort: items 4 and 9 with the same unit come as 4, 9 both ways.
    def.fields = {campo, QStringLiteral("EstoqueItemID")};
    if (decrescente) def.descFields = {campo};
    def.caseInsensitive = true;
    cdsItem->addIndex(def);
    cdsItem->setIndexName(def.name);
    indice_ = def.name;
}

int TdmControleEstoque::itemAtual() const {
    if (!cdsItem->active() || cdsItem->isEmpty()) return 0;
    return cdsItem->fieldByName(QStringLiteral("EstoqueItemID")).asInteger();
}

void TdmControleEstoque::abreOperacoes(int EstoqueItemID, int operacao, bool comData, const QDate& de, const QDate& ate) {
    QString sql = QString::fromLatin1(kOperacoes);
    if (operacao == Entrada) sql += QStringLiteral(" AND o.Operacao = 'E'");
    else if (operacao == Saida) sql += QStringLiteral(" AND o.Operacao = 'S'");
    // :De and :Ate are in the text only when `comData` is set, so the binding below repeats the
    // same test; the two must stay in step.
    if (comData) sql += QStringLiteral(" AND o.Data >= :De AND o.Data <= :Ate");
    sql += QStringLiteral(" ORDER BY o.Data, o.EstoqueItemOperacaoID");
    cdsOperacao->close();
    cdsOperacao->setCommandText(sql);
    cdsOperacao->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsOperacao->setParam(QStringLiteral("EstoqueItemID"), EstoqueItemID);
    if (comData) {
        cdsOperacao->setParam(QStringLiteral("De"), de);
        cdsOperacao->setParam(QStringLiteral("Ate"), ate);
    }
    cdsOperacao->open();
}

void TdmControleEstoque::excluiOperacaoAtual() {
    if (!cdsOperacao->active() || cdsOperacao->isEmpty()) return;
    leave::excluiOperacaoEstoque(*sessao_.conexao, cdsOperacao->fieldByName(QStringLiteral("EstoqueItemOperacaoID")).asInteger());
    // The item totals depend on the movements, so the items are read again with the last display
    // choice. cdsOperacao isn't reopened here; abreOperacoes has to run again to refresh it.
    abreItens(exibir_, categoria_, semCategoria_);
}

int TdmControleEstoque::contaOperacoesAtual() {
    const int item = itemAtual();
    return item > 0 ? leave::contaOperacoesItem(*sessao_.conexao, item) : 0;
}

void TdmControleEstoque::excluiItemAtual() {
    const int item = itemAtual();
    if (item <= 0) return;
    leave::excluiItemEstoque(*sessao_.conexao, sessao_.EmpresaID, item);
    abreItens(exibir_, categoria_, semCategoria_);
}

} // namespace talvane
