#include "core/arquivo/errosistema.h"

#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace talvane::arquivo {

namespace {

// The user's words for an errno value; empty for one without words of its own.
QString palavras(int erro) {
    switch (erro) {
    case EISDIR: return QStringLiteral("é uma pasta, não um arquivo");
    case ENOTDIR: return QStringLiteral("uma parte do caminho não é uma pasta");
    case ENOENT: return QStringLiteral("o arquivo ou a pasta não existe");
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão de acesso");
    case EROFS: return QStringLiteral("o disco é somente leitura");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("o disco está cheio");
    case EEXIST: return QStringLiteral("já existe um arquivo ou pasta com esse nome");
    case ENOTEMPTY: return QStringLiteral("a pasta não está vazia");
    case ENAMETOOLONG: return QStringLiteral("o nome é longo demais");
    case ELOOP: return QStringLiteral("há atalhos (ligações simbólicas) demais no caminho");
    case EMFILE:
    case ENFILE: return QStringLiteral("há arquivos abertos demais");
    case EIO: return QStringLiteral("erro de leitura ou gravação no disco");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("o arquivo está em uso");
    case EXDEV: return QStringLiteral("o arquivo não pode ser movido para outro disco");
    case EFBIG: return QStringLiteral("o arquivo passa do tamanho máximo permitido");
    case ENXIO:
    case ENODEV: return QStringLiteral("o dispositivo não está disponível");
    case ENOMEM: return QStringLiteral("falta memória");
    case EINVAL: return QStringLiteral("operação inválida para este arquivo");
    case EBADF: return QStringLiteral("o arquivo não está aberto");
    case EAGAIN: return QStringLiteral("o recurso está ocupado no momento");
    case EINTR: return QStringLiteral("a operação foi interrompida");
    default: return {};
    }
}

QString textoDoSistema(int erro) { return QString::fromLocal8Bit(std::strerror(erro)); }

} // namespace

QString textoErroSistema(int erro) {
    if (erro == 0) return {};
    const QString texto = palavras(erro);
    const QString dito = texto.isEmpty() ? QStringLiteral("erro %1 do sistema").arg(erro) : texto;
    qWarning("System error %d (%s), told as \"%s\".", erro, qUtf8Printable(textoDoSistema(erro)), qUtf8Printable(dito));
    return dito;
}

QString textoErroArquivo(const QFileDevice& arquivo) {
    const QString original = arquivo.errorString();
    // Qt's text of a system error is the system's text: the errno it came from.
    for (int erro = 1; erro < 134; ++erro) {
        if (original != textoDoSistema(erro) || palavras(erro).isEmpty()) continue;
        return textoErroSistema(erro);
    }
    if (original.contains(QLatin1String("is a directory"), Qt::CaseInsensitive)) {
        qWarning("File error \"%s\".", qUtf8Printable(original));
        return palavras(EISDIR);
    }
    QString dito;
    switch (arquivo.error()) {
    case QFileDevice::NoError: return {};
    case QFileDevice::ReadError: dito = QStringLiteral("erro de leitura do arquivo"); break;
    case QFileDevice::WriteError: dito = QStringLiteral("erro de gravação do arquivo"); break;
    case QFileDevice::ResourceError: dito = QStringLiteral("faltam recursos do sistema (espaço em disco ou memória)"); break;
    case QFileDevice::PermissionsError: dito = QStringLiteral("sem permissão de acesso"); break;
    case QFileDevice::OpenError: dito = QStringLiteral("o arquivo não pôde ser aberto"); break;
    case QFileDevice::RemoveError: dito = QStringLiteral("o arquivo não pôde ser apagado"); break;
    case QFileDevice::RenameError: dito = QStringLiteral("o arquivo não pôde ser renomeado"); break;
    case QFileDevice::CopyError: dito = QStringLiteral("o arquivo não pôde ser copiado"); break;
    case QFileDevice::ResizeError: dito = QStringLiteral("o tamanho do arquivo não pôde ser mudado"); break;
    case QFileDevice::PositionError: dito = QStringLiteral("erro de posição no arquivo"); break;
    case QFileDevice::TimeOutError: dito = QStringLiteral("o tempo de espera acabou"); break;
    case QFileDevice::AbortError:
    case QFileDevice::FatalError:
    case QFileDevice::UnspecifiedError: dito = QStringLiteral("erro desconhecido ao usar o arquivo"); break;
    }
    qWarning("File error \"%s\", told as \"%s\".", qUtf8Printable(original), qUtf8Printable(dito));
    return dito;
}

} // namespace talvane::arquivo
