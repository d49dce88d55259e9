/*
 * Keeps the data behind the collective vacation windows in two independent classes.
 * TdmFeriasColetivas reads saved records, with the people of one record loaded on request by its
 * key. TdmFeriasColetivasAdd works on a list in memory: carrega fills and marks it, alternaSelecao
 * flips one mark, and participantes collects the marked rows. Its fields are locked against typing
 * by protegeCampos, so code that writes a locked field has to lift the lock first and put it back
 * afterwards.
 */
#include "leave/ferias/udmFeriasColetivas.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "leave/conjuntos.h"
#include "leave/consultasCadastros.h"

namespace talvane {

using data::ClientDataSet;
using data::FieldType;

// ---- the list --------------------------------------------------------------------------

TdmFeriasColetivas::TdmFeriasColetivas(Sessao& sessao, QObject* parent) : QObject(parent) {
    // Nothing is opened in this constructor. cdsFC gets its company here and waits for an open,
    // while cdsFCColaborador receives its key only in abreColaboradores.
    setObjectName(QStringLiteral("dmFeriasColetivas"));
    cdsFC = leave::conjunto(this, sessao, QStringLiteral("cdsFC"), leave::consultas::feriasColetivas(leave::dialeto(sessao)));
    cdsFC->setParam(QStringLiteral("EmpresaID"), sessao.EmpresaID);
    cdsFC->setReadOnly(true);
    cdsFCColaborador = leave::conjunto(this, sessao, QStringLiteral("cdsFCColaborador"),
                                       leave::consultas::colaboradoresDaFeriasColetiva());
    cdsFCColaborador->setReadOnly(true);
}

// The close comes first so that the open reads again with the new key, even when the same record
// is asked for twice.
void TdmFeriasColetivas::abreColaboradores(int ColaboradorFeriasColetivaID) {
    cdsFCColaborador->close();
    cdsFCColaborador->setParam(QStringLiteral("ColaboradorFeriasColetivaID"), ColaboradorFeriasColetivaID);
    cdsFCColaborador->open();
}

void TdmFeriasColetivas::reabre() {
    // Both facts are taken before the close below, which would lose them.
    const bool comColaboradores = cdsFCColaborador->active();
    // 0 means there is no row to go back to, because the list was closed or empty; the locate
    // below is then skipped.
    const int atual = cdsFC->active() && !cdsFC->isEmpty()
                          ? cdsFC->fieldByName(QStringLiteral("ColaboradorFeriasColetivaID")).asInteger()
                          : 0;
    cdsFC->close();
    cdsFC->open();
    if (atual > 0) cdsFC->locate(QStringLiteral("ColaboradorFeriasColetivaID"), atual);
    // The key is taken from the row the list now stands on, not from atual: if the old record is
    // gone, the people shown still belong to the current row.
    if (comColaboradores && !cdsFC->isEmpty())
        abreColaboradores(cdsFC->fieldByName(QStringLiteral("ColaboradorFeriasColetivaID")).asInteger());
}

// ---- a new one -------------------------------------------------------------------------

TdmFeriasColetivasAdd::TdmFeriasColetivasAdd(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmFeriasColetivasAdd"));
    // This dataset has no query behind it: its columns are declared here and its rows come from
    // carrega.
    cdsColaborador = new ClientDataSet(this, QStringLiteral("cdsColaborador"));
    cdsColaborador->addField(QStringLiteral("ColaboradorID"), FieldType::Integer)->visible = false;
    cdsColaborador->addField(QStringLiteral("icalcSelecionado"), FieldType::Boolean)->displayLabel = QStringLiteral("Selecionado");
    cdsColaborador->addField(QStringLiteral("Nome"), FieldType::String, 100);
    cdsColaborador->addField(QStringLiteral("Idade"), FieldType::Integer);
    cdsColaborador->addField(QStringLiteral("DataAdmissao"), FieldType::Date)->displayLabel = QStringLiteral("Dt. Admissão");
    cdsColaborador->addField(QStringLiteral("DataInicioFerias"), FieldType::Date)->displayLabel =
        QStringLiteral("Dt. Inicio Contagem Férias");
    cdsColaborador->addField(QStringLiteral("AnosDeEmpresa"), FieldType::Integer)->displayLabel = QStringLiteral("Anos de Empresa");
    cdsColaborador->addField(QStringLiteral("icalcNovaContagemFerias"), FieldType::String, 60)->displayLabel =
        QStringLiteral("Observação");
    data::Field* nova = cdsColaborador->addField(QStringLiteral("icalcDataContagemFeriasNova"), FieldType::Date);
    nova->displayLabel = QStringLiteral("Nova Dt. Inicio Contagem Férias");
    nova->displayFormat = QStringLiteral("dd/mm/yyyy");
    data::Field* valor = cdsColaborador->addField(QStringLiteral("icalcValor"), FieldType::Float);
    valor->displayLabel = QStringLiteral("Valor Pagamento");
    valor->displayFormat = QStringLiteral("R$ ###,##0.00");
    cdsColaborador->createDataSet();
    // Runs after the columns are declared, because it sets the flag field by field on those that
    // exist.
    protegeCampos(true);

    cdsEquipe = leave::conjunto(this, sessao_, QStringLiteral("cdsEquipe"), leave::consultas::equipesComMembros());
    cdsEquipe->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsEquipe->open();
}

// Rebuilds the candidate list in one pass: unlock, append and post a row per candidate, lock
// again. The age and the years of service are worked out against hoje, not the clock.
void TdmFeriasColetivasAdd::carrega(const QDate& hoje, int equipe) {
    const std::vector<leave::CandidatoColetiva> candidatos =
        leave::candidatosColetiva(sessao_, sessao_.EmpresaID, equipe);

    // Holds bound views still while rows are appended; enableControls at the end is its pair.
    cdsColaborador->disableControls();
    cdsColaborador->createDataSet();
    // Lifted for the whole loop, since nearly every column written below is read-only to the user.
    protegeCampos(false);
    for (const leave::CandidatoColetiva& k : candidatos) {
        const QDate admissao = k.DataAdmissao;
        const QVariant idade = leave::idadeColetivas(k.DataNascimento, hoje);
        // Calendar years crossed since the admission: admitted in December,
        // one year in January.
        const int anos = admissao.isValid() ? hoje.year() - admissao.year() : 0;
        // The same test guards alternaSelecao, so a row left unmarked here for its age cannot be
        // marked later.
        const bool seleciona = leave::idadeSelecionavel(idade);
        cdsColaborador->append();
        auto set = [&](const char* campo, const QVariant& v) { cdsColaborador->fieldByName(QString::fromLatin1(campo)).setValue(v); };
        set("ColaboradorID", k.ColaboradorID);
        set("Nome", k.Nome);
        set("Idade", idade);
        set("DataAdmissao", admissao);
        set("DataInicioFerias", k.DataInicioFerias.isValid() ? QVariant(k.DataInicioFerias) : QVariant());
        set("AnosDeEmpresa", anos);
        set("icalcSelecionado", seleciona);
        // Other rows keep the note and the amount empty. With hoje in December 2024, an admission
        // in March 2024 gives 0 years and asks for a new counting start, while one in December
        // 2023 gives 1 and shows "-". An invalid admission date also counts as 0.
        if (seleciona) {
            set("icalcNovaContagemFerias", anos <= 0 ? QStringLiteral("Inserir nova Data de Inicio de Férias") : QStringLiteral("-"));
            set("icalcValor", 0.0);
        }
        cdsColaborador->post();
    }
    // Makes the loaded rows the starting state instead of leaving them as pending insertions.
    cdsColaborador->mergeChangeLog();
    protegeCampos(true);
    cdsColaborador->first();
    cdsColaborador->enableControls();
}

// With protege false every field becomes writable; with true, all but the two typed ones are
// locked.
void TdmFeriasColetivasAdd::protegeCampos(bool protege) {
    // Only the new counting start and the amount are typed in the grid.
    for (int i = 0; i < cdsColaborador->fieldCount(); ++i) {
        data::Field* f = cdsColaborador->field(i);
        f->readOnly = protege && f->fieldName() != QStringLiteral("icalcDataContagemFeriasNova") &&
                      f->fieldName() != QStringLiteral("icalcValor");
    }
}

// Flips only the mark. The note and the amount stay as they are, so a person unmarked and marked
// again keeps what was typed.
std::optional<data::Recusa> TdmFeriasColetivasAdd::alternaSelecao() {
    if (cdsColaborador->isEmpty()) return std::nullopt;
    // Settles an edit still open in the row, such as an amount being typed, before the mark is
    // changed.
    cdsColaborador->checkBrowseMode();
    if (!leave::idadeSelecionavel(cdsColaborador->fieldValue(QStringLiteral("Idade"))))
        return data::Recusa{QStringLiteral("Impossível selecionar colaboradores menores de 18 anos ou maiores que 50 anos."),
                            QString(), QStringLiteral("Atenção")};
    data::Field& f = cdsColaborador->fieldByName(QStringLiteral("icalcSelecionado"));
    // The mark is locked in the grid, so it is opened just for this write and locked again after
    // the post.
    f.readOnly = false;
    cdsColaborador->edit();
    f.setAsBoolean(!f.asBoolean());
    cdsColaborador->post();
    f.readOnly = true;
    return std::nullopt;
}

// Walks the dataset itself, so the current row moves during the loop and the bookmark brings it
// back.
std::vector<leave::ParticipanteColetiva> TdmFeriasColetivasAdd::participantes() {
    std::vector<leave::ParticipanteColetiva> lista;
    const quint64 atual = cdsColaborador->bookmark();
    for (cdsColaborador->first(); !cdsColaborador->eof(); cdsColaborador->next()) {
        if (!cdsColaborador->fieldByName(QStringLiteral("icalcSelecionado")).asBoolean()) continue;
        leave::ParticipanteColetiva e;
        e.ColaboradorID = cdsColaborador->fieldByName(QStringLiteral("ColaboradorID")).asInteger();
        e.Nome = cdsColaborador->fieldByName(QStringLiteral("Nome")).asString();
        e.DataInicioFerias = cdsColaborador->fieldByName(QStringLiteral("DataInicioFerias")).asDate();
        e.AnosDeEmpresa = cdsColaborador->fieldByName(QStringLiteral("AnosDeEmpresa")).asInteger();
        e.NovaContagem = cdsColaborador->fieldByName(QStringLiteral("icalcDataContagemFeriasNova")).asDate();
        e.Valor = cdsColaborador->fieldByName(QStringLiteral("icalcValor")).asFloat();
        lista.push_back(e);
    }
    cdsColaborador->gotoBookmark(atual);
    return lista;
}

} // namespace talvane
