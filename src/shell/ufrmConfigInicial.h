#pragma once
// First-access configuration of a new company: copies the position and
// function templates that fit the company's market, then clears
// Empresa.PrimeiroAcesso. It does its whole work while it is created and is
// never shown.

#include <QWidget>

namespace talvane {

class TfrmConfigInicial : public QWidget {
    Q_OBJECT
public:
    explicit TfrmConfigInicial(QWidget* owner = nullptr);
    void ConfiguraCargosFuncoes();
};

extern TfrmConfigInicial* frmConfigInicial;

} // namespace talvane
