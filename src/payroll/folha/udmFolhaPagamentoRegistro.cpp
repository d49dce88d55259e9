/*
 * Drives one payroll record from creation or loading to its validation or removal. cria and
 * carrega set vFolhaPagamentoID and end in reabre, which fills the header cdsFP, the lines cdsFPD
 * and the ids the other methods rely on, so one of them must run first. Line changes and
 * calculations are stored at once by the payroll functions, and the datasets are then brought in
 * step. What the user types in the header stays in memory until salva writes it and marks the
 * record validated.
 */
#include "payroll/folha/udmFolhaPagamentoRegistro.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_date.h"
#include "payroll/folha/udmFolhaPagamento.h"

#include <QDateTime>

namespace talvane {

using data::ClientDataSet;

TdmFolhaPagamentoRegistro::TdmFolhaPagamentoRegistro(Sessao& sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmFolhaPagamentoRegistro"));
    // The company filter goes through the employee, so that join is mandatory. Title and admission
    // are left joins, which lets a record lacking either still open.
    cdsFP = CriaDataSet(this, QStringLiteral("cdsFP"),
                        QStringLiteral("SELECT f.*, c.Nome, t.Titulo, a.DataAdmissao FROM FolhaPagamento f "
                                       "JOIN Colaborador c ON c.ColaboradorID = f.ColaboradorID "
                                       "LEFT JOIN Titulo t ON t.TituloID = f.TituloID "
                                       "LEFT JOIN ColaboradorAdmissaoRescisao a "
                                       "ON a.ColaboradorAdmissaoRescisaoID = f.ColaboradorAdmissaoRescisaoID "
                                       "WHERE f.FolhaPagamentoID = :FolhaPagamentoID AND c.EmpresaID = :EmpresaID"),
                        sessao.conexao);
    cdsFP->setUpdateTable(QStringLiteral("FolhaPagamento"));
    cdsFP->setKeyFields(QStringLiteral("FolhaPagamentoID"));
    cdsFPD = CriaDataSet(this, QStringLiteral("cdsFPD"),
                         QStringLiteral("SELECT FolhaPagamentoDetalheID, FolhaPagamentoID, FolhaPagamentoItemID, Codigo, "
                                        "Descricao, ValorReferencia, Vencimento, Desconto, Porcentagem, Desconta, "
                                        "Bonificacao FROM FolhaPagamentoDetalhe WHERE FolhaPagamentoID = :FolhaPagamentoID "
                                        "ORDER BY Codigo, FolhaPagamentoDetalheID"),
                         sessao.conexao);
    // Lines are added and deleted by the payroll functions, not through this dataset, which is
    // only refreshed to show the result.
    cdsFPD->setReadOnly(true);
    // "Referência" as the payslip prints it: the INSS line's rate in per cent.
    cdsFPD->addCalculatedField(QStringLiteral("calcReferencia"), data::FieldType::Float);
    cdsFPD->onCalcFields.liga(this, [](ClientDataSet& d) {
        d[QStringLiteral("calcReferencia")].setAsFloat(payroll::referenciaExibida(
            d[QStringLiteral("Codigo")].asInteger(), d[QStringLiteral("Descricao")].asString(),
            d[QStringLiteral("ValorReferencia")].asFloat()));
    });
}

TdmFolhaPagamentoRegistro::~TdmFolhaPagamentoRegistro() = default;

// Reloads everything from the database, so header edits not yet saved are lost. A record of
// another company comes back empty and raises the same error as a missing one, before any field or
// line is read.
void TdmFolhaPagamentoRegistro::reabre() {
    cdsFP->close();
    cdsFP->setParam(QStringLiteral("FolhaPagamentoID"), vFolhaPagamentoID);
    cdsFP->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsFP->open();
    if (cdsFP->isEmpty()) throw data::DatabaseError(QStringLiteral("Pagamento não encontrado."));
    vColaboradorID = (*cdsFP)[QStringLiteral("ColaboradorID")].asInteger();
    // Kept for salva, which needs it to update the value of a dismissal.
    vColaboradorAdmissaoRescisao = (*cdsFP)[QStringLiteral("ColaboradorAdmissaoRescisaoID")].asInteger();
    vTitulo = (*cdsFP)[QStringLiteral("TituloID")].asInteger();
    vSalarioBase = (*cdsFP)[QStringLiteral("SalarioBase")].asFloat();
    AbreDataSetComParametro(QStringLiteral("FolhaPagamentoID"), vFolhaPagamentoID, nullptr, cdsFPD);
}

void TdmFolhaPagamentoRegistro::cria(int ColaboradorID, const QDate& MesReferencia) {
    vMesReferencia = MesReferencia;
    vColaboradorID = ColaboradorID;
    // The record is stored from this point on, before the user confirms anything; cancela is what
    // removes it again. If the calculation refuses, the exception leaves here and
    // vFolhaPagamentoID keeps its former value.
    vFolhaPagamentoID = payroll::avisaRecusa(avisar, [&] {
        return payroll::criaFolhaPagamento(*sessao_.conexao, payroll::tabelasImposto(sessao_), sessao_.EmpresaID,
                                           ColaboradorID, MesReferencia);
    });
    vHash = sessao_.conexao
                ->scalar(QStringLiteral("SELECT HashNum FROM FolhaPagamento WHERE FolhaPagamentoID = :ID"),
                         {{QStringLiteral("ID"), vFolhaPagamentoID}})
                .toString();
    reabre();
}

void TdmFolhaPagamentoRegistro::carrega(int FolhaPagamentoID, const QDate& MesReferencia) {
    vFolhaPagamentoID = FolhaPagamentoID;
    vMesReferencia = MesReferencia;
    reabre();
}

void TdmFolhaPagamentoRegistro::calcularFolhaComIRRF() {
    // The month given by the caller wins; the record's own reference is used only when that month
    // is not valid. The methods that add and delete lines choose their date in the same way.
    const QDate data = vMesReferencia.isValid() ? vMesReferencia : (*cdsFP)[QStringLiteral("Referencia")].asDate();
    const payroll::TotaisFolha t = payroll::avisaRecusa(avisar, [&] {
        return payroll::calcularFolhaComIRRF(*sessao_.conexao, payroll::tabelasImposto(sessao_), vFolhaPagamentoID,
                                             data);
    });
    // The refresh reloads the lines, so the bookmark returns the user to the row they were on.
    // Zero stands for no bookmark, and then the cursor is not moved.
    const quint64 marca = cdsFPD->active() ? cdsFPD->bookmark() : 0;
    cdsFPD->refresh();
    if (marca) cdsFPD->gotoBookmark(marca);
    // The figures are stored already; the header keeps what the user typed.
    ClientDataSet& h = *cdsFP;
    // An edit already under way is continued instead of restarted, so fields the user has changed
    // are posted together with the new totals.
    if (!h.isEditing()) h.edit();
    h[QStringLiteral("BaseFGTS")].setValue(t.BaseFGTS);
    h[QStringLiteral("BaseINSS")].setValue(t.BaseINSS);
    h[QStringLiteral("BaseIRRF")].setValue(t.BaseIRRF);
    h[QStringLiteral("TotalVencimento")].setValue(t.TotalVencimento);
    h[QStringLiteral("TotalDesconto")].setValue(t.TotalDesconto);
    h[QStringLiteral("SalarioLiquido")].setValue(t.SalarioLiquido);
    h[QStringLiteral("FGTS")].setValue(t.FGTS);
    h[QStringLiteral("FaixaIRRF")].setValue(t.FaixaIRRF);
    h.post();
}

// Changes only the database: neither cdsFPD nor the totals in cdsFP are reloaded here. A call to
// calcularFolhaComIRRF brings both up to date.
void TdmFolhaPagamentoRegistro::adicionaLinha(const payroll::LinhaFolha& linha) {
    const QDate data = vMesReferencia.isValid() ? vMesReferencia : (*cdsFP)[QStringLiteral("Referencia")].asDate();
    payroll::avisaRecusa(avisar, [&] {
        payroll::adicionaLinha(*sessao_.conexao, payroll::tabelasImposto(sessao_), vFolhaPagamentoID, linha, data);
    });
}

void TdmFolhaPagamentoRegistro::excluiLinhaAtual() {
    if (!cdsFPD->active() || cdsFPD->isEmpty()) return;
    const QDate data = vMesReferencia.isValid() ? vMesReferencia : (*cdsFP)[QStringLiteral("Referencia")].asDate();
    // The line's id is read while its row is still current, before the deletion and the refresh.
    const qint64 linha = (*cdsFPD)[QStringLiteral("FolhaPagamentoDetalheID")].asLargeInt();
    payroll::avisaRecusa(avisar, [&] {
        payroll::excluiLinha(*sessao_.conexao, payroll::tabelasImposto(sessao_), vFolhaPagamentoID, linha, data);
    });
    // Refreshing first removes the deleted row from the dataset, so the bookmark taken inside
    // calcularFolhaComIRRF belongs to a line that still exists.
    cdsFPD->refresh();
    calcularFolhaComIRRF();
}

// Reads the dataset, not the database; after salva it turns true through the refresh at its end.
bool TdmFolhaPagamentoRegistro::validado() const {
    return cdsFP->active() && !cdsFP->isEmpty() && (*cdsFP)[QStringLiteral("Validado")].asBoolean();
}

// Writes the header with its own UPDATE instead of applying the dataset's changes, so only the
// listed columns are stored and the totals are left to the calculation.
void TdmFolhaPagamentoRegistro::salva() {
    GravaSeEditando(cdsFP);
    ClientDataSet& h = *cdsFP;
    const bool demissao = h[QStringLiteral("Demissao")].asBoolean();
    // The value before the user's changes, available only until mergeChangeLog below makes the
    // current values the baseline.
    const bool eraDemissao = h[QStringLiteral("Demissao")].oldValue().toBool();
    auto valor = [&h](const char* campo) { return h[QString::fromLatin1(campo)].asFloat(); };
    data::SqlConnection& c = *sessao_.conexao;
    data::Transaction tx(c);
    // User and time are set by the first save alone. With UsuarioID 0 and user 7 saving, 7 and the
    // current time are stored; a later save by user 9 leaves both as they are.
    c.execute(QStringLiteral(
                  "UPDATE FolhaPagamento SET Validado = TRUE, Demissao = :Demissao, AvisoPrevio = :AvisoPrevio, "
                  "MultaFGTS = :MultaFGTS, FeriasProporcional = :FeriasProporcional, "
                  "DecimoTerceiroProporcional = :DecimoTerceiroProporcional, Multa = :Multa, "
                  "OutrosEncargos = :OutrosEncargos, Descricao = :Descricao, "
                  "DataHoraRegistro = CASE WHEN UsuarioID IS NULL OR UsuarioID = 0 THEN :Agora ELSE DataHoraRegistro END, "
                  "UsuarioID = CASE WHEN UsuarioID IS NULL OR UsuarioID = 0 THEN :UsuarioID ELSE UsuarioID END "
                  "WHERE FolhaPagamentoID = :ID"),
              {{QStringLiteral("Demissao"), demissao},
               {QStringLiteral("AvisoPrevio"), valor("AvisoPrevio")},
               {QStringLiteral("MultaFGTS"), valor("MultaFGTS")},
               {QStringLiteral("FeriasProporcional"), valor("FeriasProporcional")},
               {QStringLiteral("DecimoTerceiroProporcional"), valor("DecimoTerceiroProporcional")},
               {QStringLiteral("Multa"), valor("Multa")},
               {QStringLiteral("OutrosEncargos"), valor("OutrosEncargos")},
               {QStringLiteral("Descricao"), h[QStringLiteral("Descricao")].asString()},
               {QStringLiteral("Agora"), QDateTime::currentDateTime()},
               {QStringLiteral("UsuarioID"), sessao_.UsuarioID},
               {QStringLiteral("ID"), vFolhaPagamentoID}});
    // Also runs when the dismissal mark was just removed: true before and false now still needs
    // the value recalculated. It follows the UPDATE to work on the new amounts, and shares its
    // transaction so both are stored together.
    if (demissao || eraDemissao) payroll::atualizaValorDemissao(c, vColaboradorAdmissaoRescisao);
    tx.commit();
    // The changes are already in the database, so they are dropped from the change log before the
    // refresh instead of remaining pending.
    cdsFP->mergeChangeLog();
    cdsFP->refresh();
}

// Cancelling means two things. A validated record stays and only loses the header edit in
// progress; one never validated is deleted from the database, because cria had stored it in
// advance.
void TdmFolhaPagamentoRegistro::cancela() {
    if (validado()) {
        if (cdsFP->isEditing()) cdsFP->cancel();
        return;
    }
    payroll::excluiFolhaPagamento(*sessao_.conexao, vFolhaPagamentoID);
}

// Here the record's own reference comes first and vMesReferencia is the fallback, the reverse of
// the calculations. March 2024 gives the name of month 3 followed by /2024; with neither date the
// text is empty.
QString TdmFolhaPagamentoRegistro::referenciaTexto() const {
    QDate d = cdsFP->active() && !cdsFP->isEmpty() ? (*cdsFP)[QStringLiteral("Referencia")].asDate() : QDate();
    if (!d.isValid()) d = vMesReferencia;
    if (!d.isValid()) return QString();
    return NomeMes(d.month()) + QStringLiteral("/") + QString::number(d.year());
}

} // namespace talvane
