/*
 * Looks up, stores and migrates service passwords between the settings file and the keyring. A
 * value still in the file wins over the keyring, so retiraSenhasServicoDoArquivo has to remove an
 * entry before senhaServico turns to the keyring for it.
 */
#include "session/senhasservico.h"

#include "core/settings.h"
#include "session/cofresenha.h"

namespace talvane {

namespace {
QString chaveCofre(const QString& chave) { return QStringLiteral("servico/") + chave; }
} // namespace

const QStringList& chavesSenhaServico() {
    static const QStringList k{QStringLiteral("Web/FtpSenha"), QStringLiteral("Web/FotosSenha"),
                               QStringLiteral("Servicos/FeriadoSenha")};
    return k;
}

QString senhaServico(const QString& chave, const QString& chaveUsuario) {
    const QVariant noArquivo = AppSettings::value(chave);
    // An entry that is present but empty also counts, and then the keyring is not asked.
    if (noArquivo.isValid()) return noArquivo.toString();
    if (AppSettings::value(chaveUsuario).toString().isEmpty()) return {};
    return cofreSenhas().le(chaveCofre(chave)).value_or(QString());
}

bool guardaSenhaServico(const QString& chave, const QString& senha) {
    return cofreSenhas().guarda(chaveCofre(chave), senha);
}

QStringList retiraSenhasServicoDoArquivo(QString* falhaGravacao, QStringList* semCofre) {
    QStringList ficaram;
    for (const QString& chave : chavesSenhaServico()) {
        const QVariant valor = AppSettings::value(chave);
        if (!valor.isValid()) continue;
        const QString senha = valor.toString();
        // The keyring must accept the password before the file entry goes, or a failure would lose
        // it.
        if (!senha.isEmpty() && !guardaSenhaServico(chave, senha)) {
            ficaram << chave;
            if (semCofre) *semCofre << chave;
            continue;
        }
        // An empty entry in the file clears what the keyring held under that key.
        if (senha.isEmpty()) cofreSenhas().apaga(chaveCofre(chave));
        try {
            AppSettings::remove(chave);
        } catch (const data::DatabaseError& e) {
            ficaram << chave;
            if (falhaGravacao) *falhaGravacao = e.message();
        }
    }
    return ficaram;
}

} // namespace talvane
