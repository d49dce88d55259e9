#pragma once
// "Relatório": the report of one option of an ideal profile (rich text
// written by the analyst), shown read only, and printed as the report
// "rvpPIF" to the preview, the printer or a PDF file.

#include "core/report/document.h"
#include "core/ui/saidarelatorio.h"
#include "core/ui/ufrmBase.h"

class QLabel;
class QTextBrowser;
class QTextDocument;
class QAction;

namespace talvane {

namespace profiles {
// The printed report: the title, then the option's text with its paragraphs,
// fonts, sizes, colours and alignment.
report::Document relatorioPIF(const QString& titulo, const QTextDocument& texto);
} // namespace profiles

// Where a report goes ("Opções": preview, printer or a PDF file).
using TfrmOpcoesRelatorio = ui::TfrmOpcoesRelatorio;

class TfrmPerfilIdealFuncaoDetalheRelatorio : public ui::TfrmBase {
    Q_OBJECT
public:
    // The option `Opcao` (row PerfilIdealCargoID) of a profile of the
    // function named FuncaoMapeada, in the signed-in company.
    TfrmPerfilIdealFuncaoDetalheRelatorio(Sessao& sessao, QWidget* AOwner, const QString& FuncaoMapeada, int Opcao,
                                          int PerfilIdealCargoID);
    ~TfrmPerfilIdealFuncaoDetalheRelatorio() override;

private:
    QLabel* lblFuncao;
    QTextBrowser* rchRelatorio;
    QAction* actImprimir;

public:
    // "Função: <name> - Opção <n>".
    QString tituloCalculado() const;
    // Asks where to ("Opções") and sends "rvpPIF" there.
    void Imprimir();

private:
    QString funcao_;
    int opcao_ = 0;
};

} // namespace talvane
