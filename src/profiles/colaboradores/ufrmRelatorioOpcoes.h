#pragma once
// A report window of one choice among options: "Opções:" with the radio
// buttons, "&Gerar Relatório" and "&Fechar". Generating refuses without a
// choice, reads the rows of the choice (the connection closed after), says so
// when there is nothing to report, and sends the report where the user
// chooses ("Opções": preview, printer or PDF) under the window's title. Each report gives its options, its reading and its layout.

#include "core/report/document.h"
#include "core/ui/ufrmBase.h"

#include <QImage>
#include <QList>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace talvane {

class TfrmRelatorioOpcoes : public ui::TfrmBase {
    Q_OBJECT
protected:
    QPushButton* btnGerar;     // "&Gerar Relatório"
    QPushButton* btnFechar;

public:
    void btnGerarClick();
    const report::Document& documento() const { return doc_; }

protected:
    struct Opcao {
        QString texto;
        QString nome;   // the radio button's object name
    };
    // The options' buttons in their order, ids 0, 1, ...; none checked.
    // `arquivo`: the PDF file name offered.
    TfrmRelatorioOpcoes(Sessao& sessao, QWidget* parent, const QString& nome, const QString& titulo,
                        const QList<Opcao>& opcoes, const QString& semDados, const QString& arquivo);

    QRadioButton* opcao(int i) const;
    // Reads the company's logo for the report and closes the connection.
    void leLogo();
    // Reads the rows of option `opcao`; false when there is nothing to report.
    virtual bool le(int opcao) = 0;
    virtual report::Document monta(const QImage& logo) = 0;

private:
    QButtonGroup* opcoes_;
    QString semDados_;
    QString arquivo_;
    QImage logo_;
    report::Document doc_;
};

} // namespace talvane
