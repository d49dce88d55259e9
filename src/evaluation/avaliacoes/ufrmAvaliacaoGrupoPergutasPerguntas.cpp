#include "evaluation/avaliacoes/ufrmAvaliacaoGrupoPergutasPerguntas.h"

#include "core/ui/comando.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/utils/utils_text.h"
#include "evaluation/avaliacoes/avaliacao.h"
#include "evaluation/consultasAvaliacao.h"
#include "evaluation/pecas.h"
#include "core/ui/mudanca.h"
#include "core/ui/textolimitado.h"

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

using evaluation::s;

namespace ev = evaluation;

namespace {
const char* const kTipos[4] = {"U", "M", "S", "L"};
const char* const kTextos[4] = {"Escolha Única", "Escolha Múltipla", "Texto Simples", "Texto Longo"};
} // namespace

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
    ui::limitaTexto(edtQuestao, 300);
    form->addRow(s("Título:"), edtQuestao);
    auto* gb = new QGroupBox(QStringLiteral("Tipo de Resposta:"), this);
    gb->setObjectName(QStringLiteral("rdgTipoResposta"));
    auto* gh = new QHBoxLayout(gb);
    rdgTipoResposta = new QButtonGroup(this);
    rdgTipoResposta->setObjectName(QStringLiteral("rdgTipoResposta"));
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

    ui::executa([this] {
        carregaFormatos();
        if (questaoID_ > 0) {
            const std::optional<ev::QuestaoGravada> q = ev::questaoGravada(sessao_, questaoID_);
            if (!q) return;
            edtQuestao->setText(q->Questao);
            const QString t = q->TipoResposta;
            for (int i = 0; i < 4; ++i) rbTipo[i]->setChecked(t == QLatin1String(kTipos[i]));
            cbxFormato->setCurrentIndex(q->FormatoRespostaID.isNull() ? -1 : cbxFormato->findData(q->FormatoRespostaID.toInt()));
            carregaOpcoes();
            cbxMinimo->setCurrentIndex(q->FormatoRespostaRespostaID.isNull() ? -1
                                                                              : cbxMinimo->findData(q->FormatoRespostaRespostaID.toInt()));
            chkObrigatorio->setChecked(q->Obrigatorio);
            chkCalcularAceitacao->setChecked(q->CalcularAceitacao);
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

    ui::aoAlternarGrupo(rdgTipoResposta, [this](int, bool marcado) {
        if (marcado) tipoMudou();
    });
    ui::aoMudarIndice(cbxFormato, [this] {
        ui::executa([this] { carregaOpcoes(); });
        cbxMinimo->setCurrentIndex(cbxMinimo->count() > 0 ? 0 : -1);
    });
    ui::aoAlternar(chkCalcularAceitacao, [this] { aplicaHabilitacao(); });
    // A new question is an insert, a question opened again a change.
    ui::aoClicar(btnSalvar, questaoID_ > 0 ? access::Tag::Salva : access::Tag::Inclui, [this] {
        if (ui::executa([this] { return grava(); })) accept();
    });
    ui::fechaAoClicar(btnFechar, this);
}

QString TfrmAvaliacaoGrupoPergutasPerguntas::tipo() const {
    const int i = rdgTipoResposta->checkedId();
    return i >= 0 ? QLatin1String(kTipos[i]) : QString();
}

void TfrmAvaliacaoGrupoPergutasPerguntas::setTipo(const QString& t) {
    for (int i = 0; i < 4; ++i)
        if (t == QLatin1String(kTipos[i])) rbTipo[i]->click();
}

void TfrmAvaliacaoGrupoPergutasPerguntas::carregaFormatos() {
    cbxFormato->blockSignals(true);
    cbxFormato->clear();
    for (const auto& [id, titulo] : ev::formatosPorTitulo(sessao_)) cbxFormato->addItem(titulo, id);
    cbxFormato->setCurrentIndex(-1);
    cbxFormato->blockSignals(false);
}

void TfrmAvaliacaoGrupoPergutasPerguntas::carregaOpcoes() {
    cbxMinimo->clear();
    if (cbxFormato->currentIndex() < 0) return;
    for (const ev::OpcaoMinimo& o : ev::opcoesParaMinimo(sessao_, cbxFormato->currentData()))
        cbxMinimo->addItem(o.Ordem + QStringLiteral(" - ") + o.Titulo.left(100), o.FormatoRespostaRespostaID);
}

void TfrmAvaliacaoGrupoPergutasPerguntas::tipoMudou() {
    const ev::RegraTipoResposta r = ev::regraTipoResposta(tipo());
    chkCalcularAceitacao->blockSignals(true);
    chkCalcularAceitacao->setChecked(r.aceitacaoAoMudar);
    chkCalcularAceitacao->blockSignals(false);
    if (!r.usaFormato) {
        cbxFormato->setCurrentIndex(-1);
        cbxMinimo->setCurrentIndex(-1);
    }
    aplicaHabilitacao();
}

void TfrmAvaliacaoGrupoPergutasPerguntas::aplicaHabilitacao() {
    const ev::RegraTipoResposta r = ev::regraTipoResposta(tipo());
    chkCalcularAceitacao->setEnabled(r.aceitacaoHabilitada);
    cbxFormato->setEnabled(r.usaFormato);
    cbxMinimo->setEnabled(ev::minimoHabilitado(tipo(), chkCalcularAceitacao->isChecked()));
}

bool TfrmAvaliacaoGrupoPergutasPerguntas::grava() {
    const QString questao = edtQuestao->text();
    if (questao.trimmed().isEmpty()) {
        ui::showInfo(s("Necessário preencher um título p/ a questão."), s("Atenção"));
        edtQuestao->setFocus();
        return false;
    }
    const ev::ValoresQuestao val =
        ev::valoresQuestao(tipo(), cbxFormato->currentIndex() >= 0 ? cbxFormato->currentData() : QVariant(),
                           cbxMinimo->currentIndex() >= 0 ? cbxMinimo->currentData() : QVariant(),
                           chkCalcularAceitacao->isChecked());
    questaoID_ = ev::gravaQuestao(sessao_, grupoID_, questaoID_, {questao, tipo(), val, chkObrigatorio->isChecked()});
    return true;
}

} // namespace talvane
