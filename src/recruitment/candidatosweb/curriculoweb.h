#pragma once
// The CV of one web user, read by key from the web database, and its report
// "rpvCurriculumVitae". Every text of the report comes from that user's rows.

#include "core/report/document.h"
#include "recruitment/webdb.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace talvane { struct Sessao; }

namespace talvane::recruitment {

// Calculated texts of the report.
QString semQuebrasHtml(QString texto);          // every "<br />", in any case, removed
QString telefoneRelatorio(const QString& fone); // the first "-" becomes a space
QString dataRelatorio(const QVariant& data);    // dd/MM/yyyy; empty for none or 01/01/1500
QString simNao(const QVariant& v);              // "Sim" for 1, else "Não"

struct CurriculoWeb {  // rows keyed by column name in lower case
    QVariantMap usuario;
    QString estado, cidade;
    QVariantMap objetivo;              // empty when the user has none
    QString profissoesDesejadas;       // joined with ", "
    QList<QVariantMap> trajetoria;     // newest first; "calcProfissao" added
    QList<QVariantMap> conhecimentos;
    QList<QVariantMap> treinamentos;
    QList<QVariantMap> formacao;
};

// Reads the user's CV; throws DatabaseError, and a runtime_error when there is
// no such user.
CurriculoWeb carregaCurriculoWeb(BancoWeb& banco, int idUsuario);

// The signed-in company's logo for the CV's header; null when the company has
// none or it is not a picture (the CV prints without it, unannounced).
QImage logotipoCurriculo(data::SqlConnection& c, int EmpresaID);
QImage logotipoCurriculo(const Sessao& s, int EmpresaID);

// The report; `foto` null leaves the photo frame empty. Every page is headed
// by `logo` (none when null) and the title "Curriculum Vitae", centred.
report::Document relatorioCurriculoWeb(const CurriculoWeb& cv, const QImage& foto, const QImage& logo = QImage());

} // namespace talvane::recruitment
