#pragma once
// The datasets of "Candidatos" on the CV site's web database: the list of the
// company's CVs (the window's cdsPadrao, which the module fills in), the
// chosen user's analyses and the current analysis's files (with
// calcLiberado). Each read runs on a fresh web connection. The window
// (ufrmCandidatos) binds onto them.

#include "core/access/sessao.h"

#include <QObject>
#include <QVariant>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::recruitment {

class TdmCandidatos : public QObject {
    Q_OBJECT
public:
    TdmCandidatos(Sessao& sessao, data::ClientDataSet* cdsPadrao, QObject* parent = nullptr);
    ~TdmCandidatos() override;

    data::ClientDataSet* cdsApr;          // the user's analyses (web table apr)
    data::ClientDataSet* cdsAprArquivo;   // the current analysis's files (apr_arquivo)

    // Reads the list of CVs again.
    void abreLista();
    // The analyses of web user `idUsuario`.
    void abreAnalises(int idUsuario);
    // The files of analysis `idApr`.
    void abreArquivos(const QVariant& idApr);

private:
    void abreNaWeb(data::ClientDataSet* ds);

    Sessao& sessao_;
    data::ClientDataSet* cdsPadrao_;
};

} // namespace talvane::recruitment
