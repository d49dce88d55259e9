#pragma once
// "Cadastro de Benefícios": the benefit types ("Tipo" tab) and the benefits of
// the current type ("Benefícios" tab) of the signed-in company, the
// add-to-salary toggle, the conversions of a benefit into a variable benefit
// (TfrmBeneficioVariavel) or a health plan (TfrmPlanoSaude), and the side
// panel with the salary survey's benefit results.
//
// With Admin true the window keeps the standard types (types without
// company) and offers their export to a company (TfrmBeneficioExportar). That
// mode lists every company and writes into any of them, so it opens only in
// the administrator edition (EdicaoSistema "A"); elsewhere the constructor
// says so and throws data::Abort.

#include "core/edicao.h"
#include "core/ui/ufrmBase.h"
#include "payroll/beneficio/udmCadastroBeneficio.h"

#include <QColor>
#include <QList>
#include <QModelIndex>

class QAction;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace talvane::data {
class ClientDataSet;
class DataSource;
struct UpdateError;
enum class ReconcileAction;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TfrmBeneficio : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmBeneficio(Sessao& sessao, QWidget* AOwner, bool Admin, const QString& Edicao = EdicaoSistema());
    ~TfrmBeneficio() override;

    const bool Admin;

private:
    TdmCadastroBeneficio* dmCadastroBeneficio = nullptr;
    data::ClientDataSet* cdsBeneficioTipo = nullptr;
    data::ClientDataSet* cdsBeneficio = nullptr;
    data::DataSource* dtsBeneficioTipo = nullptr;
    data::DataSource* dtsBeneficio = nullptr;

    QTabWidget* pgcBeneficio = nullptr;
    QWidget* tabTipo = nullptr;
    QWidget* tabBeneficio = nullptr;
    ui::DBGrid* dbgTipo = nullptr;               // "Título", "Qtd. Benefícios"
    QLabel* lblObsTipo = nullptr;                // "  Observação do tipo <Titulo>:"
    QPlainTextEdit* mmoObsTipo = nullptr;
    QLabel* lblTituloBeneficio = nullptr;        // the current type's Titulo
    ui::DBGrid* dbgBeneficio = nullptr;
    QLabel* lblObsBeneficio = nullptr;           // "  Observação do benefício <Nome>:"
    QPlainTextEdit* mmoObsBeneficio = nullptr;
    QGroupBox* pnlPesquisa = nullptr;            // "Resultado da Pesquisa"
    QLabel* lblPercentualInteresse = nullptr;

private:
    QList<QLabel*> lblBeneficioPesquisa;         // twelve names
    QList<QLabel*> lblPercentualPesquisa;        // twelve shares

private:
    QAction* actNovoTipo = nullptr;              // tag 1
    QAction* actSalvarTipo = nullptr;            // tag 2
    QAction* actCancelarTipo = nullptr;          // tag 3
    QAction* actExcluirTipo = nullptr;           // tag 4
    QAction* actNovo = nullptr;                  // benefits: tag 1
    QAction* actSalvar = nullptr;                // tag 2
    QAction* actCancelar = nullptr;              // tag 3
    QAction* actExcluir = nullptr;               // tag 4
    QAction* actAgregar = nullptr;               // add-to-salary toggle, tag 5
    QAction* actBeneficioVariavel = nullptr;     // "Benefício Varíavel por Mês", tag 2 (it saves)
    QAction* actPlanoSaude = nullptr;            // "Configurar Plano Saúde", tag 2 (it saves)
    QAction* actConsultarPesquisa = nullptr;     // "Consultar Pesquisa"
    QAction* actExportar = nullptr;              // "E&xportar", standard mode only
    QAction* actFechar = nullptr;                // "&Fechar"
public:
    // The commands; each tells the user why it stopped and returns whether it did its work.
    bool NovoTipo();
    bool SalvarTipo();
    bool CancelarTipo();
    bool ExcluirTipo();
    bool Novo();
    bool Salvar();
    bool Cancelar();
    bool Excluir();
    bool AgregarSalario();
    bool ConfigurarBeneficioVariavel();
    bool ConfigurarPlanoSaude();
    void ConsultarPesquisa();
    bool Exportar();

    // Flags of the register: a type row is being inserted; benefit changes
    // wait to be applied; a conversion is running (the benefit checks are skipped).
    bool inserindoTipo() const { return inserindoTipo_; }
    bool aplicarBeneficios() const { return aplicarBeneficios_; }
    bool convertendo() const { return convertendo_; }

    // The colour of the amount cells of a health-plan or variable benefit ("Coluna desativada").
    static QColor corColunaDesativada() { return QColor(0x09, 0x3C, 0xB3); }
    // The colour the benefit grid paints a cell with (invalid: the grid's own).
    QColor corCelulaBeneficio(const QModelIndex& indice) const;

protected:
    void aplicaDireitos() override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void abre();
    void mudaAba(int indice);
    void mostraAba(QWidget* aba);
    void atualizaRotulos();
    void atualizaAgregar();
    void atualizaAcoes();
    void focaCampo(ui::DBGrid* grade, const QString& campo);
    void confirmaCelulas();
    bool recusa(const QString& texto, ui::DBGrid* grade = nullptr, const QString& campo = QString(), QWidget* aba = nullptr);
    bool gravaTipos();           // posts and applies the types; false when refused or failed
    bool gravaBeneficios();      // posts and applies the benefits
    bool aplicaBeneficios();     // applies pending benefit changes and reads them again
    bool converte(payroll::Conversao c);
    bool fechamentoPermitido();

    bool inserindoTipo_ = false;
    bool aplicarBeneficios_ = false;
    bool convertendo_ = false;
    bool fechamentoAceito_ = false;
    bool relendoTipos_ = false;
    int abaAtual_ = 0;
};

} // namespace talvane
