#include "session/logotipo.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/reportwriter.h"
#include "core/ui/messages.h"

#include <QImage>

using talvane::report::ReportWriter;

namespace {

// The logo of `EmpresaID` into `Imagem`; false, with `Imagem` empty and the
// notice `Aviso` shown, when there is none or the bytes are no picture.
bool LeLogotipo(QImage& Imagem, talvane::data::SqlConnection& Conexao, int EmpresaID, AvisoSemLogotipo Aviso) {
    using namespace talvane;
    data::SqlQuery q(&Conexao, QStringLiteral("SELECT Logotipo FROM Empresa WHERE EmpresaID = :EmpresaID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    const QByteArray bytes = q.eof() ? QByteArray() : q.value(0).toByteArray();
    Imagem = QImage();
    if (bytes.isEmpty()) {
        if (Aviso != AvisoSemLogotipo::Nenhum)
            ui::messages().show(
                QStringLiteral("Atenção"),
                (Aviso == AvisoSemLogotipo::EPreciso
                     ? QStringLiteral("É preciso adicionar um logotipo à empresa para que o relatório exiba um cabeçalho.")
                     : QStringLiteral("Adicione um logotipo à empresa para que o relatório exiba um cabeçalho.")) +
                    QStringLiteral("\n\nPara adicionar o logotipo vá até o menu Configurações -> Dados da Empresa.\n\n"
                                   "Em caso de dúvidas entre em contato com o GrupoMORV."),
                ui::Icon::Information);
        return false;
    }
    const QImage logo = ReportWriter::decodeImage(bytes);
    if (logo.isNull()) {
        // Stored bytes that are no picture are no logo: the report goes on
        // as it does without one, after saying so.
        if (Aviso != AvisoSemLogotipo::Nenhum)
            ui::messages().show(QStringLiteral("Atenção"),
                                QStringLiteral("O logotipo da empresa não é uma imagem válida. "
                                               "Escolha-o de novo em Configurações -> Dados da Empresa."),
                                ui::Icon::Information);
        return false;
    }
    Imagem = logo.convertToFormat(logo.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return true;
}

} // namespace

void CarregaLogotipoEmpresa(QImage& Imagem, const talvane::Sessao& Sessao) {
    if (!LeLogotipo(Imagem, *Sessao.conexao, Sessao.EmpresaID, AvisoSemLogotipo::Adicione)) throw talvane::data::Abort();
}

QImage LogotipoOuVazio(const talvane::Sessao& Sessao) {
    return LogotipoOuVazio(*Sessao.conexao, Sessao.EmpresaID, AvisoSemLogotipo::Adicione);
}

QImage LogotipoOuVazio(const talvane::Sessao& Sessao, int EmpresaID) {
    return LogotipoOuVazio(*Sessao.conexao, EmpresaID, AvisoSemLogotipo::Adicione);
}

QImage LogotipoOuVazio(talvane::data::SqlConnection& Conexao, int EmpresaID, AvisoSemLogotipo Aviso) {
    QImage logo;
    LeLogotipo(logo, Conexao, EmpresaID, Aviso); // the user was told; the report goes on without it
    return logo;
}
