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
//
// Reading and storing show their progress in a box with "Cancelar" once they
// last past a moment (ui::EsperaRede); the window is kept drawn meanwhile.
// "Cancelar" while reading leaves the preview empty; while storing, it leaves
// the database as it was (one transaction, reasons included). The preview
// holds at most kPontosPrevia punches, whatever the file's size: the punches
// after them are counted and checked as the file is read, and read from the
// file again on "&Confirmar" (a file changed in the meantime is refused and
// nothing is written).

#include "core/ui/ufrmBase.h"
#include "leave/ponto/importacaoPonto.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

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
    // The most punches the preview holds (some 70 MB).
    static constexpr int kPontosPrevia = 200000;

    TfrmImportarHorarios(Sessao& sessao, QWidget* AOwner);
    ~TfrmImportarHorarios() override;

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

    // The punches of the file read after those of the preview.
    struct Restantes {
        QString caminho;
        qint64 tamanho = 0;
        QDateTime modificado;
        std::unique_ptr<leave::CodigosPonto> codigos; // the codes the file was matched with
        int ultimaLinhaPrevia = 0;                    // the line of the preview's last punch
        qint64 pontos = 0;
        leave::LinhasAnotadas horaErrada; // lines of mistyped times
        QStringList motivos;              // texts that are no time, each once, in order
    };
    Restantes restantes_;
};

} // namespace talvane
