#pragma once
// The about box: the product, the edition of this build and the version of
// the running client, over the edition's picture. Shown modally and freed by
// the code that opens it.

#include "core/ui/ufrmBase.h"

class QLabel;
class QPushButton;

namespace talvane {

class TfrmSobre : public ui::TfrmBase {
    Q_OBJECT
public:
    explicit TfrmSobre(Sessao& sessao, QWidget* owner = nullptr);

    // The product's name, and the name of an edition code ("T", "CV", "A").
    static QString NomeProduto();
    static QString NomeEdicao(const QString& edicao);

private:
    QLabel* imgFundo;
    QLabel* lblProduto;        // "Produto:"
    QLabel* lblNomeProduto;
    QLabel* lblEdicao;         // "Edição:"
    QLabel* lblNomeEdicao;
    QLabel* lblVersao;         // "Versão:"
    QLabel* lblNumeroVersao;   // the client's version, set when shown
    QLabel* lblChaveTeste;     // shown while the build trusts the updates' test key
    QPushButton* btnFechar;    // "&Fechar", the default button

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace talvane
