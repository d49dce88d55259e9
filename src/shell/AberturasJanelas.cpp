// The one table that says how each command of the main window creates its
// window. A command absent here opens a window not built yet and stays
// disabled.

#include "ComandosPrincipal.h"
#include "ufrmAtualizacao.h"
#include "ufrmConfigurarBancoOffline.h"
#include "ufrmAlterarSenha.h"
#include "ufrmCadastroCategoria.h"
#include "ufrmCadastroUsuario.h"
#include "ufrmEmpresaNotificacaoConfig.h"
#include "ufrmGrupoAcesso.h"
#include "ufrmSobre.h"
#include "ufrmPrincipal.h"
#include "payroll/udmBeneficio.h"
#include "people/ufrmColaboradores.h"
#include "people/ufrmEmpresa.h"
#include "people/ufrmEmpresaFilial.h"
#include "people/ufrmLocalTrabalho.h"
#include "people/ufrmLocalTrabalhoRelatorioSeleciona.h"
#include "people/ufrmMVV.h"
#include "people/ufrmOrganograma.h"

#include <QTimer>

namespace talvane {

const std::map<QString, AberturaJanela>& aberturasJanelas() {
    static const std::map<QString, AberturaJanela> tabela = {
        {QStringLiteral("actDadosEmpresa"), {[](TfrmPrincipal* p) -> QWidget* { return new TfrmEmpresa(p); }, {}}},
        {QStringLiteral("actEmpresaFilial"), {[](TfrmPrincipal* p) -> QWidget* { return new TfrmEmpresaFilial(p); }, {}}},
        {QStringLiteral("actCadastroLocalTrabalho"),
         {[](TfrmPrincipal* p) -> QWidget* { return new TfrmLocalTrabalho(p); }, {}}},
        {QStringLiteral("actRelLocalTrabalho"),
         {[](TfrmPrincipal* p) -> QWidget* { return new TfrmLocalTrabalhoRelatorioSeleciona(p); }, {}}},
        {QStringLiteral("actMVV"), {[](TfrmPrincipal* p) -> QWidget* { return new TfrmMVV(p); }, {}}},
        {QStringLiteral("actOrganograma"), {[](TfrmPrincipal* p) -> QWidget* { return new TfrmOrganograma(p); }, {}}},
        {QStringLiteral("actColaborador"),
         {[](TfrmPrincipal* p) -> QWidget* { return new TfrmColaboradores(p); },
          [](TfrmPrincipal*) {
              if (dmBeneficio) dmBeneficio->Refresh();
          }}},
        {QStringLiteral("actCadastrarUsuario"),
         {[](TfrmPrincipal* p) -> QWidget* {
              TfrmCadastroUsuario::executa(p);
              return nullptr;
          },
          {}}},
        {QStringLiteral("actTrocarSenha"),
         {[](TfrmPrincipal* p) -> QWidget* {
              TfrmAlterarSenha::executa(p);
              return nullptr;
          },
          {}}},
        {QStringLiteral("actNotificacaoConf"),
         {[](TfrmPrincipal* p) -> QWidget* { return new TfrmEmpresaNotificacaoConfig(p); }, {}}},
        {QStringLiteral("actCategoria"), {[](TfrmPrincipal* p) -> QWidget* { return new TfrmCadastroCategoria(p); }, {}}},
        {QStringLiteral("actSobre"), {[](TfrmPrincipal* p) -> QWidget* { return new TfrmSobre(p); }, {}}},
        // Shown and released by its own routine, which re-applies the
        // commands' access afterwards.
        {QStringLiteral("actGrupoAcesso"),
         {[](TfrmPrincipal* p) -> QWidget* {
              actGrupoAcessoExecute(p);
              return nullptr;
          },
          {}}},
        {QStringLiteral("actDataBaseConfig"),
         {[](TfrmPrincipal* p) -> QWidget* { return frmConfigurarBancoOffline = new TfrmConfigurarBancoOffline(p); }, {}}},
        // The update watch works from its creation and is never shown. One at
        // a time: a new use replaces the previous watch, and a watch with
        // nothing to wait for is released at once.
        {QStringLiteral("actVerificaAtualizacao"),
         {[](TfrmPrincipal* p) -> QWidget* {
              delete frmVerificaAtualizacao;
              auto* w = new TfrmVerificaAtualizacao(p);
              frmVerificaAtualizacao = w;
              if (!w->Timer->isActive()) delete w;
              return nullptr;
          },
          {}}},
    };
    return tabela;
}

} // namespace talvane
