#include "recruitment/premapeamento/imagensPreMapeamento.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace talvane::recruitment {

namespace {

constexpr double W = kLarguraImagemPreMapeamento;
constexpr double H = kAlturaImagemPreMapeamento;

// ---- the pieces scenes are drawn from ----------------------------------------------------------

// Angles in degrees from straight down; positive turns the limb outwards.
struct Pose {
    double bracoE = 20, bracoD = 20;   // arms (the figure's left is the picture's left)
    double pernaE = 10, pernaD = 10;   // legs
    bool cabeloLongo = false;
};

QPointF ponta(QPointF de, double comprimento, double anguloGraus, bool paraEsquerda) {
    const double a = qDegreesToRadians(anguloGraus);
    const double dx = std::sin(a) * comprimento * (paraEsquerda ? -1 : 1);
    return {de.x() + dx, de.y() + std::cos(a) * comprimento};
}

// A person standing on `pes` (the feet's midpoint), `altura` pixels tall.
void pessoa(QPainter& p, QPointF pes, double altura, const QColor& roupa, const Pose& pose = {},
            const QColor& pele = QColor(224, 172, 125)) {
    const double cab = altura * 0.13;                 // head radius
    const QPointF quadril(pes.x(), pes.y() - altura * 0.45);
    const QPointF ombro(pes.x(), pes.y() - altura * 0.78);
    const QPointF cabeca(pes.x(), ombro.y() - cab * 1.1);
    QPen membro(roupa.darker(130), altura * 0.07, Qt::SolidLine, Qt::RoundCap);
    p.setPen(membro);
    p.drawLine(quadril, ponta(quadril, altura * 0.45, pose.pernaE, true));
    p.drawLine(quadril, ponta(quadril, altura * 0.45, pose.pernaD, false));
    membro.setColor(roupa);
    p.setPen(membro);
    p.drawLine(ombro, ponta(ombro, altura * 0.36, pose.bracoE, true));
    p.drawLine(ombro, ponta(ombro, altura * 0.36, pose.bracoD, false));
    p.setPen(Qt::NoPen);
    p.setBrush(roupa);
    p.drawRoundedRect(QRectF(ombro.x() - altura * 0.1, ombro.y() - altura * 0.02, altura * 0.2, quadril.y() - ombro.y() + altura * 0.04),
                      altura * 0.05, altura * 0.05);
    if (pose.cabeloLongo) {
        p.setBrush(QColor(90, 55, 30));
        p.drawRoundedRect(QRectF(cabeca.x() - cab * 1.2, cabeca.y() - cab * 1.15, cab * 2.4, cab * 2.6), cab, cab);
    }
    p.setBrush(pele);
    p.drawEllipse(cabeca, cab, cab);
}

// A small person seen from behind, sitting (a head over a back).
void sentadoDeCostas(QPainter& p, QPointF base, double escala, const QColor& roupa) {
    p.setPen(Qt::NoPen);
    p.setBrush(roupa);
    p.drawRoundedRect(QRectF(base.x() - 16 * escala, base.y() - 30 * escala, 32 * escala, 30 * escala), 8 * escala, 8 * escala);
    p.setBrush(QColor(70, 45, 30));
    p.drawEllipse(QPointF(base.x(), base.y() - 40 * escala), 11 * escala, 11 * escala);
}

void fundo(QPainter& p, const QColor& cima, const QColor& baixo) {
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, cima);
    g.setColorAt(1, baixo);
    p.fillRect(QRectF(0, 0, W, H), g);
}

void chao(QPainter& p, double y, const QColor& cor) { p.fillRect(QRectF(0, y, W, H - y), cor); }

void balao(QPainter& p, const QRectF& r, QPointF bico, const QString& texto, bool pensamento = false) {
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    if (pensamento) {
        p.drawEllipse(r);
        const QPointF c = r.center();
        const QPointF d = (bico - c) / 3.0;
        p.drawEllipse(c + d * 1.6, 4, 4);
        p.drawEllipse(c + d * 2.3, 2.5, 2.5);
    } else {
        QPainterPath caminho;
        caminho.addRoundedRect(r, 8, 8);
        QPolygonF ponta;
        const QPointF base(r.center().x(), r.bottom() - 1);
        ponta << base + QPointF(-6, 0) << bico << base + QPointF(6, 0);
        QPainterPath pp;
        pp.addPolygon(ponta);
        p.drawPath(caminho.united(pp));
    }
    QFont f = p.font();
    f.setPixelSize(int(r.height() * 0.5));
    f.setBold(true);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, texto);
}

void chama(QPainter& p, QPointF base, double altura, double largura) {
    for (int camada = 0; camada < 2; ++camada) {
        const double a = altura * (camada ? 0.6 : 1.0), l = largura * (camada ? 0.55 : 1.0);
        QPainterPath c;
        c.moveTo(base.x() - l / 2, base.y());
        c.cubicTo(base.x() - l / 2, base.y() - a * 0.5, base.x() - l * 0.1, base.y() - a * 0.6, base.x(), base.y() - a);
        c.cubicTo(base.x() + l * 0.1, base.y() - a * 0.6, base.x() + l / 2, base.y() - a * 0.5, base.x() + l / 2, base.y());
        c.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(camada ? QColor(255, 214, 64) : QColor(236, 92, 30));
        p.drawPath(c);
    }
}

void cachorro(QPainter& p, QPointF centro, double escala, const QColor& cor, bool olhaDireita) {
    const double s = olhaDireita ? 1 : -1;
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawEllipse(centro, 22 * escala, 11 * escala);
    const QPointF cabeca = centro + QPointF(s * 22 * escala, -10 * escala);
    p.drawEllipse(cabeca, 10 * escala, 9 * escala);
    p.drawEllipse(cabeca + QPointF(s * 9 * escala, 3 * escala), 6 * escala, 4 * escala);   // muzzle
    p.setBrush(cor.darker(140));
    p.drawEllipse(cabeca + QPointF(-s * 4 * escala, -2 * escala), 4 * escala, 8 * escala); // ear
    p.setPen(QPen(cor, 4 * escala, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centro - QPointF(s * 20 * escala, 4 * escala), centro - QPointF(s * 32 * escala, 16 * escala)); // tail
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(cabeca + QPointF(s * 3 * escala, -3 * escala), 1.6 * escala, 1.6 * escala);
}

void ondas(QPainter& p, double y0, const QColor& cor) {
    p.setPen(QPen(cor, 2));
    p.setBrush(Qt::NoBrush);
    for (double y = y0; y < H; y += 14) {
        QPainterPath c;
        c.moveTo(0, y);
        for (double x = 0; x < W; x += 20) c.quadTo(x + 5, y - 4, x + 10, y), c.quadTo(x + 15, y + 4, x + 20, y);
        p.drawPath(c);
    }
}

void laptop(QPainter& p, QPointF base, double escala) {
    p.setPen(QPen(QColor(50, 50, 60), 1.5));
    p.setBrush(QColor(70, 80, 95));
    p.drawRect(QRectF(base.x() - 18 * escala, base.y() - 24 * escala, 36 * escala, 22 * escala));
    p.setBrush(QColor(140, 200, 240));
    p.drawRect(QRectF(base.x() - 15 * escala, base.y() - 21 * escala, 30 * escala, 16 * escala));
    p.setBrush(QColor(170, 175, 185));
    QPolygonF teclado;
    teclado << base + QPointF(-18 * escala, -2 * escala) << base + QPointF(18 * escala, -2 * escala)
            << base + QPointF(24 * escala, 4 * escala) << base + QPointF(-24 * escala, 4 * escala);
    p.drawPolygon(teclado);
}

void visto(QPainter& p, QPointF c, double t, const QColor& cor) {
    p.setPen(QPen(cor, t / 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF{c + QPointF(-t, 0), c + QPointF(-t / 3, t * 0.7), c + QPointF(t, -t * 0.8)});
}

void sapato(QPainter& p, QPointF c, double escala, const QColor& cor, bool paraDireita) {
    const double s = paraDireita ? 1 : -1;
    QPainterPath pp;
    pp.moveTo(c + QPointF(-s * 16 * escala, 6 * escala));
    pp.lineTo(c + QPointF(-s * 16 * escala, -8 * escala));
    pp.quadTo(c + QPointF(-s * 4 * escala, -10 * escala), c + QPointF(s * 2 * escala, -2 * escala));
    pp.quadTo(c + QPointF(s * 18 * escala, -2 * escala), c + QPointF(s * 20 * escala, 6 * escala));
    pp.closeSubpath();
    p.setPen(QPen(cor.darker(150), 1.5));
    p.setBrush(cor);
    p.drawPath(pp);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(c + QPointF(-s * 15 * escala, 5 * escala), c + QPointF(s * 19 * escala, 5 * escala));
}

// ---- the scenes --------------------------------------------------------------------------------

void escalador(QPainter& p) {
    fundo(p, QColor(250, 150, 70), QColor(120, 60, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 120));
    p.drawEllipse(QPointF(50, 120), 26, 26);
    p.setBrush(QColor(70, 50, 55));
    p.drawPolygon(QPolygonF{{110, H}, {150, 10}, {200, 0}, {W, 0}, {W, H}});
    p.setPen(QPen(QColor(240, 230, 200), 1.5));
    p.drawLine(QPointF(170, 0), QPointF(152, 60));
    pessoa(p, QPointF(148, 100), 52, QColor(40, 120, 200), {160, 150, 25, 40});
}

void bombeiro(QPainter& p) {
    fundo(p, QColor(40, 35, 45), QColor(90, 50, 40));
    p.fillRect(QRectF(110, 50, 90, 90), QColor(80, 70, 70));
    for (int i = 0; i < 4; ++i) chama(p, QPointF(120 + i * 22, 140), 70 + (i % 2) * 25, 36);
    chao(p, 138, QColor(60, 55, 50));
    pessoa(p, QPointF(55, 140), 70, QColor(190, 40, 30), {70, 80, 12, 12});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 190, 30));
    p.drawChord(QRectF(45, 62, 20, 16), 0, 180 * 16);   // helmet
    p.setPen(QPen(QColor(120, 190, 255), 3, Qt::DotLine));
    p.drawLine(QPointF(88, 92), QPointF(125, 80));
}

void caesNaAgua(QPainter& p) {
    fundo(p, QColor(170, 215, 245), QColor(230, 240, 250));
    p.fillRect(QRectF(0, 80, W, H - 80), QColor(60, 140, 200));
    ondas(p, 90, QColor(150, 200, 235));
    cachorro(p, QPointF(65, 100), 1.1, QColor(200, 150, 80), true);
    cachorro(p, QPointF(160, 104), 1.1, QColor(90, 70, 60), false);
    p.setPen(QPen(QColor(120, 80, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(100, 92), QPointF(125, 95));
}

void medicoCrianca(QPainter& p) {
    fundo(p, QColor(225, 240, 240), QColor(205, 225, 225));
    chao(p, 140, QColor(180, 200, 200));
    p.fillRect(QRectF(120, 108, 80, 10), QColor(150, 110, 80));           // bench
    pessoa(p, QPointF(70, 140), 90, QColor(245, 245, 245), {55, 15, 8, 8});
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(62, 70, 16, 22), 180 * 16, 180 * 16);                 // stethoscope
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(QRectF(66, 80, 8, 3));
    p.drawRect(QRectF(68.5, 77.5, 3, 8));                                 // cross on the coat
    pessoa(p, QPointF(160, 110), 48, QColor(240, 170, 40), {30, 25, 40, 40});
}

void gestoAmplo(QPainter& p) {
    fundo(p, QColor(255, 235, 170), QColor(255, 200, 120));
    chao(p, 140, QColor(200, 150, 90));
    pessoa(p, QPointF(110, 140), 100, QColor(200, 60, 60), {130, 130, 18, 18});
    p.setPen(QPen(QColor(150, 70, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int s : {-1, 1}) {
        p.drawLine(QPointF(110 + s * 62, 42), QPointF(110 + s * 76, 34));
        p.drawLine(QPointF(110 + s * 64, 54), QPointF(110 + s * 80, 54));
        p.drawLine(QPointF(110 + s * 62, 66), QPointF(110 + s * 76, 74));
    }
}

void multidaoFalando(QPainter& p) {
    fundo(p, QColor(210, 230, 250), QColor(240, 245, 250));
    chao(p, 140, QColor(170, 180, 190));
    const QColor cores[] = {QColor(220, 80, 80), QColor(60, 140, 90), QColor(70, 100, 200), QColor(230, 160, 40),
                            QColor(140, 80, 170)};
    for (int i = 0; i < 5; ++i) {
        Pose pose{25, 25, 8, 8, i % 2 == 1};
        pessoa(p, QPointF(25 + i * 42, 142 - (i % 2) * 6), 62, cores[i], pose);
    }
    balao(p, QRectF(8, 14, 46, 24), QPointF(28, 60), QStringLiteral("..."));
    balao(p, QRectF(80, 8, 56, 26), QPointF(108, 56), QStringLiteral("!"));
    balao(p, QRectF(160, 16, 50, 24), QPointF(190, 62), QStringLiteral("?!"));
}

void pensandoSozinho(QPainter& p) {
    fundo(p, QColor(200, 210, 225), QColor(235, 238, 242));
    chao(p, 140, QColor(160, 165, 175));
    pessoa(p, QPointF(80, 140), 95, QColor(70, 90, 120), {15, 150, 6, 6});
    balao(p, QRectF(120, 12, 70, 40), QPointF(100, 50), QStringLiteral("?"), true);
}

void mesaSozinha(QPainter& p) {
    fundo(p, QColor(235, 230, 220), QColor(220, 212, 200));
    chao(p, 140, QColor(170, 150, 130));
    p.fillRect(QRectF(90, 90, 110, 8), QColor(140, 100, 70));              // desk
    p.fillRect(QRectF(95, 98, 6, 42), QColor(120, 85, 60));
    p.fillRect(QRectF(190, 98, 6, 42), QColor(120, 85, 60));
    p.fillRect(QRectF(140, 55, 44, 30), QColor(50, 55, 65));               // monitor
    p.fillRect(QRectF(143, 58, 38, 24), QColor(150, 210, 240));
    p.fillRect(QRectF(159, 85, 6, 5), QColor(50, 55, 65));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawLine(QPointF(105, 90), QPointF(112, 60));                        // lamp
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 200, 60));
    p.drawChord(QRectF(102, 52, 22, 16), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 100));
    p.drawRect(QRectF(52, 104, 30, 6));                                    // chair
    p.drawRect(QRectF(54, 110, 4, 30));
    p.drawRect(QRectF(48, 70, 5, 40));
    pessoa(p, QPointF(66, 140), 88, QColor(170, 60, 110), {70, 75, 0, 0, true});
}

void muralista(QPainter& p) {
    fundo(p, QColor(245, 240, 230), QColor(245, 240, 230));
    p.fillRect(QRectF(0, 0, W, 130), QColor(250, 250, 245));
    const QColor cores[] = {QColor(230, 70, 70), QColor(250, 190, 40), QColor(60, 160, 220), QColor(90, 190, 100),
                            QColor(170, 90, 200)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        p.setBrush(cores[i % 5]);
        p.drawEllipse(QPointF(20 + i * 24, 30 + ((i * 37) % 60)), 14 + (i % 3) * 6, 10 + (i % 2) * 8);
    }
    chao(p, 130, QColor(180, 170, 160));
    p.setPen(QPen(QColor(140, 100, 60), 3));
    p.drawLine(QPointF(150, 130), QPointF(160, 70));                       // ladder
    p.drawLine(QPointF(175, 130), QPointF(185, 70));
    for (double y = 80; y < 130; y += 12) p.drawLine(QPointF(150 + (130 - y) / 6, y), QPointF(175 + (130 - y) / 6, y));
    pessoa(p, QPointF(110, 132), 78, QColor(80, 120, 160), {20, 150, 8, 8});
    p.setPen(QPen(QColor(120, 80, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(125, 50), QPointF(134, 36));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 70, 70));
    p.drawEllipse(QPointF(135, 34), 3, 3);
}

void professoraCriancas(QPainter& p) {
    fundo(p, QColor(250, 235, 210), QColor(250, 245, 230));
    chao(p, 140, QColor(120, 180, 120));
    pessoa(p, QPointF(45, 140), 96, QColor(60, 130, 170), {40, 60, 8, 8, true});
    const QColor cores[] = {QColor(240, 120, 60), QColor(220, 70, 120), QColor(90, 160, 70)};
    for (int i = 0; i < 3; ++i) pessoa(p, QPointF(105 + i * 36, 140), 46, cores[i], {35, 35, 12, 12, i == 1});
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(250, 210, 40));
    p.drawRect(QRectF(180, 128, 12, 12));                                  // blocks
    p.setBrush(QColor(60, 120, 220));
    p.drawRect(QRectF(194, 128, 12, 12));
    p.setBrush(QColor(230, 60, 60));
    p.drawRect(QRectF(187, 116, 12, 12));
    p.setBrush(QColor(240, 100, 160));
    p.drawEllipse(QPointF(85, 148), 7, 7);                                 // ball
}

void notebooks(QPainter& p) {
    fundo(p, QColor(225, 230, 240), QColor(205, 212, 225));
    chao(p, 140, QColor(170, 175, 190));
    pessoa(p, QPointF(110, 140), 88, QColor(110, 70, 150), {60, 60, 10, 10, true});
    laptop(p, QPointF(40, 70), 1.0);
    laptop(p, QPointF(180, 70), 1.0);
    laptop(p, QPointF(35, 135), 1.0);
    laptop(p, QPointF(185, 135), 1.0);
    laptop(p, QPointF(110, 30), 0.8);
}

void malabarista(QPainter& p) {
    fundo(p, QColor(250, 225, 225), QColor(245, 240, 240));
    chao(p, 140, QColor(190, 170, 170));
    pessoa(p, QPointF(110, 140), 86, QColor(40, 150, 140), {150, 150, 10, 10, true});
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(40, 8, 140, 90), 20 * 16, 140 * 16);
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.setBrush(QColor(40, 40, 50));
    p.drawRoundedRect(QRectF(42, 36, 14, 24), 3, 3);                       // phone
    p.setBrush(QColor(130, 200, 240));
    p.drawRect(QRectF(44, 39, 10, 16));
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(98 + i * 4, 4 + i * 3, 24, 30));   // papers
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(110, 16 + i * 5), QPointF(128, 16 + i * 5));
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.setBrush(QColor(250, 210, 60));
    QPainterPath mascara;                                                  // a mask
    mascara.moveTo(162, 38);
    mascara.quadTo(178, 30, 194, 38);
    mascara.quadTo(192, 62, 178, 66);
    mascara.quadTo(164, 62, 162, 38);
    p.drawPath(mascara);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(171, 44), 3.5, 2.5);
    p.drawEllipse(QPointF(185, 44), 3.5, 2.5);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(170, 48, 16, 10), 200 * 16, 140 * 16);
}

void cabine(QPainter& p) {
    fundo(p, QColor(90, 160, 230), QColor(190, 225, 250));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(45, 50, 60));
    p.drawPolygon(QPolygonF{{0, 0}, {W, 0}, {W, 30}, {170, 20}, {50, 20}, {0, 30}});   // window frame
    p.drawRect(QRectF(0, 70, W, H - 70));                                            // panel
    p.fillRect(QRectF(105, 20, 10, 50), QColor(45, 50, 60));
    for (int i = 0; i < 7; ++i) {
        const QPointF c(22 + i * 29, 88);
        p.setBrush(QColor(20, 20, 25));
        p.drawEllipse(c, 11, 11);
        p.setPen(QPen(QColor(120, 230, 140), 1.5));
        p.drawLine(c, c + QPointF(std::cos(i * 1.1) * 8, std::sin(i * 1.1) * 8));
        p.setPen(Qt::NoPen);
    }
    for (int i = 0; i < 10; ++i) {
        p.setBrush(i % 3 ? QColor(230, 200, 60) : QColor(230, 70, 60));
        p.drawRect(QRectF(20 + i * 18, 106, 8, 5));
    }
    sentadoDeCostas(p, QPointF(60, H), 1.3, QColor(30, 50, 90));
    sentadoDeCostas(p, QPointF(160, H), 1.3, QColor(30, 50, 90));
}

void checklist(QPainter& p) {
    fundo(p, QColor(230, 235, 240), QColor(215, 222, 230));
    chao(p, 140, QColor(175, 180, 190));
    pessoa(p, QPointF(60, 140), 96, QColor(50, 70, 110), {45, 60, 8, 8});
    p.setPen(QPen(QColor(110, 80, 50), 2));
    p.setBrush(QColor(190, 150, 100));
    p.drawRoundedRect(QRectF(110, 22, 84, 112), 4, 4);                     // clipboard
    p.setBrush(Qt::white);
    p.drawRect(QRectF(118, 34, 68, 94));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(138, 16, 28, 10));
    for (int i = 0; i < 5; ++i) {
        const double y = 46 + i * 17;
        p.setPen(QPen(QColor(80, 80, 80), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(124, y - 5, 10, 10));
        p.drawLine(QPointF(140, y), QPointF(178, y));
        if (i < 4) visto(p, QPointF(129, y), 6, QColor(30, 150, 60));
    }
    p.setPen(QPen(QColor(30, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(100, 100), QPointF(124, 112));                      // pen
}

void sapatosTrocados(QPainter& p) {
    fundo(p, QColor(250, 245, 235), QColor(240, 232, 220));
    chao(p, 120, QColor(200, 185, 165));
    sapato(p, QPointF(40, 60), 1.4, QColor(230, 60, 90), true);
    sapato(p, QPointF(120, 52), 1.2, QColor(60, 180, 220), false);
    sapato(p, QPointF(180, 74), 1.1, QColor(250, 200, 40), true);
    sapato(p, QPointF(60, 124), 1.3, QColor(120, 200, 90), false);
    sapato(p, QPointF(140, 130), 1.5, QColor(160, 90, 200), true);
    p.setPen(QPen(QColor(240, 130, 40), 2, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(40, 60), 38, 22);
    p.drawEllipse(QPointF(60, 124), 38, 22);
}

void escritorioInformal(QPainter& p) {
    fundo(p, QColor(245, 240, 225), QColor(235, 225, 205));
    chao(p, 130, QColor(180, 140, 100));
    p.fillRect(QRectF(0, 0, W, 8), QColor(120, 100, 80));                  // beam
    const QColor cores[] = {QColor(240, 130, 50), QColor(80, 170, 200), QColor(230, 80, 120)};
    for (int i = 0; i < 3; ++i) {
        const double x = 40 + i * 70, y = 70 + (i % 2) * 12;
        p.setPen(QPen(QColor(90, 70, 50), 1.5));
        p.drawLine(QPointF(x, 8), QPointF(x, y - 26));
        p.setPen(QPen(cores[i].darker(140), 2));
        p.setBrush(cores[i]);
        p.drawEllipse(QPointF(x, y), 24, 26);                              // hanging seat
        p.setBrush(cores[i].lighter(150));
        p.drawEllipse(QPointF(x, y + 6), 15, 14);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 160, 80));
    for (int f = 0; f < 5; ++f) p.drawEllipse(QPointF(200 + (f % 2) * 6 - 3, 100 + f * 5), 9, 5);   // plant
    p.setBrush(QColor(170, 90, 50));
    p.drawRect(QRectF(192, 122, 16, 14));
    p.setBrush(QColor(120, 110, 200));
    p.drawEllipse(QRectF(20, 120, 50, 26));                                // beanbag
    pessoa(p, QPointF(110, 94), 34, QColor(60, 120, 90), {60, 60, 60, 60});   // someone sitting in a seat
}

struct Cena {
    void (*desenha)(QPainter&);
    const char* tema;
};

// [step][side][picture]
const Cena kCenas[4][2][2] = {
    {{{escalador, "Alpinista em um paredão ao pôr do sol"}, {bombeiro, "Bombeiro diante de um incêndio"}},
     {{caesNaAgua, "Cães brincando com um graveto na água"}, {medicoCrianca, "Médico examinando uma criança"}}},
    {{{gestoAmplo, "Homem gesticulando amplamente"}, {multidaoFalando, "Multidão conversando"}},
     {{pensandoSozinho, "Homem sozinho, pensando"}, {mesaSozinha, "Mulher trabalhando sozinha à mesa"}}},
    {{{muralista, "Pintor trabalhando em um grande mural"}, {professoraCriancas, "Professora com crianças e brinquedos"}},
     {{notebooks, "Mulher cercada de vários notebooks"}, {malabarista, "Mulher equilibrando telefone, papéis e máscara"}}},
    {{{cabine, "Pilotos nos instrumentos da cabine"}, {checklist, "Homem marcando uma lista de verificação"}},
     {{sapatosTrocados, "Sapatos coloridos trocados"}, {escritorioInformal, "Escritório informal com cadeiras suspensas"}}},
};

const Cena* cena(int etapa, bool direito, int n) {
    if (etapa < 1 || etapa > 4 || n < 0 || n > 1) return nullptr;
    return &kCenas[etapa - 1][direito ? 1 : 0][n];
}

} // namespace

QImage imagemPreMapeamento(int etapa, bool direito, int n) {
    const Cena* c = cena(etapa, direito, n);
    if (!c) return {};
    QImage img(kLarguraImagemPreMapeamento, kAlturaImagemPreMapeamento, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    c->desenha(p);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, W - 1, H - 1));
    return img;
}

QString temaImagemPreMapeamento(int etapa, bool direito, int n) {
    const Cena* c = cena(etapa, direito, n);
    return c ? QString::fromUtf8(c->tema) : QString();
}

} // namespace talvane::recruitment
