#include "payroll/resumo/ufrmRelatorioResumoFinanceiroEquipe.h"

#include "core/export/excelexport.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/preview.h"
#include "payroll/beneficio/udmBeneficio.h"
#include "payroll/planosaude/udmPlanoSaude.h"
#include "session/logotipo.h"

#include <QDesktopServices>
#include <QImage>
#include <QUrl>

namespace talvane {

TfrmRelatorioResumoFinanceiroEquipe::Resultado TfrmRelatorioResumoFinanceiroEquipe::gera(
    Sessao& sessao, QWidget* AOwner, const QStringList& ListaEquipe, bool MostrarColaborador, bool Cargo,
    bool DataAdmissao, bool Salario, bool Beneficio, bool Total, bool xml) {
    Resultado r;
    QObject modulos;   // owns a benefit module made for this report alone
    // An export error is shown in its own words (ExcelExportError's text).
    ui::executa([&] {
        const QImage logo = LogotipoOuVazio(sessao);  // told; it goes on without it
        // The run's module with its caches read again, or one of this report's own.
        TdmBeneficio& beneficio = moduloBeneficioAtual(sessao, &modulos);
        payroll::OpcoesResumoEquipe o;
        o.MostrarColaborador = MostrarColaborador;
        o.Cargo = Cargo;
        o.DataAdmissao = DataAdmissao;
        o.Salario = Salario;
        o.Beneficio = Beneficio;
        o.Total = Total;
        o.pessoas = MostrarColaborador || xml;
        {
            ui::WaitCursor espera;
            r.dados = payroll::carregaResumoEquipes(sessao, beneficio, ListaEquipe, o, QDate::currentDate());
        }
        if (xml) {
            const QString nome = ui::messages().saveFileNameWithSuffix(
                QStringLiteral("Salvar"), QStringLiteral("Pasta de trabalho do Excel (*.xlsx)"), QString(), QStringLiteral("xlsx"));
            if (nome.isEmpty()) return;
            {
                ui::WaitCursor espera;
                payroll::exportaResumoEquipes(r.dados, nome);
            }
            r.arquivo = nome;
            r.gerado = true;
            QDesktopServices::openUrl(QUrl::fromLocalFile(nome));   // the desktop's handler for workbooks
            return;
        }
        {
            ui::WaitCursor espera;
            r.documento = payroll::relatorioResumoEquipes(r.dados, logo);
        }
        r.gerado = true;
        report::showPreview(r.documento, AOwner, QStringLiteral("Resumo Financeiro da Equipe"),
                            QStringLiteral("ResumoFinanceiroEquipe.pdf"));
    });
    return r;
}

} // namespace talvane
