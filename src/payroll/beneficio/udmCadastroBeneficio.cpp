/*
 * Feeds the benefit register with two linked lists, types as master and benefits as detail, and
 * holds the rules applied when a row of either is posted. The constructor attaches those rules as
 * dataset events, so a post made by the window runs them and a refusal leaves through aoRecusar.
 * The benefits are loaded before the types, because opening them fills the per-type counts in qtd_
 * that the types show in a calculated field. Whether a benefit is a health plan or variable is
 * asked of the benefit module's caches, not stored in the row. The survey figures and the export
 * of standard types work directly on the connection.
 */
#include "payroll/beneficio/udmCadastroBeneficio.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/utils/utils_dataset.h"
#include "payroll/beneficio/beneficio.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/planosaude/udmPlanoSaude.h"

#include <algorithm>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

namespace payroll {

// The second string is the key pesquisa uses to find the counted answers, compared as exact text,
// so a spelling that differs from the stored one makes that benefit show 0. The pair can differ by
// more than accents: Ticket is looked up under a longer name. The order of the rows decides the
// order of benefits with equal counts.
const BeneficioPesquisa kBeneficiosPesquisa[12] = {
    {"Café da Manhã", "Caf&eacute; da Manh&atilde;"},
    {"Lanche", "Lanche"},
    {"Almoço", "Almo&ccedil;o"},
    {"Restaurante", "Restaurante"},
    {"Ticket", "Ticket Refei&ccedil;&atilde;o"},
    {"Outras formas de Almoço", "Outras formas de Almo&ccedil;o"},
    {"Cesta Básica", "Cesta B&aacute;sica"},
    {"Plano Médico", "Plano M&eacute;dico"},
    {"Plano Odontológico", "Plano Odontol&oacute;gico"},
    {"Seguro de Vida", "Seguro de Vida"},
    {"Planos de Cargos e Salários", "Planos de Cargos e Sal&aacute;rios"},
    {"Vale Transporte", "Vale Transporte"},
};
const char* const kInteresseImplantar = "Interesse em Implantar";

// Stops at the first broken rule, so the order of the tests decides which message and field the
// user gets. Null means not filled in, while 0 counts as filled in. With a valid kind, a name and
// a cost of 100, Desconto 0 and ValorDesconto null is accepted, but Desconto 0 with ValorDesconto
// 0 is refused because both are filled.
std::optional<data::Recusa> verificaBeneficioSimples(const DadosBeneficio& b) {
    const auto recusa = [](const char* texto, const char* campo) {
        return std::optional<data::Recusa>(
            data::Recusa{QString::fromUtf8(texto), QString::fromLatin1(campo), QStringLiteral("Atenção")});
    };
    if (b.TipoValor != kTipoValorMensal && b.TipoValor != kTipoValorDiario)
        return recusa("Necessário selecionar um valor válido para tipo de valor.", "TipoValor");
    if (b.Nome.trimmed().isEmpty()) return recusa("Necessário informar um nome.", "Nome");
    if (b.CustoEmpresa.isNull()) return recusa("Necessário informar um custo para empresa.", "CustoEmpresa");
    // The null test has to come before this one: a null QVariant converts to 0, which would pass
    // here.
    if (b.CustoEmpresa.toDouble() < 0)
        return recusa("Necessário informar um custo para a empresa maior que zero.", "CustoEmpresa");
    if (b.Desconto.isNull() && b.ValorDesconto.isNull())
        return recusa("Necessário informar uma % de desconto ou um valor de desconto.", "Desconto");
    if (!b.Desconto.isNull() && !b.ValorDesconto.isNull())
        return recusa("Só é possível preencher uma % de desconto ou um valor de desconto, remova um dos valores.",
                      "Desconto");
    // From here on exactly one of the two deductions is filled, so only one of the two sign tests
    // can apply.
    if (!b.Desconto.isNull() && b.Desconto.toDouble() < 0)
        return recusa("Necessário informar uma % de desconto maior que zero.", "Desconto");
    if (!b.ValorDesconto.isNull() && b.ValorDesconto.toDouble() < 0)
        return recusa("Necessário informar um valor de desconto maior que zero.", "ValorDesconto");
    return std::nullopt;
}

// Decides from values the caller has already collected, without any query. A saved plain benefit
// with 3 holders is refused for both targets. If it is already variable and Variavel is asked for,
// jaConvertido is true and the 3 holders do not matter, so its settings can be opened again.
QString recusaConversao(Conversao c, bool planoSaude, bool variavel, bool salvo, qint64 titulares) {
    const bool paraVariavel = c == Conversao::Variavel;
    // The flag tested is the one of the opposite kind: planoSaude when the target is variable,
    // variavel when the target is a health plan.
    if (paraVariavel ? planoSaude : variavel)
        return paraVariavel ? QStringLiteral("Impossível transformar benefício em varíavel.")
                            : QStringLiteral("Impossível transformar benefício em plano de saúde.");
    const bool jaConvertido = paraVariavel ? variavel : planoSaude;
    if (salvo && !jaConvertido && titulares > 0)
        return paraVariavel ? QStringLiteral("Impossível transformar benefício varíavel, pois já existem colaboradores "
                                             "utilizando este benefício.")
                            : QStringLiteral("Impossível transformar benefício em plano de saúde, pois já existem "
                                             "colaboradores utilizando este benefício.");
    return QString();
}

QString percentualPesquisa(qint64 quantidade, qint64 total) {
    // Returning here also keeps a total of zero out of the division below.
    if (quantidade <= 0 || total <= 0) return QStringLiteral("0 %");
    // The conversion to double keeps the decimals: 1 of 8 gives 12.5, where integer arithmetic
    // would give 12.
    return fmt::formatFloat(QStringLiteral("##0.00"), double(quantidade) * 100.0 / double(total)) + QStringLiteral(" % ");
}

} // namespace payroll

namespace {

// Completed surveys: md5config 1 and Etapa 4.
const QString kConcluidas = QStringLiteral("SELECT EmpresaID FROM UsuarioPCWeb WHERE md5config = 1 AND Etapa = 4");

} // namespace

// Prepares the queries and attaches the rules; the rows are read later, through abre. In standard
// mode cdsBeneficio is created as well, but the opening methods leave it closed, so code that uses
// it has to test Admin or active() first.
TdmCadastroBeneficio::TdmCadastroBeneficio(Sessao& sessao, bool Admin_, QObject* owner)
    : QObject(owner), Admin(Admin_), sessao_(sessao), beneficios_(&moduloBeneficioAtual(sessao, this)) {
    setObjectName(QStringLiteral("dmCadastroBeneficio"));
    // A null EmpresaID is what marks a standard type, and it separates the two queries. The id as
    // last sort key keeps types with equal titles in a fixed order.
    cdsBeneficioTipo = CriaDataSet(
        this, QStringLiteral("cdsBeneficioTipo"),
        Admin ? QStringLiteral("SELECT BeneficioTipoID, EmpresaID, Titulo, Obs FROM BeneficioTipo "
                               "WHERE EmpresaID IS NULL ORDER BY Titulo COLLATE PTBR, BeneficioTipoID")
              : QStringLiteral("SELECT BeneficioTipoID, EmpresaID, Titulo, Obs FROM BeneficioTipo "
                               "WHERE EmpresaID = :EmpresaID ORDER BY Titulo COLLATE PTBR, BeneficioTipoID"),
        sessao_.conexao);
    cdsBeneficioTipo->setUpdateTable(QStringLiteral("BeneficioTipo"));
    cdsBeneficioTipo->setKeyFields(QStringLiteral("BeneficioTipoID"));
    cdsBeneficioTipo->addCalculatedField(QStringLiteral("QtdBeneficios"), FieldType::Integer);
    // Read from qtd_ without a query, so the figure is as recent as the last recontaBeneficios and
    // changes on screen only when the fields are calculated again.
    cdsBeneficioTipo->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        ds[QStringLiteral("QtdBeneficios")].setValue(qtdBeneficios(ds[QStringLiteral("BeneficioTipoID")].asInteger()));
    });

    cdsBeneficio = CriaDataSet(
        this, QStringLiteral("cdsBeneficio"),
        QStringLiteral("SELECT b.BeneficioID, b.BeneficioTipoID, b.Nome, b.CustoEmpresa, b.Desconto, "
                       "b.ValorDesconto, b.Obs, b.AgregarSalario, b.TipoValor, b.VidasInicio, b.VidasFim "
                       "FROM Beneficio b JOIN BeneficioTipo t ON t.BeneficioTipoID = b.BeneficioTipoID "
                       "WHERE t.EmpresaID = :EmpresaID ORDER BY b.Nome COLLATE PTBR, b.BeneficioID"),
        sessao_.conexao);
    // The query joins BeneficioTipo just to select by company, so the table to write to is named
    // here.
    cdsBeneficio->setUpdateTable(QStringLiteral("Beneficio"));
    cdsBeneficio->setKeyFields(QStringLiteral("BeneficioID"));
    cdsBeneficio->addCalculatedField(QStringLiteral("calcBeneficioVariavel"), FieldType::Boolean);
    cdsBeneficio->addCalculatedField(QStringLiteral("calcPlanoSaude"), FieldType::Boolean);
    // The kind of each row from the benefit module's sets: no query per row.
    cdsBeneficio->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        const int id = ds[QStringLiteral("BeneficioID")].asInteger();
        ds[QStringLiteral("calcBeneficioVariavel")].setValue(variavel(id));
        ds[QStringLiteral("calcPlanoSaude")].setValue(planoSaude(id));
    });
    // Opening the benefits leaves the counts ready for the types, which abre opens next.
    cdsBeneficio->afterOpen.liga(this, [this](ClientDataSet&) { recontaBeneficios(); });

    // In standard mode the company stays null, which makes the new row a standard type.
    cdsBeneficioTipo->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        if (!this->Admin) ds[QStringLiteral("EmpresaID")].setValue(sessao_.EmpresaID);
    });
    cdsBeneficioTipo->beforePost.liga(this, [this](ClientDataSet& ds) {
        if (ds[QStringLiteral("Titulo")].asString().trimmed().isEmpty())
            data::recusa(aoRecusar, {QStringLiteral("Necessário informar titulo."), QStringLiteral("Titulo"),
                                     QStringLiteral("Atenção")});
    });
    cdsBeneficio->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        // The key is copied once, when the row is created, so the type must already have its
        // database key by then. The window saves a type being edited before it shows the benefits.
        ds[QStringLiteral("BeneficioTipoID")].setValue(cdsBeneficioTipo->fieldValue(QStringLiteral("BeneficioTipoID")));
        ds[QStringLiteral("AgregarSalario")].setValue(false);
        ds[QStringLiteral("TipoValor")].setValue(payroll::kTipoValorMensal);
    });
    cdsBeneficio->beforePost.liga(this, [this](ClientDataSet& ds) { verificaBeneficio(ds); });
}

// Runs before a benefit is posted and may change the row as well as refuse it. The benefit's kind
// selects the branch: a health plan or variable benefit is reduced to its name, a plain one goes
// through verificaBeneficioSimples.
void TdmCadastroBeneficio::verificaBeneficio(ClientDataSet& ds) {
    // During a conversion the row is stored as it stands, even unnamed, because the window opened
    // next works on its database key.
    if (emConversao && emConversao()) return;
    const int id = ds[QStringLiteral("BeneficioID")].asInteger();
    const QString nome = ds[QStringLiteral("Nome")].asString();
    // A new row without a positive key belongs to neither kind and takes the plain path below.
    if (planoSaude(id) || variavel(id)) {
        // A health plan or a variable benefit keeps no amounts of its own.
        if (nome.trimmed().isEmpty())
            data::recusa(aoRecusar, {QStringLiteral("Necessário informar um nome."), QStringLiteral("Nome"),
                                     QStringLiteral("Atenção")});
        // Amounts entered while the benefit was still plain are removed here. This is why converte
        // posts the row once more after the conversion window closes.
        for (const char* campo : {"Desconto", "ValorDesconto", "CustoEmpresa"}) ds[QString::fromLatin1(campo)].clear();
        ds[QStringLiteral("TipoValor")].setValue(payroll::kTipoValorMensal);
        return;
    }
    payroll::DadosBeneficio b;
    b.Nome = nome;
    b.TipoValor = ds[QStringLiteral("TipoValor")].asString();
    for (auto [campo, valor] : {std::pair{"CustoEmpresa", &b.CustoEmpresa}, std::pair{"Desconto", &b.Desconto},
                                std::pair{"ValorDesconto", &b.ValorDesconto}}) {
        // Null is passed on as an empty QVariant, because the checks treat an empty amount
        // differently from 0.
        const data::Field& f = ds[QString::fromLatin1(campo)];
        *valor = f.isNull() ? QVariant() : QVariant(f.asFloat());
    }
    if (const std::optional<data::Recusa> r = payroll::verificaBeneficioSimples(b)) data::recusa(aoRecusar, *r);
}

TdmCadastroBeneficio::~TdmCadastroBeneficio() = default;

// An id of 0, which converte passes for an unsaved benefit, gives false without asking the caches.
bool TdmCadastroBeneficio::planoSaude(int BeneficioID) const { return BeneficioID > 0 && beneficios_->temPlanoSaude(BeneficioID); }
bool TdmCadastroBeneficio::variavel(int BeneficioID) const {
    return BeneficioID > 0 && beneficios_->temBeneficioVariavel(BeneficioID);
}

void TdmCadastroBeneficio::abre() {
    if (Admin) {
        cdsBeneficioTipo->close();
        cdsBeneficioTipo->open();
        return;
    }
    // The benefits come first because their opening fills the counts the types display, and the
    // filter comes last because it needs a current type.
    abreBeneficios();
    AbreDataSetEmpresa(cdsBeneficioTipo, sessao_.EmpresaID);
    filtraBeneficios();
}

void TdmCadastroBeneficio::abreBeneficios() {
    if (Admin) return;
    AbreDataSetEmpresa(cdsBeneficio, sessao_.EmpresaID);
}

void TdmCadastroBeneficio::filtraBeneficios() {
    // A benefit being edited belongs to the current type: nothing to change.
    if (Admin || cdsBeneficio->isEditing()) return;
    FiltraDetalhe(QStringLiteral("BeneficioTipoID"), cdsBeneficioTipo, cdsBeneficio);
}

// Starts from zero each time. Rows with types 4, 4 and 7 leave 2 under 4 and 1 under 7; a type
// without benefits gets no entry and qtdBeneficios answers 0 for it.
void TdmCadastroBeneficio::recontaBeneficios() {
    // Reading every row lifts the filter, which would post a benefit being
    // edited: it is counted once it is saved.
    if (cdsBeneficio->isEditing()) return;
    qtd_.clear();
    if (cdsBeneficio->active()) {
        // Lifting the filter moves the current record: it comes back afterwards.
        const quint64 atual = cdsBeneficio->bookmark();
        const int tipo = IndiceCampo(cdsBeneficio, "BeneficioTipoID");
        ParaCadaLinhaSemFiltro(cdsBeneficio, [&](int r) { ++qtd_[cdsBeneficio->valueAt(r, tipo).toInt()]; });
        // A bookmark of 0 is taken as no record to return to, and an unchanged position is left
        // alone to avoid a needless move.
        if (atual != 0 && cdsBeneficio->bookmark() != atual) cdsBeneficio->gotoBookmark(atual);
    }
}

// Counts stored rows, whereas qtdBeneficios counts the cached ones, so it also finds benefits
// saved elsewhere since this list was read.
qint64 TdmCadastroBeneficio::beneficiosDoTipo(int BeneficioTipoID) {
    return sessao_.conexao
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM Beneficio WHERE BeneficioTipoID = :T"), {{QStringLiteral("T"), BeneficioTipoID}})
        .toLongLong();
}

qint64 TdmCadastroBeneficio::titulares(int BeneficioID) {
    return sessao_.conexao
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorBeneficio cb JOIN Colaborador c ON c.ColaboradorID = "
                                "cb.ColaboradorID WHERE cb.BeneficioID = :B AND c.EmpresaID = :E"),
                 {{QStringLiteral("B"), BeneficioID}, {QStringLiteral("E"), sessao_.EmpresaID}})
        .toLongLong();
}

// Merges the grouped counts into the fixed list of twelve, so a benefit that no company marked
// still appears, with "0 %".
TdmCadastroBeneficio::ResultadoPesquisa TdmCadastroBeneficio::pesquisa() {
    data::SqlConnection& c = *sessao_.conexao;
    const qint64 total = c.scalar(QStringLiteral("SELECT COUNT(*) FROM UsuarioPCWeb WHERE md5config = 1 AND Etapa = 4")).toLongLong();
    // Answers of the companies with a completed survey, but not of the
    // signed-in company's own subsidiaries.
    const QString das = QStringLiteral("FROM PesquisaSalarioBeneficio p JOIN Empresa e ON e.EmpresaID = p.EmpresaID "
                                       "WHERE p.EmpresaID IN (") +
                        kConcluidas + QStringLiteral(") AND (e.EmpresaIDPai IS NULL OR e.EmpresaIDPai <> :E) ");
    ResultadoPesquisa r;
    const qint64 interesse = c.scalar(QStringLiteral("SELECT COUNT(*) ") + das + QStringLiteral("AND p.Beneficio = :B"),
                                      {{QStringLiteral("E"), sessao_.EmpresaID},
                                       {QStringLiteral("B"), QString::fromUtf8(payroll::kInteresseImplantar)}})
                                 .toLongLong();
    r.interesse = payroll::percentualPesquisa(interesse, total);

    QHash<QString, qint64> contagem;
    data::SqlQuery q(&c, QStringLiteral("SELECT p.Beneficio, COUNT(*) ") + das +
                             QStringLiteral("AND p.Visible = 1 GROUP BY p.Beneficio"));
    q.bind(QStringLiteral("E"), sessao_.EmpresaID);
    q.open();
    for (; !q.eof(); q.next()) contagem.insert(q.value(0).toString(), q.value(1).toLongLong());
    struct Linha {
        QString nome;
        qint64 n;
    };
    std::vector<Linha> linhas;
    // Counted names that are not in the table, such as the interest mark, are passed over here.
    for (const auto& b : payroll::kBeneficiosPesquisa)
        linhas.push_back({QString::fromUtf8(b.nome), contagem.value(QString::fromUtf8(b.codificado), 0)});
    // Sorted while the counts are still numbers. The stable sort keeps table order on ties: counts
    // of 2, 5 and 5 for the first three rows give second, third, first.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) { return a.n > b.n; });
    for (const Linha& l : linhas) r.beneficios.append({l.nome, payroll::percentualPesquisa(l.n, total)});
    return r;
}

std::vector<TdmCadastroBeneficio::Empresa> TdmCadastroBeneficio::empresas() {
    data::SqlQuery q(
        sessao_.conexao,
        QStringLiteral("SELECT EmpresaID, RazaoSocial FROM Empresa ORDER BY RazaoSocial COLLATE PTBR, EmpresaID"));
    q.open();
    std::vector<Empresa> r;
    for (; !q.eof(); q.next()) r.push_back({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

std::vector<TdmCadastroBeneficio::TipoPadrao> TdmCadastroBeneficio::tiposPadrao() {
    data::SqlQuery q(sessao_.conexao,
                     QStringLiteral("SELECT BeneficioTipoID, Titulo FROM BeneficioTipo WHERE EmpresaID IS NULL "
                                    "ORDER BY Titulo COLLATE PTBR, BeneficioTipoID"));
    q.open();
    std::vector<TipoPadrao> r;
    for (; !q.eof(); q.next()) r.push_back({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

void TdmCadastroBeneficio::exportaTipos(int EmpresaID, const QList<int>& BeneficioTipoIDs) {
    data::SqlConnection& c = *sessao_.conexao;
    data::Transaction t(c);
    // An id that is not a standard type matches no row and copies nothing. The commit comes after
    // the loop, so an exception in one insert leaves the whole batch uncommitted.
    for (int id : BeneficioTipoIDs)
        c.execute(QStringLiteral("INSERT INTO BeneficioTipo (EmpresaID, Titulo, Obs) SELECT :E, Titulo, Obs FROM BeneficioTipo "
                                 "WHERE BeneficioTipoID = :T AND EmpresaID IS NULL"),
                  {{QStringLiteral("E"), EmpresaID}, {QStringLiteral("T"), id}});
    t.commit();
}

} // namespace talvane
