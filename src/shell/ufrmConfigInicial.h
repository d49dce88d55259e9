#pragma once
// First-access configuration of a new company: copies the position and
// function templates that fit the company's market, then clears
// Empresa.PrimeiroAcesso. It does its whole work while it is created and is
// never shown. The whole configuration is one transaction: a failure leaves
// nothing copied and PrimeiroAcesso true, so the next sign-in tries again
// without duplicating anything. Errors reach the caller.

#include <QList>
#include <QWidget>

namespace talvane {

namespace data { class SqlConnection; }
struct Sessao;

// The template families for a company's market, in copy order.
QList<int> FamiliasModeloDoMercado(const QString& mercado, const QString& mercadoTipo, bool afiliado);

// Copies the families of the company's market (with career plans) and clears
// PrimeiroAcesso, in one transaction. Returns the families copied; none when
// the company's PrimeiroAcesso is not true (another workstation did it).
QList<int> ConfiguraCargosFuncoes(data::SqlConnection& c, int empresaId);

class TfrmConfigInicial : public QWidget {
    Q_OBJECT
public:
    // Configures the session's company on its central connection.
    explicit TfrmConfigInicial(Sessao& sessao, QWidget* owner = nullptr);
    void ConfiguraCargosFuncoes();

private:
    Sessao& sessao_;
};

extern TfrmConfigInicial* frmConfigInicial;

} // namespace talvane
