#include "session/logotipo.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "core/report/reportwriter.h"
#include "core/ui/messages.h"

#include <QImage>

using talvane::report::ReportWriter;

void CarregaLogotipoEmpresa(QImage& Imagem, const talvane::Sessao& Sessao) {
    using namespace talvane;
    data::SqlQuery q(Sessao.conexao, QStringLiteral("SELECT Logotipo FROM Empresa WHERE EmpresaID = :EmpresaID"));
    q.bind(QStringLiteral("EmpresaID"), Sessao.EmpresaID);
    q.open();
    const QByteArray bytes = q.eof() ? QByteArray() : q.value(0).toByteArray();
    if (bytes.isEmpty()) {
        Imagem = QImage();
        ui::messages().show(QStringLiteral("Atenção"),
                            QStringLiteral("Adicione um logotipo à empresa para que o relatório exiba um cabeçalho.\n\n"
                                           "Para adicionar o logotipo vá até o menu Configurações -> Dados da Empresa.\n\n"
                                           "Em caso de dúvidas entre em contato com o GrupoMORV."),
                            ui::Icon::Information);
        throw data::Abort();
    }
    const QImage logo = ReportWriter::decodeImage(bytes);
    if (logo.isNull()) {
        // Stored bytes that are no picture are no logo: the report goes on
        // as it does without one, after saying so.
        Imagem = QImage();
        ui::messages().show(QStringLiteral("Atenção"),
                            QStringLiteral("O logotipo da empresa não é uma imagem válida. "
                                           "Escolha-o de novo em Configurações -> Dados da Empresa."),
                            ui::Icon::Information);
        throw data::Abort();
    }
    Imagem = logo.convertToFormat(logo.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QImage LogotipoOuVazio(const talvane::Sessao& Sessao) {
    QImage logo;
    try {
        CarregaLogotipoEmpresa(logo, Sessao);
    } catch (const talvane::data::Abort&) {
        logo = QImage();   // the user was told; the report goes on without it
    }
    return logo;
}
