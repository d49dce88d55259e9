#pragma once
// The profile analyses shown to web users on the CV site (web tables `apr`
// and `apr_arquivo`): reading, writing and deleting them, one row by key,
// each statement on a fresh web connection (webdb.h). Changes are applied only
// while the row still holds what was read, so another user's change since the
// read is never overwritten unseen.

#include "recruitment/repositorio.h"
#include "recruitment/webdb.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace talvane::recruitment {

// The columns of an analysis the client edits.
struct AnaliseWeb {
    int idUsuario = 0;
    int A = 0, C = 0, R = 0, E = 0;
    QDate data_realizado;
    QString resumo_geral, estilo_lideranca, motivadores, produzir_melhor, aspectos_risco;
};

// The analysis as stored (columns by lower-case name); throws when it is gone.
QVariantMap leAnaliseWeb(BancoWeb& banco, int idApr);
AnaliseWeb analiseDe(const QVariantMap& linha);

// A new analysis: returns its key.
int insereAnaliseWeb(BancoWeb& banco, const AnaliseWeb& analise);
// An edited analysis, written only while the row still holds `lida` (as
// returned by leAnaliseWeb); otherwise a DatabaseError saying why.
void alteraAnaliseWeb(BancoWeb& banco, int idApr, const QVariantMap& lida, const AnaliseWeb& analise);
// Deletes an analysis of the web user. Refused (DatabaseError with the
// reason) while it has published files: their rows and files would be left
// behind.
void excluiAnaliseWeb(BancoWeb& banco, int idApr, int idUsuario);

// Releases a file that was blocked (Liberado 0 or less, or empty) or blocks a
// released one, as `liberadoLido` was read.
void alternaLiberadoWeb(BancoWeb& banco, int idAprArquivo, const QVariant& liberadoLido);
// Deletes the published file on the server and then its row.
void excluiArquivoWeb(BancoWeb& banco, Repositorio& repositorio, int idAprArquivo);

// Publishing a mapping PDF of a web user's analysis: folders "web" /
// idUsuario / idApr, row in apr_arquivo.
DestinoMapeamento destinoMapeamentoWeb(data::SqlConnection& web, int idUsuario, int idApr);
// The same on the session's web database; refused with "O banco de dados de
// currículos da web não está configurado." without one.
DestinoMapeamento destinoMapeamentoWeb(const Sessao& sessao, int idUsuario, int idApr);

} // namespace talvane::recruitment
