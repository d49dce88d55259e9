/*
 * A rich-text editor window for the script of one meeting, with a formatting toolbar, a ruler and
 * a line/column status. The script comes from the data module as RTF, is turned into the editor's
 * document, and goes back as RTF on saving or closing. Toolbar handlers merge formats into the
 * text, while cursor and selection changes flow the other way and set the toolbar from the text.
 * FUpdating keeps these two directions from triggering each other. The caller's action stays
 * disabled while the window is open, and the document's modified flag decides whether the text is
 * converted again on saving.
 */
#include "teams/desenvolvimento/ufrmDesenvolvimentoEquipesEncontrosScript.h"

#include "core/ui/comando.h"
#include "core/data/clientdataset.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "teams/desenvolvimento/consultasDesenvolvimento.h"
#include "teams/desenvolvimento/desenvolvimento.h"
#include "teams/desenvolvimento/scriptRtf.h"
#include "teams/desenvolvimento/udmDesenvolvimentoEquipesEncontrosScript.h"
#include "core/ui/mudanca.h"

#include <QScopeGuard>
#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvane {

namespace {
// Checkable buttons show the state of the text under the cursor, which selecaoMudou keeps current;
// a button that just runs a command passes false for marcavel.
QToolButton* botaoFerramenta(QWidget* pai, const QString& texto, const QString& nome, const QString& dica, bool marcavel) {
    auto* b = new QToolButton(pai);
    b->setText(texto);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setCheckable(marcavel);
    return b;
}
} // namespace

// Builds the controls first and connects the handlers last, so the starting values set along the
// way reach no handler. actScript may be null; when given, it is disabled here and enabled again
// by closeEvent or the destructor.
TfrmDesenvolvimentoEquipesEncontrosScript::TfrmDesenvolvimentoEquipesEncontrosScript(Sessao& sessao, QWidget* AOwner,
                                                                                     QAction* actScript)
    : ui::TfrmBase(sessao, AOwner), actScript_(actScript) {
    setObjectName(QStringLiteral("frmDesenvolvimentoEquipesEncontrosScript"));
    setWindowTitle(QStringLiteral("Script do Encontro"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(820, 600);
    // Stays true until showEvent, so the toolbar handlers ignore changes made while the window is
    // prepared.
    FUpdating = true;

    dm_ = new TdmDesenvolvimentoEquipesEncontrosScript(sessao_, this);
    cdsGEE2 = dm_->cdsGEE2;

    lblEncontroNum = ui::rotulo(this, QString(), QStringLiteral("lblEncontroNum"));
    QFont fl = lblEncontroNum->font();
    fl.setBold(true);
    fl.setPointSize(fl.pointSize() + 3);
    lblEncontroNum->setFont(fl);

    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("tlbFormatacao"));
    btnSalvar = botaoFerramenta(this, QStringLiteral("Salvar"), QStringLiteral("btnSalvar"), QStringLiteral("Save current file"), false);
    cbxFonte = new QComboBox(this);
    cbxFonte->setObjectName(QStringLiteral("cbxFonte"));
    cbxFonte->setToolTip(QStringLiteral("Font Name|Select font name"));
    QStringList familias = QFontDatabase::families();
    familias.sort(Qt::CaseInsensitive);
    cbxFonte->addItems(familias);
    // A face the machine lacks (a script written elsewhere) still shows its name.
    cbxFonte->setEditable(true);
    // A name shown for a missing font must not become an entry of the list of installed families.
    cbxFonte->setInsertPolicy(QComboBox::NoInsert);
    cbxFonte->setMinimumWidth(180);
    spnTamanho = new QSpinBox(this);
    spnTamanho->setObjectName(QStringLiteral("spnTamanho"));
    spnTamanho->setToolTip(QStringLiteral("Font Size|Select font size"));
    // A spin box stops at 99 by default, which would cut larger sizes found in a script; with this
    // range a size above 400 shows as 400.
    spnTamanho->setRange(1, 400);
    spnTamanho->setValue(10);
    btnNegrito = botaoFerramenta(this, QStringLiteral("N"), QStringLiteral("btnNegrito"), QStringLiteral("Bold"), true);
    btnItalico = botaoFerramenta(this, QStringLiteral("I"), QStringLiteral("btnItalico"), QStringLiteral("Italic"), true);
    btnSublinhado = botaoFerramenta(this, QStringLiteral("S"), QStringLiteral("btnSublinhado"), QStringLiteral("Underline"), true);
    QFont fb = btnNegrito->font();
    fb.setBold(true);
    btnNegrito->setFont(fb);
    fb.setBold(false);
    fb.setItalic(true);
    btnItalico->setFont(fb);
    fb.setItalic(false);
    fb.setUnderline(true);
    btnSublinhado->setFont(fb);
    btnEsquerda = botaoFerramenta(this, QStringLiteral("Esq."), QStringLiteral("btnEsquerda"), QStringLiteral("Align Left"), true);
    btnCentro = botaoFerramenta(this, QStringLiteral("Centro"), QStringLiteral("btnCentro"), QStringLiteral("Center"), true);
    btnDireita = botaoFerramenta(this, QStringLiteral("Dir."), QStringLiteral("btnDireita"), QStringLiteral("Align Right"), true);
    auto* alinhamentos = new QButtonGroup(this);
    // Checking one button releases the other two, so selecaoMudou needs to check just the right
    // one.
    alinhamentos->setExclusive(true);
    for (auto* b : {btnEsquerda, btnCentro, btnDireita}) alinhamentos->addButton(b);
    btnMarcadores = botaoFerramenta(this, QStringLiteral("• Marcadores"), QStringLiteral("btnMarcadores"),
                                    QStringLiteral("Bullets|Enter bullet mode"), true);
    barra->addWidget(btnSalvar);
    barra->addSeparator();
    barra->addWidget(cbxFonte);
    barra->addWidget(spnTamanho);
    barra->addSeparator();
    for (auto* b : {btnNegrito, btnItalico, btnSublinhado}) barra->addWidget(b);
    barra->addSeparator();
    for (auto* b : {btnEsquerda, btnCentro, btnDireita}) barra->addWidget(b);
    barra->addSeparator();
    barra->addWidget(btnMarcadores);

    // The ruler: a line of tab marks and the three indent markers.
    regua = new QWidget(this);
    regua->setObjectName(QStringLiteral("Ruler"));
    // Room for two rows of markers 12 pixels high: the first-line marker at 0 and the side markers
    // at 13, ending at 25.
    regua->setFixedHeight(26);
    auto* linhaRegua = new QLabel(regua);
    linhaRegua->setObjectName(QStringLiteral("RulerLine"));
    QString marcas;
    for (int i = 0; i < 100; ++i) marcas += QStringLiteral("\t|");   // MontaRegua
    linhaRegua->setText(marcas);
    // Far wider than the window, so the marks still reach the right edge when it is maximized; the
    // ruler clips the rest.
    linhaRegua->setGeometry(4, 12, 4000, 12);
    linhaRegua->setStyleSheet(QStringLiteral("color: gray; font-size: 7pt;"));
    // Markers start at x = 0 and get their real place from posicionaMarcas; y chooses the upper or
    // lower row.
    auto marca = [this](const QString& nome, const QString& texto, int y) {
        auto* l = new QLabel(texto, regua);
        l->setObjectName(nome);
        l->setGeometry(0, y, 10, 12);
        return l;
    };
    marcaPrimeira = marca(QStringLiteral("FirstInd"), QStringLiteral("▼"), 0);
    marcaEsquerda = marca(QStringLiteral("LeftInd"), QStringLiteral("▲"), 13);
    marcaDireita = marca(QStringLiteral("RightInd"), QStringLiteral("▲"), 13);

    editor = new QTextEdit(this);
    editor->setObjectName(QStringLiteral("Editor"));
    editor->setAcceptRichText(true);
    // This default font also stands in for text that carries no family or size of its own, when
    // selecaoMudou fills the font controls.
    QFont padrao(QStringLiteral("Arial"));
    padrao.setPointSize(10);
    editor->document()->setDefaultFont(padrao);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    lblPosicao = new QLabel(status);
    lblPosicao->setObjectName(QStringLiteral("lblPosicao"));
    status->addWidget(lblPosicao, 1);
    // Two empty labels with the same stretch hold the position label to about a third of the bar.
    status->addWidget(new QLabel(status), 1);
    status->addWidget(new QLabel(status), 1);
    status->setSizeGripEnabled(false);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 0);
    v->addWidget(lblEncontroNum);
    v->addWidget(barra);
    v->addWidget(regua);
    v->addWidget(editor, 1);
    v->addWidget(status);

    ui::aoClicar(
        btnSalvar, access::Tag::Salva,
        [this] {
        if (!FUpdating) Salvar();
        },
        ui::Ampulheta::Sim);
    ui::aoEscolherLista(cbxFonte, [this](int i) {
        if (FUpdating) return;
        // The format carries the family alone, so merging it leaves size, weight and the other
        // attributes of the text as they were. The handlers below follow the same pattern.
        QTextCharFormat f;
        f.setFontFamilies({cbxFonte->itemText(i)});
        aplicaFormato(f);
    });
    ui::aoMudarValor(spnTamanho, [this](int t) {
        if (FUpdating) return;
        QTextCharFormat f;
        f.setFontPointSize(t);
        aplicaFormato(f);
    });
    ui::aoAlternar(btnNegrito, [this](bool on) {
        if (FUpdating) return;
        QTextCharFormat f;
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        aplicaFormato(f);
    });
    ui::aoAlternar(btnItalico, [this](bool on) {
        if (FUpdating) return;
        QTextCharFormat f;
        f.setFontItalic(on);
        aplicaFormato(f);
    });
    ui::aoAlternar(btnSublinhado, [this](bool on) {
        if (FUpdating) return;
        QTextCharFormat f;
        f.setFontUnderline(on);
        aplicaFormato(f);
    });
    // Each alignment button sets its paragraph alignment: 0 left, 2 centre, 1
    // right. The value is the button's own, not an access tag: formatting the
    // text in the editor writes nothing.
    for (auto [b, alinhamento] : {std::pair{btnEsquerda, 0}, std::pair{btnCentro, 2}, std::pair{btnDireita, 1}})
        ui::aoClicar(b, access::Tag::Nenhuma, [this, alinhamento] {
            if (!FUpdating) alinha(alinhamento);
        });
    ui::aoAlternar(btnMarcadores, [this](bool on) {
        if (!FUpdating) marcadores(on);
    });
    connect(editor, &QTextEdit::cursorPositionChanged, this, [this] { selecaoMudou(); });
    connect(editor, &QTextEdit::selectionChanged, this, [this] { selecaoMudou(); });

    // The sheet learns that a script window is open.
    if (actScript_) actScript_->setEnabled(false);
}

// Covers a window destroyed without being closed; after a normal close the action is already
// enabled and this changes nothing.
TfrmDesenvolvimentoEquipesEncontrosScript::~TfrmDesenvolvimentoEquipesEncontrosScript() {
    if (actScript_) actScript_->setEnabled(true);
}

// Loads the script of the given meeting into the editor. The previous FUpdating value is put back
// rather than false, so the call works both before and after the window is shown.
void TfrmDesenvolvimentoEquipesEncontrosScript::abre(int GestaoEncontroEncontroID) {
    dm_->abre(GestaoEncontroEncontroID);
    const bool antes = FUpdating;
    FUpdating = true;
    teams::rtfParaDocumento(*editor->document(), dm_->script());
    // Loading counts as a change to the document; clearing the flag keeps an unedited script from
    // being converted again on saving.
    editor->document()->setModified(false);
    FUpdating = antes;
}

// The flag matters as much as the editor's own read-only state: gravaScript checks it and saves
// nothing.
void TfrmDesenvolvimentoEquipesEncontrosScript::setSomenteLeitura(bool on) {
    somenteLeitura_ = on;
    editor->setReadOnly(on);
}

// From here on toolbar changes count as the user's, and the controls are matched to the text at
// the cursor.
void TfrmDesenvolvimentoEquipesEncontrosScript::showEvent(QShowEvent* e) {
    ui::TfrmBase::showEvent(e);
    FUpdating = false;
    editor->setFocus();
    selecaoMudou();
}

void TfrmDesenvolvimentoEquipesEncontrosScript::resizeEvent(QResizeEvent* e) {
    ui::TfrmBase::resizeEvent(e);
    posicionaMarcas();
}

// With a selection, the format comes from the cursor's position, so mixed text shows one format
// and not a blend. Without one, currentCharFormat also includes a format just chosen for the next
// typed text, which keeps its button pressed.
QTextCharFormat TfrmDesenvolvimentoEquipesEncontrosScript::atributosTextoAtual() const {
    const QTextCursor c = editor->textCursor();
    return c.hasSelection() ? c.charFormat() : editor->currentCharFormat();
}

void TfrmDesenvolvimentoEquipesEncontrosScript::aplicaFormato(const QTextCharFormat& f) {
    // With a selection the selection changes; without one, the text typed next.
    QTextCursor c = editor->textCursor();
    if (c.hasSelection()) c.mergeCharFormat(f);
    editor->mergeCurrentCharFormat(f);
    // Set by hand because gravaScript converts the text only when this flag is on, and a format
    // chosen for the next typed text may not touch the document yet.
    editor->document()->setModified(true);
}

// Takes 2 for centre and 1 for right; any other value aligns left.
void TfrmDesenvolvimentoEquipesEncontrosScript::alinha(int tag) {
    const Qt::Alignment a = tag == 2 ? Qt::AlignHCenter : tag == 1 ? Qt::AlignRight : Qt::AlignLeft;
    editor->setAlignment(a);
    editor->document()->setModified(true);
}

void TfrmDesenvolvimentoEquipesEncontrosScript::marcadores(bool on) {
    QTextCursor c = editor->textCursor();
    if (on) {
        // A paragraph already in a list keeps that list instead of being moved to a new one.
        if (!c.currentList()) c.createList(QTextListFormat::ListDisc);
    } else if (QTextList* l = c.currentList()) {
        l->remove(c.block());
        // Leaving the list does not bring the paragraph back to the margin, so its indent is reset
        // too.
        QTextBlockFormat b = c.blockFormat();
        b.setIndent(0);
        c.setBlockFormat(b);
    }
    editor->document()->setModified(true);
}

// Places the ruler markers from the margins of the paragraph at the cursor. With a left margin of
// 40 and a text indent of -20, the first-line marker goes to 22 and the left one to 42; on a ruler
// 800 wide with no right margin, the right marker goes to 788.
void TfrmDesenvolvimentoEquipesEncontrosScript::posicionaMarcas() {
    if (!editor) return;
    const QTextBlockFormat b = editor->textCursor().blockFormat();
    const int primeira = int(b.leftMargin() + b.textIndent());
    marcaPrimeira->move(primeira + 2, 0);
    marcaEsquerda->move(int(b.leftMargin()) + 2, 13);
    marcaDireita->move(regua->width() - int(b.rightMargin() + 6) - 6, 13);
}

// Copies the state of the text at the cursor into the toolbar, ruler and status bar. Setting the
// controls fires their signals, and without FUpdating the handlers would write those values back
// into the text and mark it modified.
void TfrmDesenvolvimentoEquipesEncontrosScript::selecaoMudou() {
    const bool antes = FUpdating;
    FUpdating = true;
    // Restores the earlier value on any exit; during preparation that value is true and must stay
    // so.
    const auto volta = qScopeGuard([&] { FUpdating = antes; });
    {
        posicionaMarcas();
        const QTextCharFormat f = atributosTextoAtual();
        // Heavier weights than bold also press the button.
        btnNegrito->setChecked(f.fontWeight() >= QFont::Bold);
        btnItalico->setChecked(f.fontItalic());
        btnSublinhado->setChecked(f.fontUnderline());
        const QTextCursor c = editor->textCursor();
        btnMarcadores->setChecked(c.currentList() != nullptr);
        // A size of 0 or less means the text sets none, so the document's default is shown. The
        // spin box takes whole numbers: 10.5 shows as 10.
        const double tam = f.fontPointSize() > 0 ? f.fontPointSize() : editor->document()->defaultFont().pointSizeF();
        spnTamanho->setValue(int(tam));
        const QStringList fam = f.fontFamilies().toStringList();
        const QString nome = fam.isEmpty() ? editor->document()->defaultFont().family() : fam.first();
        // This match ignores case, so a script's "arial" still finds "Arial".
        const int i = cbxFonte->findText(nome, Qt::MatchFixedString);
        if (i >= 0) cbxFonte->setCurrentIndex(i);
        else cbxFonte->setEditText(nome);
        // Centre is tested before right, and whatever remains, justified text included, presses
        // the left button.
        const Qt::Alignment a = c.blockFormat().alignment();
        (a & Qt::AlignHCenter ? btnCentro : a & Qt::AlignRight ? btnDireita : btnEsquerda)->setChecked(true);
        // AtualizaPosicaoCursor
        const int inicio = c.selectionStart();
        const QTextBlock bloco = editor->document()->findBlock(inicio);
        lblPosicao->setText(QString::asprintf("Line: %3d   Col: %3d", bloco.blockNumber() + 1, inicio - bloco.position() + 1));
    }
}

// Hands the data module one of three cases: blank text asks for deletion, changed text goes as
// RTF, and unchanged text goes as an empty string with no deletion. Text made only of spaces or
// line breaks counts as blank.
bool TfrmDesenvolvimentoEquipesEncontrosScript::gravaScript() {
    if (somenteLeitura_) return false;
    const bool apaga = editor->toPlainText().trimmed().isEmpty();
    const QString rtf = !apaga && editor->document()->isModified() ? teams::documentoParaRtf(*editor->document()) : QString();
    if (!dm_->gravaScript(apaga, rtf)) return false;
    // Cleared only after the module reports success, so after a failure the next attempt still
    // converts the text.
    editor->document()->setModified(false);
    return true;
}

void TfrmDesenvolvimentoEquipesEncontrosScript::Salvar() { gravaScript(); }

// Saves before closing. If executa reports failure the close is refused and the text stays on
// screen. The result of gravaScript is not consulted, so a read-only window closes without saving.
void TfrmDesenvolvimentoEquipesEncontrosScript::closeEvent(QCloseEvent* e) {
    if (!fechado_) {
        if (!ui::executa([this] { gravaScript(); }, ui::Ampulheta::Sim)) {
            e->ignore();
            return;
        }
        // A further close event then skips the saving and goes straight to the base class.
        fechado_ = true;
        if (actScript_) actScript_->setEnabled(true);
    }
    ui::TfrmBase::closeEvent(e);
}

// The heading stays empty until this is called.
void TfrmDesenvolvimentoEquipesEncontrosScript::mostraNumero(int numero) {
    lblEncontroNum->setText(QStringLiteral("Script do encontro Nº %1").arg(numero));
}

} // namespace talvane
