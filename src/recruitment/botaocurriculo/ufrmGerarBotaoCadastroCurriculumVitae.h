#pragma once
// The company's registration link on the CV site and the HTML snippet of an
// image button that leads to it, for the company's own web site. The key in
// the link is the company's number times a factor the CV site shares
// ([Web] FatorChaveEmpresa); the CV site decodes it, so its form is the site's.

#include "core/access/sessao.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace talvane::recruitment {

// Registration link and button image addresses below the CV site's address.
QString linkCadastroCurriculo(const QString& siteCurriculo, int empresaID, qint64 fator);
QString imagemBotao(const QString& siteCurriculo, int estilo);  // 1: 200x100, 2: 200x50
QStringList codigoBotao(const QString& link, const QString& imagem);

class TfrmGerarBotaoCadastroCurriculumVitae : public QDialog {
    Q_OBJECT
public:
    TfrmGerarBotaoCadastroCurriculumVitae(Sessao& sessao, QWidget* AOwner);

private:
    QLineEdit* edtLink = nullptr;
    QRadioButton* rbEstilo1 = nullptr;
    QRadioButton* rbEstilo2 = nullptr;
    QLabel* imgBotao = nullptr;
    QPlainTextEdit* memCodigo = nullptr;

public:
    void btnGerarClick();
    int estilo() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraImagem();
    Sessao& sessao_;
    QString site_;
};

} // namespace talvane::recruitment
