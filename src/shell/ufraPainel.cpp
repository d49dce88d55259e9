/*
 * Builds the main window's panel of nine tiles, each a picture with counters, and refreshes the
 * counts. The constructor lays the tiles out through grupo and then attaches clicks to labels
 * looked up by object name, so those names tie layout, clicks and refreshes together. A click
 * passes disponivel first, then either runs a command of the main window or calls one of the abre
 * callbacks, which may be unset. AtualizarPainel calls one routine per tile; each reads its own
 * counts inside a wrapper that deals with failure, so one tile's trouble does not hold back the
 * rest.
 */
#include "shell/ufraPainel.h"

#include "shell/painel.h"
#include "shell/ufrmPrincipal.h"

#include "core/format/brformat.h"
#include "leave/ferias/udmFerias.h"
#include "core/access/sessao.h"
#include "core/ui/comando.h"
#include "core/ui/icones.h"
#include "core/ui/messages.h"
#include "core/ui/registro.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <stdexcept>

namespace talvane {

const char* const TfraPainel::cmdColaborador = "actColaborador";
const char* const TfraPainel::cmdAvaliacaoDesempenho = "actAvaliacaoDesempenho";
const char* const TfraPainel::cmdControleEstoque = "actControleEstoque";
const char* const TfraPainel::cmdGestaoFerias = "actGestaoFerias";
const char* const TfraPainel::cmdRelatorioFerias = "actRelatorioFeriasVencimento";
const char* const TfraPainel::cmdRelAniver = "actRelAniver";
const char* const TfraPainel::cmdGestaoMedicinaOcupacional = "actGestaoMedicinaOcupacional";
// The accented letter is why disponivel and executa convert command names with fromUtf8;
// fromLatin1, used for the plain object names, would turn its UTF-8 bytes into two wrong
// characters and the command would not be found.
const char* const TfraPainel::cmdGestaoOcorrencias = "actGestaoOcorrências";
const char* const TfraPainel::cmdCalendario = "actCalendario";
const char* const TfraPainel::cmdEquipe = "actEquipe";

namespace {

// Hourglass while a routine runs; pending paint events are handled first so
// the window does not look frozen.
struct AmpulhetaPainel {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
    // gives it on every way out of the scope, early returns and exceptions included, and objects
    // of this type may be nested.
    AmpulhetaPainel() {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // User input is held back during this pass, so a second click cannot start another routine
        // in the middle of this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~AmpulhetaPainel() { QApplication::restoreOverrideCursor(); }
};

QString n(int v) { return QString::number(v); }

// A panel's picture: the theme's icon of that name; without it, a coloured
// disc with a short sign drawn in code.
QPixmap figura(const char* icone, const QColor& cor, const QString& sinal) {
    const QIcon tema = ui::iconeTema(QString::fromLatin1(icone));
    if (!tema.isNull()) {
        const QPixmap pm = tema.pixmap(QSize(64, 64));
        // A theme icon that is not null can still give no picture at this size; the drawn disc
        // below covers that case too.
        if (!pm.isNull()) return pm;
    }
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The light spot sits up and to the left of the disc's centre (32, 32). The disc's farthest
    // edge is about 14.4 + 28 = 42.4 away from it, so a radius of 44 spreads the shading over the
    // whole disc.
    QRadialGradient g(QPointF(24, 20), 44);
    g.setColorAt(0, cor.lighter(150));
    g.setColorAt(1, cor);
    p.setBrush(g);
    p.setPen(QPen(cor.darker(140), 2));
    p.drawEllipse(QRectF(4, 4, 56, 56));
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"), 17, QFont::Bold);
    p.setFont(f);
    p.drawText(QRectF(4, 4, 56, 56), Qt::AlignCenter, sinal);
    return pm;
}

QPixmap figuraAviso() {
    const QIcon tema = ui::iconeTema(QStringLiteral("dialog-warning"));
    if (!tema.isNull()) {
        const QPixmap pm = tema.pixmap(QSize(24, 24));
        if (!pm.isNull()) return pm;
    }
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tri;
    tri.moveTo(12, 2);
    tri.lineTo(22, 21);
    tri.lineTo(2, 21);
    tri.closeSubpath();
    p.setPen(QPen(QColor(150, 100, 0), 1.5));
    p.setBrush(QColor(250, 200, 40));
    p.drawPath(tri);
    p.setPen(Qt::black);
    QFont f(QStringLiteral("DejaVu Sans"), 10, QFont::Bold);
    p.setFont(f);
    // The text box starts at y = 6, below the tip at y = 2, which moves the sign down into the
    // wider part of the triangle.
    p.drawText(QRectF(2, 6, 20, 16), Qt::AlignCenter, QStringLiteral("!"));
    return pm;
}

} // namespace

// ---- PainelRotulo -----------------------------------------------------------

PainelRotulo::PainelRotulo(QWidget* parent, const QString& nome, Realce realce) : QLabel(parent), realce_(realce) {
    setObjectName(nome);
}

void PainelRotulo::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // Qt sends the release to the widget that took the press, even when the pointer has left it,
    // so the rect test lets the user cancel by dragging away. Labels without an action ignore the
    // click. No access tag is asked for here because the actions call disponivel themselves.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && trabalho_)
        ui::rodaComando(this, {access::Tag::Nenhuma}, trabalho_);
}

void PainelRotulo::enterEvent(QEnterEvent* e) {
    QLabel::enterEvent(e);
    if (realce_ == Realce::Nenhum) return;
    // Starts from the current font, so family and size stay. Bold goes with both kinds of
    // highlight; realce_ decides between underline and italic.
    QFont f = font();
    f.setBold(true);
    f.setUnderline(realce_ == Realce::Sublinhado);
    f.setItalic(realce_ == Realce::Italico);
    setFont(f);
}

void PainelRotulo::leaveEvent(QEvent* e) {
    QLabel::leaveEvent(e);
    if (realce_ == Realce::Nenhum) return;
    QFont f = font();
    // All three styles are cleared, not restored to earlier values, so a highlighted label must
    // start out plain. grupo sees to that by giving its counters the normal font.
    f.setBold(false);
    f.setUnderline(false);
    f.setItalic(false);
    setFont(f);
}

// ---- TfraPainel -------------------------------------------------------------

TfraPainel::TfraPainel(Sessao& sessao, TfrmPrincipal* principal, QWidget* parent)
    : QWidget(parent), sessao_(sessao), principal_(principal) {
    setObjectName(QStringLiteral("gpPrincipal"));
    // Room for the last tile plus the 6 pixel margin: 618 + 300 + 6 = 924 across and 349 + 170 + 6
    // = 525 down.
    setMinimumSize(924, 525);

    // The counters here and in the other tiles start with a dash, which stands for "not read yet"
    // until the tile's refresh routine replaces it.
    QGroupBox* g = grupo(0, 0, "gbColaboradores", QStringLiteral("Gestão de Colaboradores"), "Image1",
                         figura("system-users", QColor(40, 110, 170), QStringLiteral("Co")),
                         {{"lblCAtivos", QStringLiteral("Admitidos: -")},
                          {"lblDemitidos30dias", QStringLiteral("Demitidos em 30 dias: -")},
                          {"lblExp45Dias", QStringLiteral("Experiência 45 dias: -")},
                          {"lblExp90Dias", QStringLiteral("Experiência 90 dias: -")}});
    g->setToolTip(QStringLiteral("Atualizado a cada 30 minutos"));
    // The mapped-employees picture: opens the report of the command of that name.
    auto* mapeados = new PainelRotulo(g, QStringLiteral("imgColaboradoresMapeados"));
    mapeados->setPixmap(figura("view-statistics", QColor(30, 140, 120), QStringLiteral("Ma")));
    mapeados->setScaledContents(true);
    // Sits under the tile's main picture, which ends at y = 30 + 56 = 86, and shares its middle
    // line: 8 + 28 and 16 + 20 are both 36.
    mapeados->setGeometry(16, 104, 40, 40);
    mapeados->setToolTip(QStringLiteral("Colaboradores Mapeados"));
    grupo(0, 1, "GroupBox2", QStringLiteral("Gestão de Avaliações"), "Image2", figura("view-task", QColor(120, 70, 160), QStringLiteral("Av")),
          {{"lblAndamento", QStringLiteral("Em Andamento: -")},
           {"lblAplicadas30dias", QStringLiteral("Aplicadas em 30 dias: -")}});
    grupo(0, 2, "gbEstoque", QStringLiteral("Gestão de Estoque"), "Image6", figura("package-x-generic", QColor(160, 110, 40), QStringLiteral("Es")),
          {{"lblEstoqueMinimo", QStringLiteral("Abaixo do Estoque Mínimo: -")},
           {"lbl7DiasEstoque", QStringLiteral("Movimentação 7 dias: -")}});
    QGroupBox* ferias = grupo(1, 0, "gbFerias", QStringLiteral("Gestão de Férias"), "Image3",
                              figura("view-calendar-holiday", QColor(30, 140, 120), QStringLiteral("Fé")),
                              {{"lblFeriasVencidas", QStringLiteral("Vencidas: -")},
                               {"lblFeriasEsteMes", QStringLiteral("A vencer em 30 dias: -")},
                               {"lblFeriasEsteAno", QStringLiteral("A vencer em até 6 meses: -")}});
    imgFeriasVencidas_ = new QLabel(ferias);
    imgFeriasVencidas_->setObjectName(QStringLiteral("imgFeriasVencidas"));
    imgFeriasVencidas_->setPixmap(figuraAviso());
    // Overlaps the lower right corner of the main picture, which ends at (64, 86). Being created
    // after that picture, it is stacked above it. AtualizarPainelFerias shows it when there are
    // overdue holidays.
    imgFeriasVencidas_->setGeometry(46, 68, 24, 24);
    imgFeriasVencidas_->hide();
    grupo(1, 1, "gbAniversarios", QStringLiteral("Gestão de Aniversariantes"), "Image4",
          figura("view-calendar-birthday", QColor(200, 80, 110), QStringLiteral("An")),
          {{"lblAniverEsteMes", QStringLiteral("Aniversariantes 7 dias: -")},
           {"lblAniverEmpresa", QStringLiteral("Aniversariantes de Empresa 7 dias: -")}});
    grupo(1, 2, "gbGestaoMedicinaOcupacional", QStringLiteral("Gestão de Medicina Ocupacional"), "Image9",
          figura("security-high", QColor(190, 60, 50), QStringLiteral("MO")),
          {{"lblExames30dias", QStringLiteral("A Vencer 30 dias: -")},
           {"lblExamesVencidos", QStringLiteral("Vencidos: -")},
           {"lblExamsRenovados30", QStringLiteral("Renovados últimos 30 dias: -")}});
    grupo(2, 0, "gbOcorrencias", QStringLiteral("Gestão de Ocorrência"), "Image7", figura("view-pim-journal", QColor(90, 100, 110), QStringLiteral("Oc")),
          {{"lblOcor7Dias", QStringLiteral("Nº Ocorrências em 7 dias: -")},
           {"lblOcor30Dias", QStringLiteral("Nº Ocorrências em 30 dias: -")}});
    grupo(2, 1, "gbCalendario", QStringLiteral("Calendário"), "Image8", figura("view-calendar", QColor(50, 130, 60), QStringLiteral("Ca")),
          {{"lblEvento", QStringLiteral("Eventos para Hoje: -")},
           {"lblEvento7", QStringLiteral("Eventos em até 7 dias: -")},
           {"lblEvento30", QStringLiteral("Eventos em até 30 dias: -")}});
    grupo(2, 2, "GroupBox1", QStringLiteral("Gestão de Equipes"), "Image11", figura("user-group-properties", QColor(60, 80, 150), QStringLiteral("Eq")),
          {{"lblEquipes", QStringLiteral("Total Equipes: -")},
           {"lblColaboradorSemEquipe", QStringLiteral("Colaboradores Sem Equipe: -")}});
    for (const char* nome : {"lblEvento", "lblEvento7", "lblEvento30"})
        rotulo(nome)->setToolTip(QStringLiteral("Clique para Visualizar o Calendário Completo"));

    // Clickable pictures and counters show the hand cursor (the birthday
    // counters open their report without it).
    for (QLabel* l : findChildren<PainelRotulo*>()) {
        const QString nome = l->objectName();
        if (nome == QLatin1String("lblAniverEsteMes") || nome == QLatin1String("lblAniverEmpresa")) continue;
        // These labels get no action further down. When a liga call is added or removed for one of
        // them, this list must change with it, or the cursor will promise the wrong thing.
        static const QStringList semClique{"lblExp45Dias", "lblExp90Dias", "lblAndamento", "lblAplicadas30dias",
                                            "lbl7DiasEstoque", "lblOcor7Dias", "lblOcor30Dias", "lblEquipes",
                                            "lblColaboradorSemEquipe"};
        if (semClique.contains(nome)) continue;
        l->setCursor(Qt::PointingHandCursor);
    }

    auto liga = [this](const char* nome, auto fn) {
        // The name must belong to an existing PainelRotulo: rotulo gives null for an unknown one,
        // and the cast is not checked at run time. imgFeriasVencidas is a plain QLabel, so it must
        // not be passed here.
        static_cast<PainelRotulo*>(rotulo(nome))->aoClicar(fn);
    };
    liga("Image1", [this] { if (disponivel(cmdColaborador)) executa(cmdColaborador); });
    liga("lblCAtivos", [this] { if (disponivel(cmdColaborador)) executa(cmdColaborador); });
    liga("lblDemitidos30dias", [this] {
        // A missing level has already been reported by disponivel; an unset callback ends the
        // click without a message.
        if (!disponivel(cmdColaborador) || !abreColaboradoresDemitidos) return;
        abreColaboradoresDemitidos();
    });
    liga("imgColaboradoresMapeados", [this] {
        if (disponivel("actRelColaboradorMapeado")) executa("actRelColaboradorMapeado");
    });
    liga("Image2", [this] { if (disponivel(cmdAvaliacaoDesempenho)) executa(cmdAvaliacaoDesempenho); });
    // The picture asks for the whole stock window (0) and the counter for the items below the
    // minimum (1); clicaEstoque treats the two differently.
    liga("Image6", [this] { clicaEstoque(0); });
    liga("lblEstoqueMinimo", [this] { clicaEstoque(1); });
    liga("Image3", [this] {
        AmpulhetaPainel a;
        if (disponivel(cmdGestaoFerias)) executa(cmdGestaoFerias);
    });
    const QList<QPair<const char*, int>> relatoriosFerias{
        {"lblFeriasVencidas", 0}, {"lblFeriasEsteMes", 1}, {"lblFeriasEsteAno", 2}};
    for (const auto& [nome, indice] : relatoriosFerias) {
        // Copied to an ordinary variable because a structured binding cannot be captured by a
        // lambda before C++20. The number tells the report which counter was clicked: 0 for
        // overdue, 1 for 30 days, 2 for six months.
        const int i = indice;
        liga(nome, [this, i] {
            if (!disponivel(cmdRelatorioFerias) || !abreRelatorioFerias) return;
            abreRelatorioFerias(i);
        });
    }
    for (const char* nome : {"Image4", "lblAniverEsteMes", "lblAniverEmpresa"})
        liga(nome, [this] {
            if (!disponivel(cmdRelAniver)) return;
            // Created only after disponivel, so its message about the access level appears under
            // the normal cursor.
            AmpulhetaPainel a;
            if (abreRelatorioAniversariantes) abreRelatorioAniversariantes();
        });
    for (const char* nome : {"Image9", "lblExames30dias", "lblExamesVencidos", "lblExamsRenovados30"})
        liga(nome, [this] { if (disponivel(cmdGestaoMedicinaOcupacional)) executa(cmdGestaoMedicinaOcupacional); });
    liga("Image7", [this] {
        if (!disponivel(cmdGestaoOcorrencias)) return;
        // The hook puts the hourglass on while it creates the window only. The
        // counts are refreshed after a failure of the window as well.
        ui::executa([this] {
            if (abreOcorrenciasResponsavel) abreOcorrenciasResponsavel();
        });
        AtualizarPainelOcorrencias();
    });
    for (const char* nome : {"Image8", "lblEvento", "lblEvento7", "lblEvento30"})
        liga(nome, [this] { if (disponivel(cmdCalendario)) executa(cmdCalendario); });
    liga("Image11", [this] { if (disponivel(cmdEquipe)) executa(cmdEquipe); });
}

QGroupBox* TfraPainel::grupo(int linha, int coluna, const char* nome, const QString& titulo, const char* imagem,
                             const QPixmap& pic, const QList<QPair<const char*, QString>>& contadores) {
    // Both indexes must lie between 0 and 2. Row 1, column 2 gives the corner (618, 177). Tiles
    // are 300 by 170, which leaves 6 pixels between columns and 1 between rows.
    static const int esquerda[3] = {6, 312, 618};
    static const int topo[3] = {6, 177, 349};
    auto* g = new QGroupBox(titulo, this);
    g->setObjectName(QString::fromLatin1(nome));
    g->setGeometry(esquerda[coluna], topo[linha], 300, 170);
    QFont negrito = g->font();
    negrito.setBold(true);
    g->setFont(negrito);
    // Child widgets inherit the group's bold title font, so the counters are given this plain copy
    // explicitly.
    QFont normal = negrito;
    normal.setBold(false);

    auto* img = new PainelRotulo(g, QString::fromLatin1(imagem));
    img->setPixmap(pic);
    img->setScaledContents(true);
    img->setGeometry(8, 30, 56, 56);

    using R = PainelRotulo::Realce;
    // Lines are 22 high and 28 apart. Four counters start at 30, 58, 86 and 114 and end at 136; a
    // fifth would end at 164, still inside the 170 of the tile, and a sixth would not fit.
    int y = 30;
    for (const auto& [rot, texto] : contadores) {
        const QString nomeRotulo = QString::fromLatin1(rot);
        R realce = R::Nenhum;
        static const QStringList sublinhados{"lblCAtivos", "lblEstoqueMinimo", "lblEvento", "lblEvento7", "lblEvento30",
                                             "lblFeriasVencidas", "lblFeriasEsteMes", "lblFeriasEsteAno"};
        // Highlighting is separate from clicking: the birthday and exam counters have actions but
        // match neither test, so they keep Nenhum and do not change under the pointer.
        if (sublinhados.contains(nomeRotulo)) realce = R::Sublinhado;
        if (nomeRotulo == QLatin1String("lblDemitidos30dias")) realce = R::Italico;
        auto* l = new PainelRotulo(g, nomeRotulo, realce);
        l->setFont(normal);
        l->setText(texto);
        l->setGeometry(72, y, 224, 22);
        y += 28;
    }
    return g;
}

QLabel* TfraPainel::rotulo(const char* nome) const {
    // Searches all descendants and returns null when nothing matches. Object names must therefore
    // be unique within the panel, or a refresh could write into another label.
    return findChild<QLabel*>(QString::fromLatin1(nome));
}

void TfraPainel::setTexto(const char* nome, const QString& texto) {
    // A name that is not found is passed over silently, so a misspelt one shows only as a counter
    // that does not change.
    if (QLabel* l = rotulo(nome)) l->setText(texto);
}

bool TfraPainel::disponivel(const char* comando) {
    // Without a main window the command counts as unavailable. The user is told here, so callers
    // simply return on false.
    if (principal_ && principal_->ComandoDisponivel(QString::fromUtf8(comando))) return true;
    ui::avisaNivelInsuficiente();
    return false;
}

void TfraPainel::executa(const char* comando) {
    // Does not test the access level; the click actions call disponivel beforehand.
    if (principal_) principal_->ExecutaComando(QString::fromUtf8(comando));
}

void TfraPainel::clicaEstoque(int exibir) {
    if (!disponivel(cmdControleEstoque)) return;
    AmpulhetaPainel a;
    // Judged by the figure of the last stock refresh, not by a new read. Despite its name,
    // TotalEstoqueVencido holds the number of items below the minimum. With exibir at 0 this test
    // is skipped and the window opens even when the figure is 0.
    if (exibir == 1 && TotalEstoqueVencido <= 0) {
        ui::messages().show(QStringLiteral("Atenção"), QStringLiteral("Não há itens abaixo do estoque mínimo."),
                            ui::Icon::Information);
        return;
    }
    if (abreControleEstoque) abreControleEstoque(exibir);
}

// ---- Refresh routines -------------------------------------------------------

void TfraPainel::AtualizarPainel() {
    // The routines do not depend on one another's results, and each may be called alone, as the
    // click on the occurrences picture does.
    AtualizarInformacoesColaboradores();
    AtualizarPainelAvaliacoes();
    AtualizarPainelFerias();
    AtualizarPainelAniversarios();
    AtualizarPainelEstoque();
    AtualizarPainelOcorrencias();
    AtualizarPainelEventos();
    AtualizarPainelExames();
    AtualizarPainelEquipes();
}

void TfraPainel::AtualizarInformacoesColaboradores() {
    AmpulhetaPainel a;
    // The wrapper returns false when the body fails. The refreshes below follow the same pattern:
    // read all the counts first, then write the labels, and fall back to dashes when the result is
    // false.
    const bool lido = ui::executaSemAviso([&] {
        const auto r = painel::contaColaboradores(sessao_);
        // This count alone is formatted with a thousands separator; a count of zero still shows as
        // 0.
        setTexto("lblCAtivos", QStringLiteral("Admitidos: ") + fmt::formatFloat(QStringLiteral("#,##0"), r.admitidos));
        setTexto("lblDemitidos30dias", QStringLiteral("Demitidos em 30 dias: ") + n(r.demitidos30));
        setTexto("lblExp45Dias", QStringLiteral("Experiência 45 dias: ") + n(r.experiencia45));
        setTexto("lblExp90Dias", QStringLiteral("Experiência 90 dias: ") + n(r.experiencia90));
    });
    if (!lido) {
        setTexto("lblCAtivos", QStringLiteral("Admitidos: -"));
        setTexto("lblDemitidos30dias", QStringLiteral("Demitido em 30 dias: -"));
    }
}

void TfraPainel::AtualizarPainelAvaliacoes() {
    const bool lido = ui::executaSemAviso([&] {
        const auto r = painel::contaAvaliacoes(sessao_);
        setTexto("lblAndamento", QStringLiteral("Em Andamento: ") + n(r.emAndamento));
        setTexto("lblAplicadas30dias", QStringLiteral("Aplicadas em 30 dias: ") + n(r.aplicadas30));
    });
    if (!lido) {
        setTexto("lblAndamento", QStringLiteral("Em Andamento: -"));
        setTexto("lblAplicadas30dias", QStringLiteral("Aplicadas em 30 dias: -"));
    }
}

void TfraPainel::AtualizarPainelFerias() {
    AmpulhetaPainel a;
    const bool lido = ui::executaSemAviso([&] {
        TdmFerias* ferias = sessao_.modulos.modulo<TdmFerias>();
        // Thrown inside the wrapper on purpose: a session without the holiday module then takes
        // the same path as a failed read, ending in dashes and the hint.
        if (!ferias) throw std::runtime_error("Módulo de férias não disponível.");
        // The periods that began since the last generation first, so the
        // counts below include them.
        ferias->geraFeriasPendentes();
        // Counts without the periods that could not be generated would be short.
        if (!ferias->ultimoErroGeraFerias().isEmpty())
            throw std::runtime_error(ferias->ultimoErroGeraFerias().toStdString());
        // One value of vencidas feeds the warning sign, its hint and the label, so the three
        // agree. The two later counts are separate calls; if one of them fails, the fallback below
        // overwrites the labels already written.
        const int empresa = sessao_.EmpresaID;
        const int vencidas = ferias->retornaQtdFeriasVencidasEmpresa(empresa);
        imgFeriasVencidas_->setVisible(vencidas > 0);
        imgFeriasVencidas_->setToolTip(QStringLiteral("Atenção: ") + n(vencidas) + QStringLiteral(" Férias Vencidas"));
        setTexto("lblFeriasVencidas", QStringLiteral("Vencidas: ") + n(vencidas));
        setTexto("lblFeriasEsteMes",
                 QStringLiteral("A vencer em 30 dias: ") + n(ferias->retornaQtdFeriasVenceEm30DiasEmpresa(empresa)));
        setTexto("lblFeriasEsteAno",
                 QStringLiteral("A vencer em até 6 meses: ") + n(ferias->retornaQtdFeriasVenceEm6MesEmpresa(empresa)));
    });
    // A failure shows no count (never a zero), and the labels say why.
    const QString dica = lido ? QString()
                              : QStringLiteral("Não foi possível contar as férias agora. O painel tenta de novo na próxima "
                                               "atualização.");
    // Written after success as well, since the blank hint clears the one left by an earlier
    // failure.
    for (const char* nome : {"lblFeriasVencidas", "lblFeriasEsteMes", "lblFeriasEsteAno"})
        if (QLabel* l = rotulo(nome)) l->setToolTip(dica);
    if (!lido) {
        // The sign may still be showing from an earlier refresh, so it has to be hidden along with
        // the old counts.
        imgFeriasVencidas_->hide();
        setTexto("lblFeriasVencidas", QStringLiteral("Vencidas: --"));
        setTexto("lblFeriasEsteMes", QStringLiteral("A vencer em 30 dias: -"));
        setTexto("lblFeriasEsteAno", QStringLiteral("A vencer em até 6 meses: --"));
    }
}

void TfraPainel::AtualizarPainelAniversarios() {
    AmpulhetaPainel a;
    const bool lido = ui::executaSemAviso([&] {
        // Both counters come from a single result, so a failed read leaves neither of them half
        // updated.
        const auto r = painel::contaAniversarios(sessao_);
        setTexto("lblAniverEsteMes", QStringLiteral("Aniversariantes 7 dias: ") + n(r.aniversariantes7));
        setTexto("lblAniverEmpresa", QStringLiteral("Aniversariantes de Empresa 7 dias: ") + n(r.empresa7));
    });
    if (!lido) {
        setTexto("lblAniverEsteMes", QStringLiteral("Aniversariantes 7 dias: -"));
        setTexto("lblAniverEmpresa", QStringLiteral("Aniversariantes de Empresa 7 dias: -"));
    }
}

void TfraPainel::AtualizarPainelEstoque() {
    AmpulhetaPainel a;
    // Cleared before the read, so a figure from an earlier refresh does not outlive a failed one.
    TotalEstoqueVencido = 0;
    ui::executa([&] {
        const auto r = painel::contaEstoque(sessao_);
        setTexto("lbl7DiasEstoque", QStringLiteral("Movimentação 7 dias: ") + n(r.movimentacao7));
        // Kept in a member besides the label, because clicaEstoque needs the number when the
        // counter is clicked.
        TotalEstoqueVencido = r.abaixoMinimo;
        setTexto("lblEstoqueMinimo", QStringLiteral("Abaixo do Estoque Mínimo: ") + n(r.abaixoMinimo));
    });
}

void TfraPainel::AtualizarPainelOcorrencias() {
    AmpulhetaPainel a;
    const bool lido = ui::executaSemAviso([&] {
        // Also reached from the click on this tile's picture, so the numbers are read again
        // without waiting for a full refresh of the panel.
        const auto r = painel::contaOcorrencias(sessao_);
        setTexto("lblOcor7Dias", QStringLiteral("Nº Ocorrências em 7 dias: ") + n(r.ocorrencias7));
        setTexto("lblOcor30Dias", QStringLiteral("Nº Ocorrências em 30 dias: ") + n(r.ocorrencias30));
    });
    if (!lido) {
        setTexto("lblOcor7Dias", QStringLiteral("Nº Ocorrências em 7 dias: -"));
        setTexto("lblOcor30Dias", QStringLiteral("Nº Ocorrências em 30 dias: -"));
    }
}

void TfraPainel::AtualizarPainelEventos() {
    AmpulhetaPainel a;
    Evento = Evento7 = Evento30 = 0;
    const bool lido = ui::executaSemAviso([&] {
        const auto r = painel::contaEventos(sessao_);
        // The members are filled before the labels and the labels are built from them, so both
        // carry the same numbers.
        Evento = r.hoje;
        Evento7 = r.ate7;
        Evento30 = r.ate30;
        setTexto("lblEvento", QStringLiteral("Eventos para Hoje: ") + n(Evento));
        setTexto("lblEvento7", QStringLiteral("Eventos em até 7 dias: ") + n(Evento7));
        setTexto("lblEvento30", QStringLiteral("Eventos em até 30 dias: ") + n(Evento30));
    });
    if (!lido) {
        // Cleared a second time because the body may have stored new values before failing;
        // otherwise the members would hold counts while the labels show dashes.
        Evento = Evento7 = Evento30 = 0;
        setTexto("lblEvento", QStringLiteral("Eventos para Hoje: -"));
        setTexto("lblEvento7", QStringLiteral("Eventos em até 7 dias: -"));
        setTexto("lblEvento30", QStringLiteral("Eventos em até 30 dias: -"));
    }
}

void TfraPainel::AtualizarPainelExames() {
    AmpulhetaPainel a;
    const bool lido = ui::executaSemAviso([&] {
        // Three counters hang on this one call: when it throws, none of the lines after it runs
        // and the dashes replace all three texts.
        const auto r = painel::contaExames(sessao_);
        setTexto("lblExames30dias", QStringLiteral("A Vencer 30 dias: ") + n(r.aVencer30));
        setTexto("lblExamesVencidos", QStringLiteral("Vencidos: ") + n(r.vencidos));
        setTexto("lblExamsRenovados30", QStringLiteral(" Renovados últimos 30 dias: ") + n(r.renovados30));
    });
    if (!lido) {
        setTexto("lblExames30dias", QStringLiteral("A Vencer 30 dias: -"));
        setTexto("lblExamesVencidos", QStringLiteral("Vencidos: -"));
        setTexto("lblExamsRenovados30", QStringLiteral(" Renovados últimos 30 dias: -"));
    }
}

void TfraPainel::AtualizarPainelEquipes() {
    AmpulhetaPainel a;
    const bool lido = ui::executaSemAviso([&] {
        // Reads the total of teams and the number of employees without a team together, so the two
        // labels always describe the same reading or both show a dash.
        const auto r = painel::contaEquipes(sessao_);
        setTexto("lblEquipes", QStringLiteral("Total Equipes: ") + n(r.equipes));
        setTexto("lblColaboradorSemEquipe", QStringLiteral("Colaboradores Sem Equipe: ") + n(r.semEquipe));
    });
    if (!lido) {
        setTexto("lblEquipes", QStringLiteral("Total Equipes: -"));
        setTexto("lblColaboradorSemEquipe", QStringLiteral("Colaboradores Sem Equipe: -"));
    }
}

} // namespace talvane
