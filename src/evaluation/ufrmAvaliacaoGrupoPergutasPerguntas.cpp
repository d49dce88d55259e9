/*
 * Edits one evaluation question, or creates one in a given group, with its answer type, answer
 * format, minimum expected score and two options. The constructor fills the format list, loads the
 * question or sets defaults, and only then connects the handlers. From there a change of type can
 * clear the format, a change of format reloads the possible minimums, and the enabled state of the
 * controls is recomputed from the type and the acceptance box. Saving gathers the controls into
 * one call that writes the question and returns its id.
 */
#include "evaluation/ufrmAvaliacaoGrupoPergutasPerguntas.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_text.h"
#include "evaluation/avaliacao.h"
#include "evaluation/consultasAvaliacao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvane {

namespace ev = evaluation;

namespace {
// One index ties everything together: the position in both tables is also the radio button's id
// and its place in rbTipo. Index 1 is "M", "Escolha Múltipla" and the button rbTipoM.
const char* const kTipos[4] = {"U", "M", "S", "L"};
const char* const kTextos[4] = {"Escolha Única", "Escolha Múltipla", "Texto Simples", "Texto Longo"};
QString s(const char* t) { return QString::fromUtf8(t); }
} // namespace

// An AvaliacaoQuestaoID above zero opens that question for editing; otherwise the window starts a
// new one in the given group. The same test picks the title, the loading branch and the right
// needed by the save button.
TfrmAvaliacaoGrupoPergutasPerguntas::TfrmAvaliacaoGrupoPergutasPerguntas(Sessao& sessao, QWidget* parent,
                                                                         int AvaliacaoQuestaoID, int AvaliacaoQuestaoTituloID)
    : ui::TfrmBase(sessao, parent), questaoID_(AvaliacaoQuestaoID), grupoID_(AvaliacaoQuestaoTituloID) {
    setObjectName(QStringLiteral("frmAvaliacaoGrupoPergutasPerguntas"));
    setWindowTitle(questaoID_ > 0 ? QStringLiteral("Editar Pergunta") : QStringLiteral("Adicionar Pergunta"));
    resize(620, 320);
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    v->addLayout(form);
    edtQuestao = new QLineEdit(this);
    edtQuestao->setObjectName(QStringLiteral("edtQuestao"));
    // The limit also holds for setText, so a longer stored title is cut to 300 characters when
    // loaded.
    edtQuestao->setMaxLength(300);
    form->addRow(s("Título:"), edtQuestao);
    auto* gb = new QGroupBox(QStringLiteral("Tipo de Resposta:"), this);
    gb->setObjectName(QStringLiteral("rdgTipoResposta"));
    auto* gh = new QHBoxLayout(gb);
    rdgTipoResposta = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        rbTipo[i] = new QRadioButton(s(kTextos[i]), gb);
        rbTipo[i]->setObjectName(QStringLiteral("rbTipo") + QLatin1String(kTipos[i]));
        rdgTipoResposta->addButton(rbTipo[i], i);
        gh->addWidget(rbTipo[i]);
    }
    form->addRow(gb);
    cbxFormato = new QComboBox(this);
    cbxFormato->setObjectName(QStringLiteral("cbxFormato"));
    form->addRow(QStringLiteral("Formato de Resposta:"), cbxFormato);
    cbxMinimo = new QComboBox(this);
    cbxMinimo->setObjectName(QStringLiteral("cbxMinimo"));
    form->addRow(s("Nota mínima esperado pela empresa:"), cbxMinimo);
    chkObrigatorio = new QCheckBox(s("Resposta Obrigatória?"), this);
    chkObrigatorio->setObjectName(QStringLiteral("chkObrigatorio"));
    chkCalcularAceitacao = new QCheckBox(s("Calcular Total de Aceitação"), this);
    chkCalcularAceitacao->setObjectName(QStringLiteral("chkCalcularAceitacao"));
    form->addRow(chkObrigatorio);
    form->addRow(chkCalcularAceitacao);
    btnSalvar = ui::botao(this, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    v->addLayout(ui::linhaBotoes({btnSalvar, btnFechar}));

    // Runs before the handlers are connected, so setting the controls does not trigger tipoMudou
    // or the reload of options halfway through. That is why carregaOpcoes and aplicaHabilitacao
    // are called explicitly here.
    ui::executa([this] {
        carregaFormatos();
        if (questaoID_ > 0) {
            data::SqlQuery q(sessao_.conexao, ev::consultas::questao());
            q.bind(QStringLiteral("Q"), questaoID_).open();
            if (q.eof()) return;
            edtQuestao->setText(q.value(0).toString());
            const QString t = q.value(1).toString();
            // A code outside the table leaves all four buttons unchecked, and tipo() then returns
            // an empty string.
            for (int i = 0; i < 4; ++i) rbTipo[i]->setChecked(t == QLatin1String(kTipos[i]));
            // Nothing is selected when the stored format is null, nor when its id is not in the
            // list, because findData then returns -1.
            cbxFormato->setCurrentIndex(q.value(2).isNull() ? -1 : cbxFormato->findData(q.value(2).toInt()));
            // The minimums belong to the selected format, so they must be loaded before the stored
            // one can be looked up among them.
            carregaOpcoes();
            cbxMinimo->setCurrentIndex(q.value(3).isNull() ? -1 : cbxMinimo->findData(q.value(3).toInt()));
            chkObrigatorio->setChecked(q.value(4).toBool());
            chkCalcularAceitacao->setChecked(q.value(5).toBool());
        } else {
            // A new question: single choice, required, with acceptance; the
            // first format and its first option.
            rbTipo[0]->setChecked(true);
            chkObrigatorio->setChecked(true);
            chkCalcularAceitacao->setChecked(true);
            cbxFormato->setCurrentIndex(cbxFormato->count() > 0 ? 0 : -1);
            carregaOpcoes();
            cbxMinimo->setCurrentIndex(cbxMinimo->count() > 0 ? 0 : -1);
        }
        aplicaHabilitacao();
    });

    // Switching buttons emits idToggled twice, for the one released and the one checked; the test
    // makes tipoMudou run once per switch.
    connect(rdgTipoResposta, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado) tipoMudou();
    });
    // Also runs when tipoMudou clears the format: the index is then -1, the options end up empty
    // and no minimum is selected. With a format chosen, its first option is preselected.
    connect(cbxFormato, &QComboBox::currentIndexChanged, this, [this] {
        ui::executa([this] { carregaOpcoes(); });
        cbxMinimo->setCurrentIndex(cbxMinimo->count() > 0 ? 0 : -1);
    });
    connect(chkCalcularAceitacao, &QCheckBox::toggled, this, [this] { aplicaHabilitacao(); });
    // A new question is an insert, a question opened again a change.
    ui::aoClicar(btnSalvar, questaoID_ > 0 ? 2 : 1, [this] {
        if (ui::executa([this] { return grava(); })) accept();
    });
    ui::fechaAoClicar(btnFechar, this);
}

QString TfrmAvaliacaoGrupoPergutasPerguntas::tipo() const {
    const int i = rdgTipoResposta->checkedId();
    return i >= 0 ? QLatin1String(kTipos[i]) : QString();
}

// Clicking acts as the user would, so a real change of type also runs tipoMudou. An unknown code,
// or the type already checked, changes nothing.
void TfrmAvaliacaoGrupoPergutasPerguntas::setTipo(const QString& t) {
    for (int i = 0; i < 4; ++i)
        if (t == QLatin1String(kTipos[i])) rbTipo[i]->click();
}

// Signals are blocked while the list is rebuilt, so that no options are queried for formats
// selected in passing.
void TfrmAvaliacaoGrupoPergutasPerguntas::carregaFormatos() {
    cbxFormato->blockSignals(true);
    cbxFormato->clear();
    const QVariant empresa = ev::empresaTrabalho(sessao_);
    data::SqlQuery q(sessao_.conexao,
                     ev::consultas::formatosPorTitulo(ev::condicaoEmpresa(QStringLiteral("EmpresaID"), empresa)));
    // The parameter is bound only when there is a company; the condition in the query text is
    // built from the same value, and the two must agree.
    if (!empresa.isNull()) q.bind(QStringLiteral("EmpresaID"), empresa);
    q.open();
    for (q.first(); !q.eof(); q.next()) cbxFormato->addItem(q.value(1).toString(), q.value(0).toInt());
    // Qt selects the first item added to an empty combo box, so the selection is cleared again and
    // left to the caller.
    cbxFormato->setCurrentIndex(-1);
    cbxFormato->blockSignals(false);
}

// The old options are cleared first, so having no format leaves an empty list rather than those of
// the previous format.
void TfrmAvaliacaoGrupoPergutasPerguntas::carregaOpcoes() {
    cbxMinimo->clear();
    if (cbxFormato->currentIndex() < 0) return;
    data::SqlQuery q(sessao_.conexao, ev::consultas::opcoesParaMinimo());
    q.bind(QStringLiteral("F"), cbxFormato->currentData()).open();
    // The item's data is the option's id, which is what gets saved. The text joins two columns and
    // cuts the second at 100 characters, so "5" and "Bom" show as "5 - Bom".
    for (q.first(); !q.eof(); q.next())
        cbxMinimo->addItem(q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString().left(100), q.value(0).toInt());
}

void TfrmAvaliacaoGrupoPergutasPerguntas::tipoMudou() {
    const ev::RegraTipoResposta r = ev::regraTipoResposta(tipo());
    // Blocked because the toggled handler would call aplicaHabilitacao before the format is
    // settled; it runs once at the end instead.
    chkCalcularAceitacao->blockSignals(true);
    chkCalcularAceitacao->setChecked(r.aceitacaoAoMudar);
    chkCalcularAceitacao->blockSignals(false);
    if (!r.usaFormato) {
        // Clearing a selected format empties the minimums through its handler. If the format was
        // already -1 no signal comes, so the minimum is cleared explicitly as well.
        cbxFormato->setCurrentIndex(-1);
        cbxMinimo->setCurrentIndex(-1);
    }
    aplicaHabilitacao();
}

void TfrmAvaliacaoGrupoPergutasPerguntas::aplicaHabilitacao() {
    const ev::RegraTipoResposta r = ev::regraTipoResposta(tipo());
    chkCalcularAceitacao->setEnabled(r.aceitacaoHabilitada);
    cbxFormato->setEnabled(r.usaFormato);
    // The minimum depends on the acceptance box as well as the type, so the box must have its
    // final state before this is called.
    cbxMinimo->setEnabled(ev::minimoHabilitado(tipo(), chkCalcularAceitacao->isChecked()));
}

bool TfrmAvaliacaoGrupoPergutasPerguntas::grava() {
    const QString questao = edtQuestao->text();
    // Trimming serves the test only: a title of spaces is refused, while an accepted one is passed
    // on exactly as typed.
    if (questao.trimmed().isEmpty()) {
        ui::showInfo(s("Necessário preencher um título p/ a questão."), s("Atenção"));
        edtQuestao->setFocus();
        return false;
    }
    // A combo box without a selection is passed as a null QVariant.
    const ev::ValoresQuestao val =
        ev::valoresQuestao(tipo(), cbxFormato->currentIndex() >= 0 ? cbxFormato->currentData() : QVariant(),
                           cbxMinimo->currentIndex() >= 0 ? cbxMinimo->currentData() : QVariant(),
                           chkCalcularAceitacao->isChecked());
    // Keeping the returned id means that a further call on this window passes that id instead of
    // the one it was opened with.
    questaoID_ = ev::gravaQuestao(*sessao_.conexao, grupoID_, questaoID_, {questao, tipo(), val, chkObrigatorio->isChecked()});
    return true;
}

} // namespace talvane
