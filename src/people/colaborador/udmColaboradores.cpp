/*
 * Holds the data of the employee record: the list of persons, the look-up lists around it, the
 * details of the open person and the rules for saving and deleting. The constructor only defines
 * the datasets and links their events; abreListas then opens the company's lists, abreLista or
 * abrePessoa fills cdsColaborador, and the carrega methods load one person's details. The rules
 * run from the dataset events, so a post or a delete passes through them whoever starts it. A
 * refusal is told through people::recusa with the aoRecusar handler. New detail rows take their
 * person from what was last loaded, not from the current row of the list.
 */
#include "people/colaborador/udmColaboradores.h"
#include "people/empresa/contasBancarias.h"

#include "people/CategoriaPessoa.h"
#include "people/colaborador/ExclusaoColaborador.h"
#include "core/data/relogio.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_dataset.h"
#include "evaluation/treinamentos/treinamento.h"

#include <cmath>

namespace talvane {

using namespace talvane::data;
using people::Recusa;

namespace {

// %1 takes the condition that picks the persons, written against the alias c. The two computed
// columns are read by calculaCampos, so a command that replaces this one has to deliver them too.
const QString kSqlLista = QStringLiteral(
    "SELECT c.*, "
    "(SELECT MAX(cca.DataAtualizacao) FROM ColaboradorCarteiraAtualizacao cca "
    " WHERE cca.ColaboradorID = c.ColaboradorID) AS UltimaAtualizacaoCarteira, "
    "CASE WHEN EXISTS (SELECT 1 FROM Usuario u WHERE u.ColaboradorID = c.ColaboradorID AND u.Diretor = TRUE) "
    "THEN 1 ELSE 0 END AS UsuarioDiretor "
    "FROM Colaborador c WHERE c.EmpresaID = :EmpresaID AND %1 ORDER BY c.Nome COLLATE PTBR");

} // namespace

// Builds its condition from the mode with the same calls as abreLista, so the total and the list
// of a mode count the same people. The caller supplies EmpresaID.
QString TdmColaboradores::sqlTotalRegistros(int modo) {
    return QStringLiteral("SELECT COUNT(*) FROM Colaborador c WHERE c.EmpresaID = :EmpresaID AND ") +
           people::condicaoCategoriaSQL(people::categoriaDoModoLista(modo), QStringLiteral("c"),
                                        QStringLiteral("EmpresaID"));
}

TdmColaboradores::TdmColaboradores(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmColaboradores"));

    // Starts on the active employees; abreLista and abrePessoa later put their own condition in
    // place of this one.
    cdsColaborador = lista(QStringLiteral("cdsColaborador"),
                           kSqlLista.arg(people::condicaoCategoriaSQL(people::CategoriaPessoa::Ativo)), false);
    // The company itself and the companies that name it as their head office. The left joins keep
    // a branch that has no city or state.
    cdsFilial = lista(QStringLiteral("cdsFilial"),
                      QStringLiteral("SELECT e.EmpresaID, e.EmpresaMatrizID, e.RazaoSocial, e.NomeFantasia, "
                                     "ci.Cidade, es.Estado FROM Empresa e "
                                     "LEFT JOIN Cidade ci ON ci.CidadeID = e.CidadeID "
                                     "LEFT JOIN Estado es ON es.EstadoID = e.EstadoID "
                                     "WHERE e.EmpresaID = :EmpresaID OR e.EmpresaMatrizID = :EmpresaID "
                                     "ORDER BY e.EmpresaID"),
                      true);
    cdsFiltroFilial = lista(QStringLiteral("cdsFiltroFilial"),
                            QStringLiteral("SELECT e.EmpresaID, e.EmpresaMatrizID, e.NomeFantasia FROM Empresa e "
                                           "WHERE e.EmpresaID = :EmpresaID OR e.EmpresaMatrizID = :EmpresaID "
                                           "ORDER BY e.NomeFantasia COLLATE PTBR"),
                            true);
    // One row for each membership, with the team's leader repeated on each of them. A team is
    // known here only through its members, so one without member rows does not appear, not even
    // for its leader.
    cdsEM = lista(QStringLiteral("cdsEM"),
                  QStringLiteral("SELECT em.EquipeID, e.Nome, em.ColaboradorID, e.ColaboradorID AS Lider "
                                 "FROM EquipeMembro em JOIN Equipe e ON e.EquipeID = em.EquipeID "
                                 "JOIN Colaborador c ON c.ColaboradorID = em.ColaboradorID "
                                 "WHERE c.EmpresaID = :EmpresaID ORDER BY e.Nome COLLATE PTBR"),
                  true);
    // The second condition brings in the signed-in user's row even when it belongs to another
    // company; abreListas reads the director flag from it.
    cdsU = lista(QStringLiteral("cdsU"),
                 QStringLiteral("SELECT UsuarioID, ColaboradorID, Diretor FROM Usuario WHERE EmpresaID = :EmpresaID "
                                "OR UsuarioID = :UsuarioID"),
                 true);
    cdsBanco = lista(QStringLiteral("cdsBanco"), people::sqlListaBancos(), true);
    // People with a raise that changed their position. From 4 to 7 counts, from 4 to 4 does not,
    // and from null to 7 counts only because of the IS NULL test, since a comparison with null is
    // never true in SQL.
    cdsCRAux = lista(QStringLiteral("cdsCRAux"),
                     QStringLiteral("SELECT DISTINCT r.ColaboradorID FROM ColaboradorReajuste r "
                                    "JOIN Colaborador c ON c.ColaboradorID = r.ColaboradorID "
                                    "WHERE c.EmpresaID = :EmpresaID AND r.TituloIDPara IS NOT NULL "
                                    "AND (r.TituloIDDe IS NULL OR r.TituloIDDe <> r.TituloIDPara)"),
                     true);
    cdsEstado = lista(QStringLiteral("cdsEstadoLista"),
                      QStringLiteral("SELECT EstadoID, Estado, Sigla FROM Estado ORDER BY Estado COLLATE PTBR"), true);
    // The cities are held twice because filtraCidades filters one list by the state of birth and
    // the other by the state of the address.
    cdsCidadeNasc = lista(QStringLiteral("cdsCidadeNasc"),
                          QStringLiteral("SELECT CidadeID, EstadoID, Cidade FROM Cidade ORDER BY Cidade COLLATE PTBR"),
                          true);
    cdsCidadeEnd = lista(QStringLiteral("cdsCidadeEnd"),
                         QStringLiteral("SELECT CidadeID, EstadoID, Cidade FROM Cidade ORDER BY Cidade COLLATE PTBR"), true);
    // Names in the order people read them (accents and case aside).
    cdsEstado->setIndexFieldNames(QStringLiteral("Estado"));
    cdsCidadeNasc->setIndexFieldNames(QStringLiteral("Cidade"));
    cdsCidadeEnd->setIndexFieldNames(QStringLiteral("Cidade"));
    // The two flags treat null in opposite ways: a position with a null Ocultar is offered, while
    // a family with a null flag_Exibir keeps its positions out.
    cdsTitulo = lista(QStringLiteral("cdsTitulo"),
                      QStringLiteral("SELECT t.TituloID, t.Titulo, t.FamiliaID FROM Titulo t "
                                     "JOIN Familia f ON f.FamiliaID = t.FamiliaID "
                                     "WHERE f.EmpresaID = :EmpresaID AND (t.Ocultar = FALSE OR t.Ocultar IS NULL) "
                                     "AND COALESCE(f.flag_Exibir, FALSE) = TRUE ORDER BY t.Titulo COLLATE PTBR"),
                      true);
    cdsDocumento = lista(QStringLiteral("cdsDocumento"),
                         QStringLiteral("SELECT * FROM ColaboradorDocumento WHERE ColaboradorID = :ColaboradorID"), false);
    // Read only, as dependants are not typed in this dataset; excluiDependente lifts the lock for
    // a single deletion.
    cdsDependente = lista(QStringLiteral("cdsDependente"),
                          QStringLiteral("SELECT ColaboradorDependenteID, ColaboradorID, Nome, Parentesco, "
                                         "DataNascimento, Sexo, CPF FROM ColaboradorDependente "
                                         "WHERE ColaboradorID = :ColaboradorID ORDER BY Nome COLLATE PTBR"),
                          true);
    cdsEmprego = lista(QStringLiteral("cdsEmprego"),
                       QStringLiteral("SELECT * FROM ColaboradorEmprego WHERE ColaboradorID = :ColaboradorID "
                                      "ORDER BY Admissao"),
                       false);
    cdsCategoriaCurso = lista(QStringLiteral("cdsCategoriaCurso"),
                              QStringLiteral("SELECT CategoriaID, Titulo FROM Categoria WHERE EmpresaID = :EmpresaID "
                                             "AND Tipo = 'C' ORDER BY Titulo COLLATE PTBR"),
                              true);
    // Not among the lists abreListas opens: carregaCursos opens it the first time courses are
    // loaded, for calcValidade to read.
    cdsTreinamento = lista(QStringLiteral("cdsTreinamento"),
                           QStringLiteral("SELECT TreinamentoID, Validade, TipoValidade FROM Treinamento "
                                          "WHERE EmpresaID = :EmpresaID"),
                           true);
    cdsCursos = lista(QStringLiteral("cdsCursos"),
                      QStringLiteral("SELECT * FROM ColaboradorCursos WHERE ColaboradorID = :ColaboradorID "
                                     "ORDER BY Titulo COLLATE PTBR"),
                      false);

    // The list: its update table, computed columns and look-ups.
    cdsColaborador->setUpdateTable(QStringLiteral("Colaborador"));
    // The SELECT mixes the table's columns with computed ones, so the dataset has to be told which
    // table receives a change and which column identifies the row.
    cdsColaborador->setKeyFields(QStringLiteral("ColaboradorID"));
    // The person's rules, ahead of what the window does on a save or a delete.
    // The documents are typed on the person's page and saved with it: a text
    // one of their fields refused keeps the person unsaved too, told first.
    cdsColaborador->beforePost.liga(this, [this](ClientDataSet&) {
        if (cdsDocumento->active()) cdsDocumento->checkPendingRefusal();
        preparaGravacao();
    });
    cdsColaborador->beforeDelete.liga(this, [this](ClientDataSet&) { verificaExclusao(); });
    cdsColaborador->addCalculatedField(QStringLiteral("calcDiretor"), FieldType::Boolean);
    cdsColaborador->addCalculatedField(QStringLiteral("calcCarteiraAtualizada"), FieldType::Boolean);
    cdsColaborador->addCalculatedField(QStringLiteral("calcDataAtualizacaoCarteira"), FieldType::String, 12);
    // The look-up is given the dataset itself, so cdsFilial, like cdsTitulo below, has to be
    // created before this point.
    cdsColaborador->addLookupField(QStringLiteral("lkFilial"), FieldType::String, QStringLiteral("EmpresaIDFilial"),
                                   cdsFilial, QStringLiteral("EmpresaID"), QStringLiteral("NomeFantasia"), 150);
    cdsColaborador->addLookupField(QStringLiteral("lkTitulo"), FieldType::String, QStringLiteral("TituloID"), cdsTitulo,
                                   QStringLiteral("TituloID"), QStringLiteral("Titulo"), 150);
    cdsColaborador->onCalcFields.liga(this, [this](ClientDataSet&) { calculaCampos(); });
    // Pending edits of the person's details go before another person is shown.
    cdsColaborador->beforeScroll.liga(this, [this](ClientDataSet&) {
        // Runs while the details still belong to the person being left. cdsDependente is not in
        // the group because nothing is typed in it.
        for (ClientDataSet* ds : {cdsDocumento, cdsEmprego, cdsCursos})
            if (ds->active() && ds->isEditing()) ds->post();
    });

    // Previous jobs belong to the person loaded.
    cdsEmprego->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        // The id comes from the property carregaEmpregos sets, so a new job goes to the person
        // whose jobs are loaded, wherever the list's cursor stands.
        ds.fieldByName(QStringLiteral("ColaboradorID")).setValue(cdsEmprego->property("colaborador"));
    });

    // Documents: a person without a documents row gets one when a document is first typed.
    cdsDocumento->onNewRecord.liga(
        this, [this](ClientDataSet& ds) { ds.fieldByName(QStringLiteral("ColaboradorID")).setValue(documentoDe_); });

    // Courses: the validity of those a training wrote, the category's name;
    // those rows are read only here; a course needs a title and a known situation.
    cdsCursos->addCalculatedField(QStringLiteral("calcValidade"), FieldType::String, 40);
    cdsCursos->addLookupField(QStringLiteral("lkCategoria"), FieldType::String, QStringLiteral("CategoriaID"),
                              cdsCategoriaCurso, QStringLiteral("CategoriaID"), QStringLiteral("Titulo"), 150);
    cdsCursos->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("calcValidade"))
            .setValue(calcValidade(ds.fieldByName(QStringLiteral("TreinamentoID")).asInteger(),
                                   ds.fieldByName(QStringLiteral("DataRenovacao")).asDate(),
                                   QDateTime::currentDateTime()));
    });
    cdsCursos->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds.fieldByName(QStringLiteral("ColaboradorID")).setValue(cdsCursos->property("colaborador"));
    });
    cdsCursos->afterScroll.liga(this, [](ClientDataSet& ds) {
        // The lock follows the current row: a course written by a training is read only, one typed
        // by hand is not. An empty list stays open so that a first course can be added. Outside
        // Browse the flag is left alone, as a row is then being typed.
        if (ds.state() == DataSetState::Browse)
            ds.setReadOnly(!ds.isEmpty() && ds.fieldByName(QStringLiteral("TreinamentoID")).asInteger() > 0);
    });
    cdsCursos->beforePost.liga(this, [this](ClientDataSet& ds) {
        if (ds.fieldByName(QStringLiteral("Titulo")).asString().trimmed().isEmpty())
            people::recusa(aoRecusar, {QStringLiteral("Necessário inserir um curso/formação."), QStringLiteral("Titulo"),
                                       QStringLiteral("Atenção")});
        const QString situacao = ds.fieldByName(QStringLiteral("Situacao")).asString().trimmed();
        // The situation may stay empty. Otherwise it has to equal one of the three words, accents
        // and case included, with only outer spaces forgiven: "parado" is refused.
        if (!situacao.isEmpty() && situacao != QStringLiteral("Parado") && situacao != QStringLiteral("Em Andamento") &&
            situacao != QStringLiteral("Concluído"))
            people::recusa(aoRecusar, {QStringLiteral("A situação deve ser Parado, Em Andamento ou Concluído."),
                                       QStringLiteral("Situacao"), QStringLiteral("Atenção")});
    });
}

TdmColaboradores::~TdmColaboradores() = default;

// Common builder of the datasets: the module owns them as parent, and nothing is read yet. Whoever
// opens one sets the parameters of its SQL first.
ClientDataSet* TdmColaboradores::lista(const QString& nome, const QString& sql, bool somenteLeitura) {
    auto* ds = new ClientDataSet(this, nome);
    ds->setObjectName(nome);
    ds->setConnection(sessao_.conexao);
    ds->setCommandText(sql);
    ds->setReadOnly(somenteLeitura);
    return ds;
}

void TdmColaboradores::calculaCampos() {
    ClientDataSet* c = cdsColaborador;
    const QVariant ultima = c->fieldByName(QStringLiteral("UltimaAtualizacaoCarteira")).value();
    // A person without updates has null here, which becomes an invalid date:
    // calcCarteiraAtualizada is then false and the text is " - ".
    const QDateTime quando = coerceToFieldType(ultima, FieldType::DateTime).toDateTime();
    c->fieldByName(QStringLiteral("calcCarteiraAtualizada")).setValue(quando.isValid());
    c->fieldByName(QStringLiteral("calcDataAtualizacaoCarteira"))
        .setValue(quando.isValid() ? quando.date().toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(" - "));
    const Field& id = c->fieldByName(QStringLiteral("ColaboradorID"));
    // A person being typed has no id yet and is never shown as a director.
    c->fieldByName(QStringLiteral("calcDiretor"))
        .setValue(!id.isNull() && c->fieldByName(QStringLiteral("UsuarioDiretor")).asInteger() == 1);
}

// ---- lists -----------------------------------------------------------------------------------

void TdmColaboradores::abreListas() {
    const int empresa = sessao_.EmpresaID;
    // Closed and opened again even if already open, so a second call reads fresh rows for the
    // session's current company.
    for (ClientDataSet* ds : {cdsFilial, cdsFiltroFilial, cdsEM, cdsCRAux, cdsCategoriaCurso, cdsTitulo}) {
        ds->close();
        ds->setParam(QStringLiteral("EmpresaID"), empresa);
        ds->open();
    }
    // Kept out of the loop above because its SQL has a second parameter, the signed-in user.
    cdsU->close();
    cdsU->setParam(QStringLiteral("EmpresaID"), empresa);
    cdsU->setParam(QStringLiteral("UsuarioID"), sessao_.UsuarioID);
    cdsU->open();
    // These do not depend on the company, so they are read once and then stay open.
    for (ClientDataSet* ds : {cdsBanco, cdsEstado, cdsCidadeNasc, cdsCidadeEnd})
        if (!ds->active()) ds->open();
    // The signed-in user's own director flag.
    SouDiretor = cdsU->locate(QStringLiteral("UsuarioID"), sessao_.UsuarioID) &&
                 cdsU->fieldByName(QStringLiteral("Diretor")).asBoolean();
}

// Reads only the positions again and leaves the other lists as they are.
void TdmColaboradores::abreTitulos() {
    cdsTitulo->close();
    cdsTitulo->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsTitulo->open();
}

// Turns the list into one with a single person. No category is asked for, so someone dismissed or
// rejected is found too, but the company condition stays: the id of a person from another company
// gives an empty list.
void TdmColaboradores::abrePessoa(int ColaboradorID) {
    cdsColaborador->close();
    cdsColaborador->params().clear();
    cdsColaborador->setCommandText(kSqlLista.arg(QStringLiteral("c.ColaboradorID = :ColaboradorID")));
    cdsColaborador->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsColaborador->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    cdsColaborador->open();
}

// Tells which list mode shows the person. -1 means none does: there is no connection, the id is
// not positive, or the person is rejected or in no category.
int TdmColaboradores::modoDaPessoa(int ColaboradorID) {
    if (!sessao_.conexao || ColaboradorID <= 0) return -1;
    switch (people::categoriaPessoa(*sessao_.conexao, ColaboradorID)) {
    case people::CategoriaPessoa::Ativo: return Contratados;
    case people::CategoriaPessoa::Demitido: return Demitidos;
    case people::CategoriaPessoa::Candidato: return ProcessoSelecao;
    case people::CategoriaPessoa::Rejeitado:
    case people::CategoriaPessoa::Nenhuma: break;
    }
    return -1;
}

void TdmColaboradores::abreLista(int modo) {
    cdsColaborador->close();
    // Drops the parameters of the former command; abrePessoa leaves a ColaboradorID that this SQL
    // does not have.
    cdsColaborador->params().clear();
    cdsColaborador->setCommandText(kSqlLista.arg(people::condicaoCategoriaSQL(people::categoriaDoModoLista(modo), QStringLiteral("c"),
                                                                              QStringLiteral("EmpresaID"))));
    cdsColaborador->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsColaborador->open();
}

// ---- the open person ---------------------------------------------------------------------------

void TdmColaboradores::preencheNovo() {
    const int empresa = sessao_.EmpresaID;
    cdsColaborador->fieldByName(QStringLiteral("EmpresaID")).setValue(empresa);
    // Written as false so that a new person does not start with null in these two flags.
    cdsColaborador->fieldByName(QStringLiteral("Deficiente")).setValue(false);
    cdsColaborador->fieldByName(QStringLiteral("Rejeitado")).setValue(false);
    // With a single row there is no branch to choose, so the company is filled in. With several
    // the field stays empty for the user, and preparaGravacao puts the company there if it is
    // still empty on saving.
    if (cdsFilial->active() && cdsFilial->recordCount() == 1)
        cdsColaborador->fieldByName(QStringLiteral("EmpresaIDFilial")).setValue(empresa);
}

// Runs before each post of a person. The refusals come first and the corrections after them, so a
// refused person keeps the values as typed.
void TdmColaboradores::preparaGravacao() {
    ClientDataSet* c = cdsColaborador;
    if (c->fieldByName(QStringLiteral("Nome")).asString().trimmed().isEmpty())
        people::recusa(aoRecusar, {QStringLiteral("Campo Nome deve ser informado."), QStringLiteral("Nome")});
    const Field& titulo = c->fieldByName(QStringLiteral("TituloID"));
    // 0 counts as no position, just like null.
    if (titulo.isNull() || titulo.asInteger() == 0)
        people::recusa(aoRecusar, {QStringLiteral("Necessário informar um Cargo."), QStringLiteral("TituloID")});
    // The date only has meaning for "Casado"; with another marital status a date left over from
    // before is cleared.
    if (c->fieldByName(QStringLiteral("EstadoCivil")).asString() != QStringLiteral("Casado"))
        c->fieldByName(QStringLiteral("DataEstadoCivil")).clear();
    Field& filial = c->fieldByName(QStringLiteral("EmpresaIDFilial"));
    if (filial.isNull() || filial.asInteger() == 0) filial.setValue(sessao_.EmpresaID);
    // "Criado em" and "Última Atualização" are stamped by the database when the
    // record is stored (see the data layer's stamps), never by the window.
}

// Checks from the person's own row to the database, and from the particular message to the general
// one. The delete goes on only when this method returns without a refusal.
void TdmColaboradores::verificaExclusao() {
    ClientDataSet* c = cdsColaborador;
    const Field& campoID = c->fieldByName(QStringLiteral("ColaboradorID"));
    // A person not yet stored has no id and so no linked records to look for.
    if (c->state() == DataSetState::Insert || campoID.isNull()) return;
    const int id = campoID.asInteger();
    if (!c->fieldByName(QStringLiteral("Curriculo")).asString().trimmed().isEmpty())
        people::recusa(aoRecusar, {QStringLiteral("Impossível excluir um colaborador que possui curriculum vitae anexo."),
                                   QString(), QStringLiteral("Atenção")});
    const std::vector<people::VinculoColaborador> vinculos = people::vinculosColaborador(*sessao_.conexao, id);
    // The links are already in memory, so the connection is released before a refusal is told.
    fechaConexao();
    auto tem = [&vinculos](const QString& tabela) {
        for (const auto& v : vinculos)
            if (v.tabela == tabela) return true;
        return false;
    };
    // These two tables have messages of their own and are tested first; otherwise the general
    // message below would take their place.
    if (tem(QStringLiteral("HistoricoAPR")))
        people::recusa(aoRecusar,
                       {QStringLiteral("Não é possível excluir o colaborador, poís existe registro de APR vínculada ao mesmo!"),
                        QString(), QStringLiteral("Aviso"), true});
    if (tem(QStringLiteral("ColaboradorAdmissaoRescisao")))
        people::recusa(aoRecusar, {QStringLiteral("Não é possível excluir o colaborador, poís existe registro de "
                                                  "Admissão/Rescisão vínculado ao mesmo!"),
                                   QString(), QStringLiteral("Aviso"), true});
    // Whatever link is left also stops the deletion, with a message made from the links found.
    if (!vinculos.empty())
        people::recusa(aoRecusar, {people::mensagemVinculos(vinculos), QString(), QStringLiteral("Aviso"), true});
}

// Without a branch, with the list closed or with an unknown id, the result comes back with
// encontrada not set. A search that succeeds moves the cursor of cdsFilial to that branch.
TdmColaboradores::DadosFilial TdmColaboradores::filial(const QVariant& EmpresaIDFilial) {
    DadosFilial d;
    if (EmpresaIDFilial.isNull() || !cdsFilial->active() ||
        !cdsFilial->locate(QStringLiteral("EmpresaID"), EmpresaIDFilial.toInt()))
        return d;
    d.encontrada = true;
    d.nome = cdsFilial->fieldByName(QStringLiteral("NomeFantasia")).asString();
    d.cidade = cdsFilial->fieldByName(QStringLiteral("Cidade")).asString();
    d.estado = cdsFilial->fieldByName(QStringLiteral("Estado")).asString();
    return d;
}

// Looks in the list as it was last opened: a raise stored since then counts only after cdsCRAux is
// opened again. With the list closed the answer is false.
bool TdmColaboradores::cargoTravado(int ColaboradorID) {
    return cdsCRAux->active() && cdsCRAux->locate(QStringLiteral("ColaboradorID"), ColaboradorID);
}

// Asks the database on each call instead of an open list, so it needs a connection in the session.
bool TdmColaboradores::temAdmissaoRescisao(int ColaboradorID) {
    return sessao_.conexao
               ->scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :id"),
                        {{QStringLiteral("id"), ColaboradorID}})
               .toInt() > 0;
}

// Names the teams in one sentence, those the person leads before those they belong to. Someone who
// leads "A" and is a member of "B" and "C" gets: Líder da "A", "B" e "C".
QString TdmColaboradores::rotuloEquipe(int id) {
    if (!cdsEM->active()) return QStringLiteral("Sem Equipe");
    QStringList pecas;
    QList<int> lideradas;
    for (cdsEM->first(); !cdsEM->eof(); cdsEM->next()) {
        const int equipe = cdsEM->fieldByName(QStringLiteral("EquipeID")).asInteger();
        // The leader is repeated on each member's row, so a team already noted is skipped; without
        // this a team of five would be named five times.
        if (cdsEM->fieldByName(QStringLiteral("Lider")).asInteger() == id && !lideradas.contains(equipe)) {
            lideradas << equipe;
            pecas << QStringLiteral("Líder da \"%1\"").arg(cdsEM->fieldByName(QStringLiteral("Nome")).asString());
        }
    }
    for (cdsEM->first(); !cdsEM->eof(); cdsEM->next())
        if (cdsEM->fieldByName(QStringLiteral("ColaboradorID")).asInteger() == id)
            pecas << QStringLiteral("\"%1\"").arg(cdsEM->fieldByName(QStringLiteral("Nome")).asString());
    if (pecas.isEmpty()) return QStringLiteral("Sem Equipe");
    if (pecas.size() == 1) return pecas.first();
    // The last piece is taken off so that it can be joined with " e " instead of a comma.
    const QString ultima = pecas.takeLast();
    return pecas.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultima;
}

// The same teams as rotuloEquipe, but as a text of several lines with a heading for each role. One
// pass is enough because leaders and members are gathered in separate lists; a leader who is also
// a member appears under both.
QString TdmColaboradores::mensagemEquipes(int id) {
    if (!cdsEM->active()) return QStringLiteral("Sem Equipe");
    QStringList lider, membro;
    QList<int> lideradas;
    for (cdsEM->first(); !cdsEM->eof(); cdsEM->next()) {
        const int equipe = cdsEM->fieldByName(QStringLiteral("EquipeID")).asInteger();
        const QString nome = cdsEM->fieldByName(QStringLiteral("Nome")).asString();
        if (cdsEM->fieldByName(QStringLiteral("Lider")).asInteger() == id && !lideradas.contains(equipe)) {
            lideradas << equipe;
            lider << QStringLiteral("- ") + nome;
        }
        if (cdsEM->fieldByName(QStringLiteral("ColaboradorID")).asInteger() == id) membro << QStringLiteral("- ") + nome;
    }
    QString texto;
    if (!lider.isEmpty()) texto = QStringLiteral("Líder da(s) Equipe(s):\r\n") + lider.join(QStringLiteral("\r\n"));
    if (!membro.isEmpty()) {
        if (!texto.isEmpty()) texto += QStringLiteral("\r\n");
        texto += QStringLiteral("Integrante da(s) Equipe(s):\r\n") + membro.join(QStringLiteral("\r\n"));
    }
    return texto.isEmpty() ? QStringLiteral("Sem Equipe") : texto;
}

void TdmColaboradores::filtraCidades(int EstadoNascimento, int EstadoEndereco) {
    auto filtra = [](ClientDataSet* cidades, int estado) {
        if (!cidades->active()) return;
        // The property remembers the state the list was last filtered by, so the cities are not
        // filtered again while it stays the same. The isValid test separates a first call from a
        // former state of 0.
        const QVariant anterior = cidades->property("estado");
        if (anterior.isValid() && anterior.toInt() == estado) return;
        cidades->setProperty("estado", estado);
        const int iEstado = cidades->fieldByName(QStringLiteral("EstadoID")).index();
        cidades->setFiltered(false);
        // The filter is off while the predicate is replaced and on again afterwards, so the rows
        // are chosen anew for this state.
        cidades->setFilterPredicate([iEstado, estado](ClientDataSet& ds) { return ds.field(iEstado)->asInteger() == estado; });
        cidades->setFiltered(true);
    };
    filtra(cdsCidadeNasc, EstadoNascimento);
    filtra(cdsCidadeEnd, EstadoEndereco);
}

// ---- details ---------------------------------------------------------------------------------------

void TdmColaboradores::carregaDocumentos(int ColaboradorID) {
    cdsDocumento->close();
    cdsDocumento->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    cdsDocumento->open();
    // From here on a documents row created by typing belongs to this person, through onNewRecord.
    documentoDe_ = ColaboradorID;
}

void TdmColaboradores::fechaDocumentos() {
    cdsDocumento->close();
    documentoDe_ = -1;
}

void TdmColaboradores::carregaDependentes(int ColaboradorID) {
    cdsDependente->close();
    cdsDependente->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    cdsDependente->open();
}

void TdmColaboradores::excluiDependente() {
    if (!cdsDependente->active() || cdsDependente->isEmpty()) return;
    // The dataset is read only except during this deletion. Both ways out restore the lock, and an
    // error still reaches the caller. The change is not applied here.
    cdsDependente->setReadOnly(false);
    try {
        cdsDependente->remove();
    } catch (...) {
        cdsDependente->setReadOnly(true);
        throw;
    }
    cdsDependente->setReadOnly(true);
}

void TdmColaboradores::carregaEmpregos(int ColaboradorID) {
    // A job still being typed is posted first, since the steps below replace the rows with those
    // of the new person.
    if (cdsEmprego->active() && cdsEmprego->isEditing()) cdsEmprego->post();
    cdsEmprego->close();
    cdsEmprego->setProperty("colaborador", ColaboradorID);
    cdsEmprego->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    cdsEmprego->open();
}

void TdmColaboradores::carregaCursos(int ColaboradorID) {
    // The trainings have to be open before the courses: calcValidade runs as the course rows are
    // calculated and answers "Sem Validade" while this list is closed.
    if (!cdsTreinamento->active()) AbreDataSetEmpresa(cdsTreinamento, sessao_.EmpresaID);
    if (cdsCursos->active() && cdsCursos->isEditing()) cdsCursos->post();
    cdsCursos->close();
    // afterScroll may have left the dataset locked on a training's course of the former person, so
    // the lock is lifted before another person's rows come in.
    cdsCursos->setReadOnly(false);
    cdsCursos->setProperty("colaborador", ColaboradorID);
    cdsCursos->setParam(QStringLiteral("ColaboradorID"), ColaboradorID);
    cdsCursos->open();
    fechaConexao();
}

void TdmColaboradores::recarregaCategoriasCurso() { AbreDataSetEmpresa(cdsCategoriaCurso, sessao_.EmpresaID); }

bool TdmColaboradores::aplica(ClientDataSet* ds) {
    ds->applyUpdatesOrAbort(-1);
    // Reads the rows again only when nothing is pending, because a refresh has to start from a
    // dataset without unsaved changes. The result tells the caller whether that was reached.
    if (ds->changeCount() == 0) ds->refresh();
    fechaConexao();
    return ds->changeCount() == 0;
}

// Gives the text for a course's validity, with the current moment passed in. A course not written
// by a training, an unknown training and a validity below 1 have no expiry.
QString TdmColaboradores::calcValidade(int TreinamentoID, const QDate& DataRenovacao, const QDateTime& agora) {
    const QString sem = QStringLiteral("Sem Validade");
    if (TreinamentoID < 1 || !cdsTreinamento->active()) return sem;
    const QVariant validade =
        cdsTreinamento->lookup(QStringLiteral("TreinamentoID"), {TreinamentoID}, QStringLiteral("Validade"));
    if (validade.isNull() || validade.toInt() < 1) return sem;
    const QString tipo =
        cdsTreinamento->lookup(QStringLiteral("TreinamentoID"), {TreinamentoID}, QStringLiteral("TipoValidade")).toString();
    const int n = validade.toInt();
    const QDate vence = evaluation::VencimentoTreinamento(DataRenovacao, n, tipo);
    // The validity ends as the due day begins: with 10 June as the due date, a course already
    // counts as expired during the morning of 10 June.
    const QDateTime expira(vence, QTime(0, 0));
    if (!vence.isValid() || agora > expira) return QStringLiteral("Vencido");
    // Only full days count. For a due date of 10 June, 7 June at 18:00 leaves 194400 seconds, or
    // 2.25 days, shown as 2; 8 June at 18:00 leaves 30 hours, shown as 1 day.
    const qint64 inteiros = qMax<qint64>(0, agora.secsTo(expira) / 86400);
    if (inteiros >= 2) return QStringLiteral("Valido por %1 dias").arg(inteiros);
    if (inteiros == 1) return QStringLiteral("Valido por 1 dia");
    return QStringLiteral("Valido por ");
}

// An empty or zero height starts from 1.5, so a first step of 0.01 gives 1.51. Rounding to two
// decimals keeps repeated steps from gathering binary fractions.
double TdmColaboradores::alturaAjustada(const QVariant& atual, double delta) {
    double v = atual.isNull() ? 0.0 : atual.toDouble();
    if (v == 0.0) v = 1.5;
    return std::round((v + delta) * 100.0) / 100.0;
}

// Works in whole units: the fraction is cut before the step, so 72.8 plus 1 gives 73. Empty, zero
// or anything that cuts to zero starts from 50, so a first step of -1 gives 49.
double TdmColaboradores::pesoAjustado(const QVariant& atual, int delta) {
    double inteiro = std::trunc(atual.isNull() ? 0.0 : atual.toDouble());
    if (inteiro == 0.0) inteiro = 50;
    return inteiro + delta;
}

// Does nothing in a session without a connection, so callers need not test for one.
void TdmColaboradores::fechaConexao() {
    if (sessao_.conexao) sessao_.conexao->close();
}

} // namespace talvane
