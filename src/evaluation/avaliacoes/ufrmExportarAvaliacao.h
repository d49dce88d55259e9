#pragma once
// "Exportar Avaliação" (administrator edition): copies a master model into a
// company that has no copy of it yet (evaluation::exportaAvaliacao).

#include "core/ui/ufrmBase.h"

class QComboBox;
class QPushButton;

namespace talvane {

class TfrmExportarAvaliacao : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmExportarAvaliacao(Sessao& sessao, QWidget* parent, int AvaliacaoID);

private:
    QComboBox* cbxEmpresa;        // "Selecione a Empresa:"
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

private:
    void carregaEmpresas();
    bool exporta();
    int avaliacaoID_;
};

} // namespace talvane
