#pragma once
// "Novo Lançamento Livre": a payroll line typed freely for one record. The
// line is written with the record's recomputation in one transaction.

#include "core/ui/ufrmBase.h"

#include <QDate>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talvane {

class TfrmFolhaPagamentoLivre : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmFolhaPagamentoLivre(Sessao& sessao, QWidget* AOwner, int FolhaPagamentoID, const QDate& Referencia = QDate());
    ~TfrmFolhaPagamentoLivre() override;

private:
    QLineEdit* edtCodigo;
    QLineEdit* edtDescricao;
    QLineEdit* edtValor;
    QRadioButton* rbPorcentagem;
    QRadioButton* rbValorNormal;
    QRadioButton* rbAdicionar;
    QRadioButton* rbDescontar;
    QCheckBox* ckBonificacao;
    QPushButton* btnAdicionar;
    QPushButton* btnCancelar;

public:
    // "&Adicionar Lançamento".
    void Adicionar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int folhaPagamentoID_;
    QDate referencia_;
};

} // namespace talvane
