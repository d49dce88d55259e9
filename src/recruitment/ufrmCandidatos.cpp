/*
 * Loads one web user's CV and photo, turns them into a report, and previews it or writes it to a
 * PDF. relatorio does the shared work and throws on failure; the two output methods run it inside
 * ui::executa and answer a failure with false or an empty path.
 */
#include "ufrmCandidatos.h"

#include "curriculoweb.h"
#include "repositorio.h"

#include "core/report/output.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "core/utils/utils_file.h"

#include <QPainter>
#include <stdexcept>

namespace talvane::recruitment {

TfrmCandidatos::TfrmCandidatos(Sessao& sessao, QWidget* AOwner) : QWidget(AOwner), sessao_(sessao) {
    setObjectName(QStringLiteral("frmCandidatos"));
    setWindowTitle(QStringLiteral("Quelmarinto Web - Candidatos"));
    hide();
}

// Draws a grey head and shoulders. The lower ellipse reaches from 88 to 178, past the image height
// of 144, so only its upper part shows.
QImage TfrmCandidatos::FotoPadrao() {
    QImage img(120, 144, QImage::Format_RGB32);
    img.fill(QColor(225, 228, 232));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 166, 174));
    p.drawEllipse(QPointF(60, 52), 26, 28);
    p.drawEllipse(QRectF(18, 88, 84, 90));
    return img;
}

report::Document TfrmCandidatos::relatorio(int idUsuario) {
    if (!sessao_.web) throw std::runtime_error("O banco de dados de currículos da web não está configurado.");
    BancoWeb banco(*sessao_.web);
    const CurriculoWeb cv = carregaCurriculoWeb(banco, idUsuario);
    QImage foto;
    const QVariant marcaFoto = cv.usuario.value(QStringLiteral("foto"));
    // A null mark means there is no photo: the repository is not opened and the report gets a null
    // image, not the default picture.
    if (!marcaFoto.isNull()) {
        Repositorio repo(sessao_, ConfigRepositorio::lida());
        foto = repo.fotoUsuario(idUsuario, marcaFoto, cv.usuario.value(QStringLiteral("email")).toString());
        if (foto.isNull()) {
            if (!fotoPadraoEmFalha) throw std::runtime_error("Não foi possível obter a foto do currículo.");
            foto = FotoPadrao();
        }
    }
    return relatorioCurriculoWeb(cv, foto);
}

bool TfrmCandidatos::ImprimeCurriculoWeb(int idUsuario) {
    report::Document doc;
    if (!ui::executa([&] { doc = relatorio(idUsuario); }, ui::Ampulheta::Sim)) return false;
    report::showPreview(doc, parentWidget(), QStringLiteral("Curriculum Vitae"), QStringLiteral("Curriculum Vitae"));
    return true;
}

QString TfrmCandidatos::GeraPdfCurriculoWeb(int idUsuario) {
    QString caminho;
    ui::executa([&] {
        const report::Document doc = relatorio(idUsuario);
        // The name is fixed, so a later call writes to the same path.
        const QString destino = PastaTemporaria() + QStringLiteral("/cv.pdf");
        QString erro;
        if (!report::writePdf(doc, destino, &erro, QStringLiteral("QUELMARINTO - Curriculum Vitae")))
            throw std::runtime_error(erro.toStdString());
        // Set only after the file is written, so any error leaves the returned path empty.
        caminho = destino;
    });
    return caminho;
}

} // namespace talvane::recruitment
