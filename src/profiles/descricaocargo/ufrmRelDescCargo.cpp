/*
 * Builds the job description sheet for one career-plan level and passes it on for output, and
 * opens the level chooser for one function. gera reads the data, the logo and the server date in
 * that order inside one ui::executa call, so an exception at any step skips the steps after it.
 * AbreRelatorioFuncaoISO first checks that the function has a position, then runs the modal
 * chooser, which comes back to gera with the level picked.
 */
#include "profiles/descricaocargo/ufrmRelDescCargo.h"
#include "profiles/descricaocargo/ufrmSelectCargoFuncao.h"

#include "core/access/sessaobanco.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "profiles/descricaocargo/descricaoCargo.h"
#include "profiles/saidaRelatorio.h"
#include "session/logotipo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvane {

TfrmRelDescCargo::Resultado TfrmRelDescCargo::gera(Sessao& sessao, QWidget* AOwner, int Plano) {
    Resultado r;
    if (Plano <= 0) {
        ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Bug: PlanoID=%1").arg(Plano), ui::Icon::Information);
        return r;
    }
    ui::executa(
        [&] {
            const profiles::DescricaoCargo d = profiles::leDescricaoCargo(sessao, sessao.EmpresaID, Plano);
            QImage logo;
            CarregaLogotipoEmpresa(logo, sessao);   // no logo: the notice, and no sheet
            r.documento = profiles::relatorioDescricaoCargo(d, logo, dataHoraServidor(sessao).date());
            const QString titulo = QStringLiteral("Descrição de Cargo");
            QString nome = titulo + QStringLiteral(" - ") + d.Cargo;   // a proposal without path characters
            // Cargo is free text, and these characters are not allowed in Windows file names.
            // "Analista/Vendas" gives "Descrição de Cargo - AnalistaVendas.pdf"; the sheet itself
            // keeps the name unchanged.
            nome.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")));
            profiles::enviaRelatorio(AOwner, r.documento, titulo, nome + QStringLiteral(".pdf"));
        },
        ui::Ampulheta::Sim);
    return r;
}


void AbreRelatorioFuncaoISO(Sessao& sessao, QWidget* AOwner, int AreaAtividadeID) {
    bool temCargo = false;
    // A failed query ends here, so that temCargo, still false, is not mistaken for a function
    // without a position.
    if (!ui::executa([&] { temCargo = profiles::funcaoTemCargo(sessao, AreaAtividadeID); })) return;
    if (!temCargo) {
        ui::messages().show(QStringLiteral("Aviso"), QStringLiteral("Essa função ainda não pertence a nenhum cargo."),
                            ui::Icon::Information);
        return;
    }
    TfrmSelectCargoFuncao frm(sessao, AOwner, AreaAtividadeID);
    ui::execModal(&frm);
}

} // namespace talvane
