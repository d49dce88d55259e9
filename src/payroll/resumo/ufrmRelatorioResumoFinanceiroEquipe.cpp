#include "payroll/resumo/ufrmRelatorioResumoFinanceiroEquipe.h"

#include "core/data/connection.h"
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

std::function<void(const QString&)> TfrmRelatorioResumoFinanceiroEquipe::abreArquivo = [](const QString& arquivo) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
};

TfrmRelatorioResumoFinanceiroEquipe::TfrmRelatorioResumoFinanceiroEquipe(Sessao& sessao, QWidget* AOwner,
                                                                         const QStringList& ListaEquipe,
                                                                         bool MostrarColaborador, bool Cargo,
                                                                         bool DataAdmissao, bool Salario, bool Beneficio,
                                                                         bool Total, bool xml)
    : QObject(AOwner) {
    setObjectName(QStringLiteral("frmRelatorioResumoFinanceiroEquipe"));
    // An export error is shown in its own words (ExcelExportError's text).
    ui::executa([&] {
        const QImage logo = LogotipoOuVazio(sessao);  // told; it goes on without it
        // The run\'s module, or one of this window\'s own.
        TdmBeneficio& beneficio = moduloBeneficio(sessao, this);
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
            dados_ = payroll::carregaResumoEquipes(sessao, beneficio, ListaEquipe, o, QDate::currentDate());
        }
        if (xml) {
            const QString nome = ui::messages().saveFileNameWithSuffix(
                QStringLiteral("Salvar"), QStringLiteral("Pasta de trabalho do Excel (*.xlsx)"), QString(), QStringLiteral("xlsx"));
            if (nome.isEmpty()) return;
            {
                ui::WaitCursor espera;
                payroll::exportaResumoEquipes(dados_, nome);
            }
            arquivo_ = nome;
            gerado_ = true;
            if (abreArquivo) abreArquivo(nome);
            return;
        }
        {
            ui::WaitCursor espera;
            doc_ = payroll::relatorioResumoEquipes(dados_, logo);
        }
        gerado_ = true;
        report::showPreview(doc_, AOwner, QStringLiteral("Resumo Financeiro da Equipe"),
                            QStringLiteral("ResumoFinanceiroEquipe.pdf"));
    });
}

} // namespace talvane
