/*
 * Runs the data of training management: the list of trainings and, for the current one, its class
 * days, participants, notices and classes with their members. abre loads the rows of the whole
 * company and filtraDetalhes narrows the details to the current training, so it has to run
 * whenever that training changes. Edits made in the datasets pass the rules the constructor
 * attaches, while enrolment, completion and membership run SQL directly. participantes_, arquivos_
 * and filtroTurma_ carry counts and the chosen class filter between these steps.
 */
#include "evaluation/treinamentos/udmGestaoTreinamento.h"
#include "core/data/textoportugues.h"
#include "evaluation/pecas.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_dataset.h"
#include "core/utils/utils_date.h"

#include <QHash>

namespace talvane {

using evaluation::s;

using data::ClientDataSet;
using data::FieldType;
using data::SqlQuery;

namespace {

// Opening is left to abre, carregaCandidatos and recarregaMembros, which know the parameters.
// Filters set on the dataset compare text without regard to case.
ClientDataSet* lista(QObject* dono, data::SqlConnection* c, const QString& nome, const QString& sql) {
    auto* ds = CriaDataSet(dono, nome, sql, c);
    ds->setFilterCaseInsensitive(true);
    return ds;
}

} // namespace

TdmGestaoTreinamento::TdmGestaoTreinamento(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmGestaoTreinamento"));
    data::SqlConnection* c = sessao_.conexao;

    cdsTreinamento = lista(
        this, c, QStringLiteral("cdsTreinamento"),
        QStringLiteral("SELECT TreinamentoID, EmpresaID, Codigo, Titulo, Descricao, Local, DataHora, Concluido, "
                       "Validade, TipoValidade FROM Treinamento WHERE EmpresaID = :EmpresaID "
                       "ORDER BY Titulo COLLATE PTBR, TreinamentoID"));
    cdsTreinamento->setUpdateTable(QStringLiteral("Treinamento"));
    cdsTreinamento->setKeyFields(QStringLiteral("TreinamentoID"));
    cdsTreinamento->addCalculatedField(QStringLiteral("calcTotalParticipantes"), FieldType::Integer);
    cdsTreinamento->addCalculatedField(QStringLiteral("calcArquivos"), FieldType::Integer);
    cdsTreinamento->addCalculatedField(QStringLiteral("calcValidade"), FieldType::String, 30);
    // The two counts come from hashes filled by carregaContagens, which must therefore run before
    // the rows are opened or refreshed. A training missing from a hash shows 0.
    cdsTreinamento->onCalcFields.liga(this, [this](ClientDataSet& ds) {
        const int id = ds[QStringLiteral("TreinamentoID")].asInteger();
        ds[QStringLiteral("calcTotalParticipantes")].setValue(participantes_.value(id, 0));
        ds[QStringLiteral("calcArquivos")].setValue(arquivos_.value(id, 0));
        ds[QStringLiteral("calcValidade")].setValue(evaluation::TextoValidadeTreinamento(
            ds[QStringLiteral("Validade")].value(), ds[QStringLiteral("TipoValidade")].asString()));
    });
    // The company is set here because the list is read by EmpresaID: a row without it would be
    // gone at the next refresh.
    cdsTreinamento->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds[QStringLiteral("EmpresaID")].setValue(sessao_.EmpresaID);
        ds[QStringLiteral("Concluido")].setValue(false);
    });
    // The lock looks at the value of Concluido before the edit: ticking it on an open training
    // passes, while changing one already concluded is refused unless PodeInserir is set.
    cdsTreinamento->beforePost.liga(this, [this](ClientDataSet& ds) {
        // Refused with what was typed still on screen: "Cancelar" drops it.
        if (ds.state() == data::DataSetState::Edit && ds[QStringLiteral("Concluido")].oldValue().toBool() && !PodeInserir)
            recusa(kConcluido);
        if (ds[QStringLiteral("Titulo")].asString().trimmed().isEmpty())
            recusa(s("Necessário informar um título para o treinamento."), QStringLiteral("Titulo"));
        if (ds.state() == data::DataSetState::Insert) {
            QDateTime agora = QDateTime::currentDateTime();
            // Milliseconds are dropped so that the stored value and the text kept in
            // DataHoraControlePost agree to the second: 14:05:09.371 becomes 14:05:09.
            agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
            ds[QStringLiteral("DataHora")].setValue(agora);
            DataHoraControlePost = agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        } else {
            // Cleared on an edit, so the text is filled only when the latest post that got this
            // far was an insert.
            DataHoraControlePost.clear();
        }
    });

    // Reads the days of all the company's trainings at once; filtraDetalhes shows those of the
    // current one without another query.
    cdsData = lista(this, c, QStringLiteral("cdsData"),
                    QStringLiteral("SELECT d.TreinamentoDataID, d.TreinamentoID, d.Data, d.Inicio, d.Termino, d.Intervalo "
                                   "FROM TreinamentoData d JOIN Treinamento t ON t.TreinamentoID = d.TreinamentoID "
                                   "WHERE t.EmpresaID = :EmpresaID ORDER BY d.Data, d.TreinamentoDataID"));
    cdsData->setUpdateTable(QStringLiteral("TreinamentoData"));
    cdsData->setKeyFields(QStringLiteral("TreinamentoDataID"));
    cdsData->addCalculatedField(QStringLiteral("calcDiaSemana"), FieldType::String, 20);
    cdsData->onCalcFields.liga(this, [](ClientDataSet& ds) {
        const QDate d = ds[QStringLiteral("Data")].asDate();
        ds[QStringLiteral("calcDiaSemana")].setValue(d.isValid() ? NomeDiaSemana(d) : QStringLiteral("-"));
    });
    cdsData->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        // The new day needs the key of the current training, both as its parent and to match the
        // filter filtraDetalhes has set.
        ds[QStringLiteral("TreinamentoID")].setValue(TreinamentoID());
        ds[QStringLiteral("Data")].setValue(QDate::currentDate());
        // Start and end at 00:00 count as empty for VerificaDia, so a new day cannot be posted
        // until both are filled in. The break may stay at 00:00, as no rule checks it.
        for (const char* f : {"Inicio", "Termino", "Intervalo"}) ds[QString::fromLatin1(f)].setValue(QTime(0, 0));
    });
    cdsData->beforePost.liga(this, [this](ClientDataSet& ds) {
        if (concluido()) recusa(kConcluido);
        const evaluation::ErroDia erro =
            evaluation::VerificaDia(ds[QStringLiteral("Inicio")].asTime(), ds[QStringLiteral("Termino")].asTime());
        // A start that is not before the end points to Termino, as an empty end does: 14:00 to
        // 13:00 sends the user to the end time.
        if (erro != evaluation::ErroDia::Nenhum)
            recusa(evaluation::MensagemErroDia(erro),
                   erro == evaluation::ErroDia::InicioVazio ? QStringLiteral("Inicio") : QStringLiteral("Termino"));
        if (ds[QStringLiteral("Data")].isNull()) recusa(s("Necessário informar a data."), QStringLiteral("Data"));
    });
    cdsData->beforeDelete.liga(this, [this](ClientDataSet&) {
        if (concluido()) recusa(kConcluido);
    });

    // The course row of each participant: its renewal date, or a date typed
    // here until the participants are saved (never sent to this table).
    cdsParticipante = lista(
        this, c, QStringLiteral("cdsParticipante"),
        QStringLiteral("SELECT tc.TreinamentoColaboradorID, tc.TreinamentoID, tc.ColaboradorID, c.Nome, "
                       "cc.DataRenovacao, COALESCE(cc.ColaboradorCursosID, 0) AS TemCurso "
                       "FROM TreinamentoColaborador tc JOIN Treinamento t ON t.TreinamentoID = tc.TreinamentoID "
                       "JOIN Colaborador c ON c.ColaboradorID = tc.ColaboradorID "
                       "LEFT JOIN ColaboradorCursos cc ON cc.ColaboradorCursosID = (SELECT MIN(c2.ColaboradorCursosID) "
                       "FROM ColaboradorCursos c2 WHERE c2.ColaboradorID = tc.ColaboradorID AND c2.TreinamentoID = "
                       "tc.TreinamentoID) "
                       "WHERE t.EmpresaID = :EmpresaID ORDER BY c.Nome COLLATE PTBR, tc.TreinamentoColaboradorID"));
    // The joined SELECT takes the lowest ColaboradorCursosID of an employee for the training, so
    // two course rows still give one line per enrolment. TemCurso is that key, or 0 without a
    // course row. Updates go to the enrolment table alone.
    cdsParticipante->setUpdateTable(QStringLiteral("TreinamentoColaborador"));
    cdsParticipante->setKeyFields(QStringLiteral("TreinamentoColaboradorID"));
    // recNo counts from 1 and participanteEditavel from 0, hence the subtraction. Throwing here
    // keeps the row out of edit mode altogether.
    cdsParticipante->beforeEdit.liga(this, [this](ClientDataSet& ds) {
        if (!participanteEditavel(ds.recNo() - 1)) throw data::Abort();
    });
    // Enrolments are created by inscreve in SQL; a row started in the grid would have no employee
    // chosen from the candidates.
    cdsParticipante->beforeInsert.liga(this, [](ClientDataSet&) { throw data::Abort(); });

    // The condition 1 = 0 gives a valid query with the right columns and no rows, until
    // carregaCandidatos replaces the text.
    cdsCandidato = lista(this, c, QStringLiteral("cdsCandidato"),
                         QStringLiteral("SELECT ColaboradorID, Nome FROM Colaborador WHERE 1 = 0"));
    cdsCandidato->setReadOnly(true);

    // Lists a team when at least one member is active, meaning a row with an admission date and no
    // dismissal date. It is the same test carregaCandidatos applies to the employees.
    cdsEquipe = lista(this, c, QStringLiteral("cdsEquipe"),
                      QStringLiteral("SELECT e.EquipeID, e.Nome FROM Equipe e WHERE e.EmpresaID = :EmpresaID AND EXISTS ("
                                     "SELECT 1 FROM EquipeMembro m JOIN ColaboradorAdmissaoRescisao a ON a.ColaboradorID = "
                                     "m.ColaboradorID WHERE m.EquipeID = e.EquipeID AND a.DataAdmissao IS NOT NULL AND "
                                     "a.DataRescisao IS NULL) ORDER BY e.Nome COLLATE PTBR, e.EquipeID"));
    cdsEquipe->setReadOnly(true);

    // QtdDestinatarios is counted by the query itself, so a change of recipients shows after
    // recarregaNotificacoes and not before.
    cdsEmail = lista(this, c, QStringLiteral("cdsEmail"),
                     QStringLiteral("SELECT e.TreinamentoEmailID, e.TreinamentoID, e.Data, e.Hora, e.Assunto, e.Descricao, "
                                    "e.Enviado, (SELECT COUNT(*) FROM TreinamentoEmailColaborador r WHERE "
                                    "r.TreinamentoEmailID = e.TreinamentoEmailID) AS QtdDestinatarios "
                                    "FROM TreinamentoEmail e JOIN Treinamento t ON t.TreinamentoID = e.TreinamentoID "
                                    "WHERE t.EmpresaID = :EmpresaID ORDER BY e.Data DESC, e.TreinamentoEmailID DESC"));
    cdsEmail->setReadOnly(true);

    cdsTurma = lista(
        this, c, QStringLiteral("cdsTurma"),
        QStringLiteral(
            "SELECT tt.TreinamentoTurmaID, tt.TreinamentoID, tt.Titulo, tt.DataCadastro, tt.Concluido, "
            "tt.Obs, tt.DataConclusao FROM TreinamentoTurma tt JOIN Treinamento t ON t.TreinamentoID = "
            "tt.TreinamentoID WHERE t.EmpresaID = :EmpresaID ORDER BY tt.Titulo COLLATE PTBR, tt.TreinamentoTurmaID"));
    cdsTurma->setUpdateTable(QStringLiteral("TreinamentoTurma"));
    cdsTurma->setKeyFields(QStringLiteral("TreinamentoTurmaID"));
    // "dd/mm/yyyy", or " - " while the class is open.
    cdsTurma->addCalculatedField(QStringLiteral("calcDataConclusao"), FieldType::String, 12);
    // A null completion date gives an invalid QDate, which is what selects the dash.
    cdsTurma->onCalcFields.liga(this, [](ClientDataSet& ds) {
        const QDate d = ds[QStringLiteral("DataConclusao")].asDateTime().date();
        ds[QStringLiteral("calcDataConclusao")].setValue(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(" - "));
    });
    // The registration date is taken from the database server's clock through agora.
    cdsTurma->onNewRecord.liga(this, [this](ClientDataSet& ds) {
        ds[QStringLiteral("DataCadastro")].setValue(agora().date());
        ds[QStringLiteral("TreinamentoID")].setValue(TreinamentoID());
        ds[QStringLiteral("Concluido")].setValue(false);
    });
    cdsTurma->beforePost.liga(this, [this](ClientDataSet& ds) {
        if (ds[QStringLiteral("Titulo")].asString().trimmed().isEmpty())
            recusa(s("Necessario informar um titulo para a turma."), QStringLiteral("Titulo"), QStringLiteral("Aviso"));
        // A class registered after it was held is completed on the day it was
        // held: the completion may come before the registration.
    });
    // Concluded classes also refuse member changes, in adicionaMembro and removeMembro.
    cdsTurma->beforeDelete.liga(this, [this](ClientDataSet& ds) {
        if (ds[QStringLiteral("Concluido")].asBoolean())
            recusa(s("Não é possivel excluir uma turma concluida."), QString(), QStringLiteral("Aviso"));
    });

    cdsTurmaColaborador = lista(
        this, c, QStringLiteral("cdsTurmaColaborador"),
        QStringLiteral("SELECT m.TreinamentoTurmaColaboradorID, m.TreinamentoTurmaID, m.ColaboradorID, "
                       "c.Nome FROM TreinamentoTurmaColaborador m JOIN TreinamentoTurma tt ON "
                       "tt.TreinamentoTurmaID = m.TreinamentoTurmaID JOIN Treinamento t ON "
                       "t.TreinamentoID = tt.TreinamentoID JOIN Colaborador c ON c.ColaboradorID = "
                       "m.ColaboradorID WHERE t.EmpresaID = :EmpresaID ORDER BY c.Nome COLLATE PTBR, "
                       "m.TreinamentoTurmaColaboradorID"));
    // Members change through SQL in adicionaMembro and removeMembro, which refresh this dataset
    // afterwards.
    cdsTurmaColaborador->setReadOnly(true);
    // Depends on the current class through :TreinamentoTurmaID, so abre does not open it with the
    // others; recarregaMembros opens it again for each class.
    cdsCandidatoTurma = lista(
        this, c, QStringLiteral("cdsCandidatoTurma"),
        QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE c.EmpresaID = :EmpresaID "
                       "AND EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = "
                       "c.ColaboradorID AND a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL) AND "
                       "NOT EXISTS (SELECT 1 FROM TreinamentoTurmaColaborador m WHERE m.ColaboradorID = "
                       "c.ColaboradorID AND m.TreinamentoTurmaID = :TreinamentoTurmaID) ORDER BY c.Nome COLLATE PTBR, "
                       "c.ColaboradorID"));
    cdsCandidatoTurma->setReadOnly(true);
}

// Callers count on this not returning: data::recusa ends in data::Abort after telling aoRecusar,
// so the code below a refusal runs only when the check has passed.
void TdmGestaoTreinamento::recusa(const QString& texto, const QString& campo, const QString& titulo) {
    data::recusa(aoRecusar, {texto, campo, titulo, false});
}

QDateTime TdmGestaoTreinamento::agora() const { return data::dataHoraServidor(*sessao_.conexao); }

// Both hashes are emptied first because GROUP BY returns no row for a training with nothing to
// count: one that lost its last participant would otherwise keep the old number.
void TdmGestaoTreinamento::carregaContagens() {
    participantes_.clear();
    arquivos_.clear();
    auto conta = [&](const QString& sql, QHash<int, int>& h) {
        SqlQuery q(sessao_.conexao, sql);
        q.bind(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
        q.open();
        for (; !q.eof(); q.next()) h.insert(q.value(0).toInt(), q.value(1).toInt());
    };
    conta(QStringLiteral("SELECT tc.TreinamentoID, COUNT(*) FROM TreinamentoColaborador tc JOIN Treinamento t ON "
                         "t.TreinamentoID = tc.TreinamentoID WHERE t.EmpresaID = :EmpresaID GROUP BY tc.TreinamentoID"),
          participantes_);
    conta(QStringLiteral("SELECT TreinamentoID, COUNT(*) FROM Arquivos WHERE EmpresaID = :EmpresaID GROUP BY TreinamentoID"),
          arquivos_);
}

void TdmGestaoTreinamento::abre() {
    // The counts come before the datasets, since calcTotalParticipantes and calcArquivos are
    // computed from them as the trainings are read.
    carregaContagens();
    for (ClientDataSet* ds : {cdsEmail, cdsParticipante, cdsData, cdsTreinamento, cdsTurma, cdsTurmaColaborador, cdsEquipe})
        AbreDataSetEmpresa(ds, sessao_.EmpresaID);
    for (const char* f : {"Nome", "TemCurso", "ColaboradorID"}) cdsParticipante->fieldByName(QString::fromLatin1(f)).readOnly = true;
    // The renewal date belongs to ColaboradorCursos, so it is left out of the update of
    // TreinamentoColaborador. It stays in the dataset until salvaParticipantes inserts it.
    cdsParticipante->fieldByName(QStringLiteral("DataRenovacao")).inUpdate = false;
    cdsParticipante->fieldByName(QStringLiteral("DataRenovacao")).displayFormat = QStringLiteral("dd/mm/yyyy");
    filtraDetalhes();
}

void TdmGestaoTreinamento::recarregaTreinamentos() {
    const int atual = TreinamentoID();
    carregaContagens();
    cdsTreinamento->refresh();
    // The refresh may leave another row current, so the training is located again by key. The
    // details are filtered last, for whichever training ends up current.
    if (atual > 0) cdsTreinamento->locate(QStringLiteral("TreinamentoID"), atual);
    filtraDetalhes();
}

// Returns 0 when the list is closed or empty, including when the filter hides all rows. The detail
// filters turn that 0 into -1.
int TdmGestaoTreinamento::TreinamentoID() const {
    if (!cdsTreinamento->active() || cdsTreinamento->isEmpty()) return 0;
    return cdsTreinamento->fieldByName(QStringLiteral("TreinamentoID")).asInteger();
}

// Uses the stored value: a tick in Concluido that has not been posted yet does not lock the
// training's details.
bool TdmGestaoTreinamento::concluido() const {
    return cdsTreinamento->active() && !cdsTreinamento->isEmpty() &&
           cdsTreinamento->fieldByName(QStringLiteral("Concluido")).oldValue().toBool();
}

// A participant's row may be edited while it has no course row and the training is open. linha
// counts from 0; a row out of range, or a dataset without the TemCurso field, answers false.
bool TdmGestaoTreinamento::participanteEditavel(int linha) const {
    const data::Field* tem = cdsParticipante->findField(QStringLiteral("TemCurso"));
    if (!tem || linha < 0 || linha >= cdsParticipante->recordCount()) return false;
    return cdsParticipante->valueAt(linha, tem->index()).toInt() <= 0 && !concluido();
}

// No current training counts as one without validity, which makes salvaParticipantes return 0 at
// once.
bool TdmGestaoTreinamento::semValidade() const {
    return !cdsTreinamento->active() || cdsTreinamento->isEmpty() ||
           evaluation::SemValidade(cdsTreinamento->fieldByName(QStringLiteral("Validade")).value());
}

void TdmGestaoTreinamento::filtraLista(int exibir, const QString& texto) {
    const QString t = texto.trimmed();
    // Text and choice must both match. The lambda copies exibir and the trimmed text, as it goes
    // on being called after this method has returned.
    cdsTreinamento->setFilterPredicate([exibir, t](ClientDataSet& ds) {
        if (!t.isEmpty() && !data::contemTexto(ds[QStringLiteral("Titulo")].asString(), t)) return false;
        const bool sem = evaluation::SemValidade(ds[QStringLiteral("Validade")].value());
        switch (exibir) {
        // Open trainings that have a validity are left out here and appear under ComValidade. A
        // concluded one with validity matches both JaConcluido and ComValidade.
        case Abertos: return !ds[QStringLiteral("Concluido")].asBoolean() && sem;
        case JaConcluido: return ds[QStringLiteral("Concluido")].asBoolean();
        case ComValidade: return !sem;
        default: return true;
        }
    });
    cdsTreinamento->setFiltered(true);
    // The new filter may change which training is current, so the details have to follow.
    filtraDetalhes();
}

void TdmGestaoTreinamento::filtraDetalhes() {
    const int id = TreinamentoID();
    // With key 7 the filter is "TreinamentoID=7"; without a training it is "TreinamentoID=-1",
    // which leaves the details empty instead of showing the whole company's rows.
    const QString f = QStringLiteral("TreinamentoID=%1").arg(id > 0 ? id : -1);
    for (ClientDataSet* ds : {cdsData, cdsParticipante, cdsEmail}) {
        if (!ds->active()) continue;
        ds->setFilter(f);
        ds->setFiltered(true);
    }
    // Classes combine the training with the open or concluded choice, so they go through their own
    // predicate with the choice last made.
    filtraTurmas(filtroTurma_);
}

evaluation::TotaisDias TdmGestaoTreinamento::totais() const {
    // Read in place: a day being typed stays where it is.
    QList<evaluation::DiaTreinamento> dias;
    if (cdsData->active()) {
        const int ini = cdsData->fieldByName(QStringLiteral("Inicio")).index();
        const int fim = cdsData->fieldByName(QStringLiteral("Termino")).index();
        const int pausa = cdsData->fieldByName(QStringLiteral("Intervalo")).index();
        // valueAt returns the raw value of a row, which is converted to a time before SomaDias can
        // use it.
        auto hora = [this](int linha, int campo) {
            return data::coerceToFieldType(cdsData->valueAt(linha, campo), FieldType::Time).toTime();
        };
        // Goes over the rows the filter lets through, so the totals are those of the current
        // training once filtraDetalhes has run.
        for (int r = 0; r < cdsData->recordCount(); ++r) dias.append({hora(r, ini), hora(r, fim), hora(r, pausa)});
    }
    return evaluation::SomaDias(dias);
}

void TdmGestaoTreinamento::defineValidade(const QString& quantidade, const QString& tipo) {
    bool ok = false;
    // Empty text and "abc" fail the conversion and are refused just like 0; " 12 " is trimmed and
    // gives 12.
    const int n = quantidade.trimmed().toInt(&ok);
    if (!ok || n < 1) recusa(s("A validade não pode ser \"0\"."), QStringLiteral("Validade"), QStringLiteral("Aviso"));
    if (concluido()) recusa(kConcluido);
    // Both refusals come before this edit, so a refused validity leaves the row untouched. The
    // post below still runs the title rule of beforePost.
    cdsTreinamento->edit();
    cdsTreinamento->fieldByName(QStringLiteral("TipoValidade")).setValue(tipo);
    cdsTreinamento->fieldByName(QStringLiteral("Validade")).setValue(n);
    cdsTreinamento->post();
    aplica(cdsTreinamento);
}

void TdmGestaoTreinamento::verificaEditavel() {
    if (concluido()) recusa(kConcluido);
}

void TdmGestaoTreinamento::carregaCandidatos(int modo, int EquipeID) {
    // Active employees only: candidates and dismissed persons are never enrolled.
    const QString ativo = QStringLiteral(
        "EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = c.ColaboradorID AND "
        "a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL)");
    const QString inscrito = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM TreinamentoColaborador tc WHERE tc.ColaboradorID = c.ColaboradorID AND "
        "tc.TreinamentoID = :TreinamentoID)");
    // Closed before the command text changes, because the two modes use different queries.
    cdsCandidato->close();
    if (modo == DeUmaEquipe)
        cdsCandidato->setCommandText(
            QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE c.EmpresaID = "
                           ":EmpresaID AND EXISTS (SELECT 1 FROM EquipeMembro m WHERE m.ColaboradorID = "
                           "c.ColaboradorID AND m.EquipeID = :EquipeID) AND %1 AND %2 ORDER BY c.Nome COLLATE PTBR, "
                           "c.ColaboradorID")
                .arg(ativo, inscrito));
    else
        cdsCandidato->setCommandText(QStringLiteral("SELECT c.ColaboradorID, c.Nome FROM Colaborador c WHERE c.EmpresaID = "
                                                    ":EmpresaID AND %1 AND %2 ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID")
                                         .arg(ativo, inscrito));
    cdsCandidato->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsCandidato->setParam(QStringLiteral("TreinamentoID"), TreinamentoID());
    // :EquipeID exists in the team query alone, so it is set in that mode only.
    if (modo == DeUmaEquipe) cdsCandidato->setParam(QStringLiteral("EquipeID"), EquipeID);
    cdsCandidato->open();
}

// Adds one enrolment and reports a database error as false, so a caller enrolling several people
// can go on with the next. A concluded training still aborts. The participant list is not read
// again here; recarregaParticipantes does that.
bool TdmGestaoTreinamento::inscreve(int ColaboradorID) {
    verificaEditavel();
    try {
        sessao_.conexao->execute(QStringLiteral("INSERT INTO TreinamentoColaborador (TreinamentoID, ColaboradorID) VALUES "
                                                "(:TreinamentoID, :ColaboradorID)"),
                                 {{QStringLiteral("TreinamentoID"), TreinamentoID()},
                                  {QStringLiteral("ColaboradorID"), ColaboradorID}});
    } catch (const data::DatabaseError&) {
        return false;
    }
    return true;
}

// Removes one participant, or the whole training's participants when ColaboradorID is 0 or less.
// For a training with validity their course rows go too; without validity those rows are kept. The
// list has to be reloaded by the caller.
void TdmGestaoTreinamento::removeParticipante(int ColaboradorID) {
    verificaEditavel();
    const bool comCursos = !semValidade();
    QVariantMap p{{QStringLiteral("TreinamentoID"), TreinamentoID()}};
    QString colab;
    if (ColaboradorID > 0) {
        p.insert(QStringLiteral("ColaboradorID"), ColaboradorID);
        // The same condition is added to both deletes, and its parameter is in the map only when
        // the condition is.
        colab = QStringLiteral(" AND ColaboradorID = :ColaboradorID");
    }
    // One commit covers both deletes, so an enrolment is not removed while its course row stays.
    data::Transaction t(*sessao_.conexao);
    sessao_.conexao->execute(QStringLiteral("DELETE FROM TreinamentoColaborador WHERE TreinamentoID = :TreinamentoID") + colab, p);
    if (comCursos)
        sessao_.conexao->execute(QStringLiteral("DELETE FROM ColaboradorCursos WHERE TreinamentoID = :TreinamentoID") + colab, p);
    t.commit();
}

// Reads the participants again in four steps: collects the typed dates by enrolment key, drops the
// local changes, refreshes, and writes the dates back into the rows that still lack a course.
void TdmGestaoTreinamento::recarregaParticipantes() {
    ClientDataSet* p = cdsParticipante;
    // The renewal dates typed for participants without a course row live only
    // here until the participants are saved: they are kept across the re-read.
    GravaSeEditando(p);
    QHash<int, QDate> digitadas;
    p->disableControls();
    try {
        // With the filter off the loop also sees other trainings' participants, whose typed dates
        // would be lost in the refresh as well.
        p->setFiltered(false);
        const int iChave = p->fieldByName(QStringLiteral("TreinamentoColaboradorID")).index();
        const int iData = p->fieldByName(QStringLiteral("DataRenovacao")).index();
        const int iTem = p->fieldByName(QStringLiteral("TemCurso")).index();
        for (int r = 0; r < p->recordCount(); ++r) {
            const QDate d = data::coerceToFieldType(p->valueAt(r, iData), FieldType::Date).toDate();
            // Dates of rows with a course are skipped: they come from the database and the refresh
            // brings them again.
            if (p->valueAt(r, iTem).toInt() == 0 && d.isValid()) digitadas.insert(p->valueAt(r, iChave).toInt(), d);
        }
        p->cancelUpdates();
        p->refresh();
        if (!digitadas.isEmpty()) {
            // Written back as typed (the rule against editing a concluded
            // training's rows is the user's, not this restore's).
            const data::Suspensao regra(p->beforeEdit);
            for (p->first(); !p->eof(); p->next()) {
                const auto it = digitadas.constFind(p->fieldByName(QStringLiteral("TreinamentoColaboradorID")).asInteger());
                // A row whose course was created in the meantime, as salvaParticipantes does just
                // before calling this, keeps the date read from the database.
                if (it == digitadas.cend() || p->fieldByName(QStringLiteral("TemCurso")).asInteger() > 0) continue;
                p->edit();
                p->fieldByName(QStringLiteral("DataRenovacao")).setValue(it.value());
                p->post();
            }
        }
    } catch (...) {
        // The filter was switched off and the controls disabled above, so both are restored before
        // the error goes on.
        filtraDetalhes();
        p->enableControls();
        throw;
    }
    filtraDetalhes();
    p->enableControls();
}

// Creates the missing course rows of the current training's participants from the typed dates and
// returns how many were inserted. Dates are checked for the whole list before anything is written,
// so one missing date stops the save with nothing inserted.
int TdmGestaoTreinamento::salvaParticipantes() {
    if (semValidade() || !cdsParticipante->active()) return 0;
    // A date still being typed is posted first, or the loop below would move off a row in edit.
    GravaSeEditando(cdsParticipante);
    struct Novo {
        int ColaboradorID;
        QDate Data;
    };
    QList<Novo> novos;
    const quint64 atual = cdsParticipante->bookmark();
    for (cdsParticipante->first(); !cdsParticipante->eof(); cdsParticipante->next()) {
        const QDate d = cdsParticipante->fieldByName(QStringLiteral("DataRenovacao")).asDate();
        const bool tem = cdsParticipante->fieldByName(QStringLiteral("TemCurso")).asInteger() > 0;
        // The refusal leaves the cursor on the participant without a date, as the bookmark is
        // restored only after the loop.
        if (!tem && !d.isValid()) {
            recusa(s("Necessário informar a data da Ultima renovação do colaborador."), QStringLiteral("DataRenovacao"),
                   QStringLiteral("Aviso"));
        }
        if (!tem) novos.append({cdsParticipante->fieldByName(QStringLiteral("ColaboradorID")).asInteger(), d});
    }
    cdsParticipante->gotoBookmark(atual);
    if (novos.isEmpty()) return 0;
    const QString titulo = evaluation::TituloCurso(QString(), cdsTreinamento->fieldByName(QStringLiteral("Titulo")).asString(), false);
    const QDateTime momento = agora();
    // Sums the rows really inserted: NOT EXISTS skips an employee who already has a course row, so
    // with 3 new participants, one of them enrolled twice, the result is 2.
    int escritos = 0;
    {
        data::Transaction t(*sessao_.conexao);
        for (const Novo& n : novos)
            escritos += int(sessao_.conexao->execute(
                QStringLiteral("INSERT INTO ColaboradorCursos (ColaboradorID, Situacao, Titulo, TreinamentoID, DataRenovacao, "
                               "AtualizadoEm) SELECT :ColaboradorID, :Situacao, :Titulo, :TreinamentoID, :DataRenovacao, :Agora "
                               "WHERE NOT EXISTS (SELECT 1 FROM ColaboradorCursos WHERE ColaboradorID = :ColaboradorID AND "
                               "TreinamentoID = :TreinamentoID)"),
                {{QStringLiteral("ColaboradorID"), n.ColaboradorID},
                 {QStringLiteral("Situacao"), s("Concluído")},
                 {QStringLiteral("Titulo"), titulo},
                 {QStringLiteral("TreinamentoID"), TreinamentoID()},
                 {QStringLiteral("DataRenovacao"), n.Data},
                 {QStringLiteral("Agora"), momento}}));
        t.commit();
    }
    // The reload moves the cursor, so the current enrolment's key is kept and located again.
    const int id = cdsParticipante->fieldByName(QStringLiteral("TreinamentoColaboradorID")).asInteger();
    recarregaParticipantes();
    cdsParticipante->locate(QStringLiteral("TreinamentoColaboradorID"), id);
    return escritos;
}

// Marks the current training as concluded and, with vincular, first gives its participants a
// course row. Both writes share one transaction, and the lists are read again after the commit.
void TdmGestaoTreinamento::concluiTreinamento(bool vincular) {
    const int id = TreinamentoID();
    const QDateTime momento = agora();
    data::SqlConnection& c = *sessao_.conexao;
    {
        data::Transaction t(c);
        if (vincular) {
            // totais sums the filtered days, so the filter is set again to be sure they belong to
            // this training.
            filtraDetalhes();
            // CargaHoraria gives whole hours: sums of 6 hours and 90 minutes are stored as 7.
            const double carga = totais().CargaHoraria();
            const QString titulo = evaluation::TituloCurso(cdsTreinamento->fieldByName(QStringLiteral("Codigo")).asString(),
                                                           cdsTreinamento->fieldByName(QStringLiteral("Titulo")).asString(), true);
            // NOT EXISTS leaves existing course rows alone, and the MIN condition takes one
            // enrolment per employee: of enrolments 12 and 15 of the same person, only 12 produces
            // a row. No renewal date is written.
            c.execute(QStringLiteral("INSERT INTO ColaboradorCursos (ColaboradorID, CargaHoraria, Situacao, Titulo, TreinamentoID, "
                                     "AtualizadoEm) SELECT tc.ColaboradorID, :Carga, :Situacao, :Titulo, tc.TreinamentoID, :Agora "
                                     "FROM TreinamentoColaborador tc WHERE tc.TreinamentoID = :TreinamentoID AND NOT EXISTS "
                                     "(SELECT 1 FROM ColaboradorCursos cc WHERE cc.ColaboradorID = tc.ColaboradorID AND "
                                     "cc.TreinamentoID = tc.TreinamentoID) AND tc.TreinamentoColaboradorID = (SELECT "
                                     "MIN(t2.TreinamentoColaboradorID) FROM TreinamentoColaborador t2 WHERE t2.TreinamentoID = "
                                     "tc.TreinamentoID AND t2.ColaboradorID = tc.ColaboradorID)"),
                      {{QStringLiteral("Carga"), carga},
                       {QStringLiteral("Situacao"), s("Concluído")},
                       {QStringLiteral("Titulo"), titulo},
                       {QStringLiteral("Agora"), momento},
                       {QStringLiteral("TreinamentoID"), id}});
        }
        // Written in SQL and not through cdsTreinamento, so the beforePost rules do not run and
        // the list shows the change after the reload below.
        c.execute(QStringLiteral("UPDATE Treinamento SET Concluido = :Concluido WHERE TreinamentoID = :TreinamentoID"),
                  {{QStringLiteral("Concluido"), true}, {QStringLiteral("TreinamentoID"), id}});
        t.commit();
    }
    recarregaTreinamentos();
}

// Checks files, then employees' courses, then career plans; the first one found aborts with its
// message. Returning normally means the training may be deleted, which is left to the caller.
void TdmGestaoTreinamento::verificaExclusao() {
    const QVariantMap p{{QStringLiteral("ID"), TreinamentoID()}};
    data::SqlConnection& c = *sessao_.conexao;
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Arquivos WHERE TreinamentoID = :ID"), p).toInt() > 0)
        recusa(s("Não é Possivel excluír o Treinamento, pois o mesmo possui arquivos vinculados"), QString(),
               QStringLiteral("Aviso"));
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM ColaboradorCursos WHERE TreinamentoID = :ID"), p).toInt() > 0)
        recusa(s("Não é Possivel excluír o Treinamento, pois o mesmo está registrado nos cursos e formação de colaboradores"),
               QString(), QStringLiteral("Aviso"));
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM TituloPlanoCarreiraTreinamento WHERE TreinamentoID = :ID"), p).toInt() > 0)
        recusa(s("Não é Possivel excluír o Treinamento, pois o mesmo é exigido em planos de carreira"), QString(),
               QStringLiteral("Aviso"));
}

// The refresh brings new recipient counts, and the filter is then applied again for the current
// training.
void TdmGestaoTreinamento::recarregaNotificacoes() {
    cdsEmail->refresh();
    filtraDetalhes();
}

int TdmGestaoTreinamento::duplicaNotificacao(int TreinamentoEmailID) {
    data::SqlConnection& c = *sessao_.conexao;
    data::Transaction t(c);
    // Copies the notice with Enviado set to false, so the duplicate starts as not sent whatever
    // the state of the original.
    SqlQuery q(&c, QStringLiteral("INSERT INTO TreinamentoEmail (TreinamentoID, Data, Hora, CC, CCO, Assunto, Mensagem, Descricao, "
                                  "Enviado) SELECT TreinamentoID, Data, Hora, CC, CCO, Assunto, Mensagem, Descricao, :Enviado "
                                  "FROM TreinamentoEmail WHERE TreinamentoEmailID = :ID"));
    q.bind(QStringLiteral("Enviado"), false).bind(QStringLiteral("ID"), TreinamentoEmailID);
    q.exec();
    const int novo = int(q.lastInsertId());
    // With no source row the INSERT ... SELECT adds nothing and no new key is expected; throwing
    // here skips the copy of the recipients and the commit.
    if (novo < 1) throw data::DatabaseError(s("Notificação não encontrada."));
    c.execute(QStringLiteral("INSERT INTO TreinamentoEmailColaborador (TreinamentoEmailID, ColaboradorID) SELECT :Novo, "
                             "ColaboradorID FROM TreinamentoEmailColaborador WHERE TreinamentoEmailID = :ID"),
              {{QStringLiteral("Novo"), novo}, {QStringLiteral("ID"), TreinamentoEmailID}});
    t.commit();
    recarregaNotificacoes();
    return novo;
}

void TdmGestaoTreinamento::excluiNotificacao(int TreinamentoEmailID) {
    // The recipients go with the notice (foreign key on delete cascade).
    sessao_.conexao->execute(QStringLiteral("DELETE FROM TreinamentoEmail WHERE TreinamentoEmailID = :ID"),
                             {{QStringLiteral("ID"), TreinamentoEmailID}});
    recarregaNotificacoes();
}

// Keeps the choice in filtroTurma_, even while the classes are closed, so that filtraDetalhes can
// apply it again when the training changes.
void TdmGestaoTreinamento::filtraTurmas(int filtro) {
    filtroTurma_ = filtro;
    if (!cdsTurma->active()) return;
    const int id = TreinamentoID();
    // The training's key is copied into the predicate, so a change of training has no effect until
    // this method runs again.
    cdsTurma->setFilterPredicate([id, filtro](ClientDataSet& ds) {
        if (ds[QStringLiteral("TreinamentoID")].asInteger() != (id > 0 ? id : -1)) return false;
        const bool concluida = ds[QStringLiteral("Concluido")].asBoolean();
        if (filtro == TurmasAbertas) return !concluida;
        if (filtro == TurmasConcluidas) return concluida;
        return true;
    });
    cdsTurma->setFiltered(true);
    // Filtering may change the current class, and the members and candidates depend on it.
    recarregaMembros();
}

int TdmGestaoTreinamento::TreinamentoTurmaID() const {
    if (!cdsTurma->active() || cdsTurma->isEmpty()) return 0;
    return cdsTurma->fieldByName(QStringLiteral("TreinamentoTurmaID")).asInteger();
}

// Reads the value as it stands in the row, unlike concluido, which reads the stored one.
bool TdmGestaoTreinamento::turmaConcluida() const {
    return cdsTurma->active() && !cdsTurma->isEmpty() && cdsTurma->fieldByName(QStringLiteral("Concluido")).asBoolean();
}

// Counts in the database and not in cdsTurmaColaborador, so it works for a class other than the
// current one.
int TdmGestaoTreinamento::membrosTurma(int id) {
    return sessao_.conexao
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM TreinamentoTurmaColaborador WHERE TreinamentoTurmaID = :ID"),
                 {{QStringLiteral("ID"), id}})
        .toInt();
}

// Has to run whenever the current class changes: it filters the members already loaded and queries
// the candidates again, as those exclude the members of this class.
void TdmGestaoTreinamento::recarregaMembros() {
    if (!cdsTurmaColaborador->active()) return;
    const int turma = TreinamentoTurmaID();
    cdsTurmaColaborador->setFilter(QStringLiteral("TreinamentoTurmaID=%1").arg(turma > 0 ? turma : -1));
    cdsTurmaColaborador->setFiltered(true);
    cdsCandidatoTurma->close();
    cdsCandidatoTurma->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    // With -1 nobody is excluded, so the candidates are all active employees while the member list
    // is empty; adicionaMembro then aborts for lack of a class.
    cdsCandidatoTurma->setParam(QStringLiteral("TreinamentoTurmaID"), turma > 0 ? turma : -1);
    cdsCandidatoTurma->open();
}

void TdmGestaoTreinamento::adicionaMembro(int ColaboradorID) {
    const int turma = TreinamentoTurmaID();
    // Ends without a message when there is no class or it is concluded.
    if (turma < 1 || turmaConcluida()) throw data::Abort();
    sessao_.conexao->execute(QStringLiteral("INSERT INTO TreinamentoTurmaColaborador (TreinamentoTurmaID, ColaboradorID) "
                                            "VALUES (:Turma, :ColaboradorID)"),
                             {{QStringLiteral("Turma"), turma}, {QStringLiteral("ColaboradorID"), ColaboradorID}});
    // The members are refreshed before recarregaMembros, which only filters them; it also reopens
    // the candidates, where the new member no longer appears.
    cdsTurmaColaborador->refresh();
    recarregaMembros();
}

void TdmGestaoTreinamento::removeMembro(int ColaboradorID) {
    const int turma = TreinamentoTurmaID();
    if (turma < 1 || turmaConcluida()) throw data::Abort();
    sessao_.conexao->execute(QStringLiteral("DELETE FROM TreinamentoTurmaColaborador WHERE TreinamentoTurmaID = :Turma AND "
                                            "ColaboradorID = :ColaboradorID"),
                             {{QStringLiteral("Turma"), turma}, {QStringLiteral("ColaboradorID"), ColaboradorID}});
    cdsTurmaColaborador->refresh();
    // Puts the removed employee back among the candidates, if still active.
    recarregaMembros();
}

// Concludes the current class on the given day, stored with time 00:00. An invalid date changes
// nothing.
void TdmGestaoTreinamento::concluiTurma(const QDate& data) {
    if (!data.isValid()) return;
    const int turma = TreinamentoTurmaID();
    cdsTurma->edit();
    cdsTurma->fieldByName(QStringLiteral("Concluido")).setValue(true);
    cdsTurma->fieldByName(QStringLiteral("DataConclusao")).setValue(QDateTime(data, QTime(0, 0)));
    try {
        cdsTurma->post();
    } catch (...) {
        // A refused post leaves the row in edit; cancelling drops the tick and the date, so the
        // class does not look concluded.
        if (cdsTurma->isEditing()) cdsTurma->cancel();
        throw;
    }
    aplica(cdsTurma);
    // Applied again because the class has changed group: under TurmasAbertas it now leaves the
    // list, and the locate below finds no row.
    filtraTurmas(filtroTurma_);
    cdsTurma->locate(QStringLiteral("TreinamentoTurmaID"), turma);
}

// Sends posted changes to the database; a refused one aborts, which keeps concluiTurma from going
// on to filter the list.
void TdmGestaoTreinamento::aplica(ClientDataSet* ds) { ds->applyUpdatesOrAbort(-1); }

} // namespace talvane
