#pragma once
// "Importar Horarios": a punch file of the time clock read into an editable
// preview (Nome, Data, Horario), then stored on "&Confirmar". Lines left out
// by the file's rules (fewer than three fields, a code no person holds) are
// counted and named by line number before anything is stored; a date that is
// not dd/mm/yyyy refuses the whole file. Reasons the company has not
// registered are asked for (TfrmAddMotivo) and stored with the punches in one
// transaction; punches identical to stored ones are skipped and counted.
// A file larger than leave::kLimiteArquivoPontos is refused before it is
// read; the file is read line by line with a progress bar.

#include "core/ui/ufrmBase.h"

#include <QString>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
} // namespace talvane::data

namespace talvane::ui {
class DBGrid;
}

namespace talvane {

class TdmImportarHorarios;

class TfrmImportarHorarios : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmImportarHorarios(Sessao& sessao, QWidget* AOwner);

private:
    QAction* actImportar;
    QAction* actEstornar;
    data::ClientDataSet* cdsHorarios;   // Nome, ColaboradorID, Data, Horario, Linha
    data::DataSource* dtsHorarios;
    ui::DBGrid* dbgHorarios;
    QLabel* lblResumo;
    QProgressBar* pbLeitura;   // shown while the file is read
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

public:
    // "Importar pontos": asks for the file and reads it into the preview.
    void Importar();
    // Reads a file into the preview (the dialog's work after the choice).
    bool LeArquivo(const QString& caminho);
    // "&Confirmar": stores the preview; true when stored (the window then closes).
    bool Confirmar();

private:
    void limpa();
    TdmImportarHorarios* dm_;
};

} // namespace talvane
