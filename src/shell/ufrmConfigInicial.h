#pragma once
// First-access configuration of a new company: copies the position and
// function templates that fit the company's market, then clears
// Empresa.PrimeiroAcesso. It does its whole work while it is created and is
// never shown. The whole configuration is one transaction: a failure leaves
// nothing copied and PrimeiroAcesso true, so the next sign-in tries again
// without duplicating anything. Errors reach the caller.

#include "shell/consultasEmpresa.h"   // FamiliasModeloDoMercado, ConfiguraCargosFuncoes

#include <QList>
#include <QWidget>

namespace talvane {

struct Sessao;

class TfrmConfigInicial : public QWidget {
    Q_OBJECT
public:
    // Configures the session's company on its central connection.
    explicit TfrmConfigInicial(Sessao& sessao, QWidget* owner = nullptr);
    void ConfiguraCargosFuncoes();

private:
    Sessao& sessao_;
};


} // namespace talvane
