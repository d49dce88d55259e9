#pragma once
// The dialogs of the occupations window: the departments picker
// (TfrmSelecionarDepSetor), the reporting-line picker (TfrmReporte), the
// revision of a position (TfrmRevisaoCargo) and the list of records that keep
// a family from being deleted (TFrmExibeRelacao). Each takes the session
// first, is shown modally by its caller and frees itself when closed.

#include "core/ui/ufrmBase.h"

#include <QVariantMap>

#include <functional>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

namespace profiles {
class TdmOcupacao;
}

// "Seleção do departamento/setor": the company's teams that are not yet
// departments of the position; a click marks a team; "&Confirmar" links the
// marked teams (one transaction) and closes.
class TfrmSelecionarDepSetor : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmSelecionarDepSetor(Sessao& sessao, QWidget* owner, const QString& Cargo, int TituloID);
    ~TfrmSelecionarDepSetor() override;

    // Opens the register of teams ("Adicionar equipe"); set by the shell.
    // While it is empty the button is disabled.
    static std::function<void(QWidget* dono, Sessao& sessao)> abreCadastroEquipe;

    data::ClientDataSet* cdsEquipe;   // EquipeID, Nome, icalcSelecionado
    ui::DBGrid* dbgEquipe;
    QLabel* lblCargo;
    QPushButton* btnAdicionarEquipe;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

    void carrega();
    // Inserts one EquipeTitulo row per marked team; the number inserted.
    int confirma();

private:
    int tituloID_;
};

// "Cargo Reporte": the positions of the family, other than the current one,
// that it does not report to yet, with a name filter.
class TfrmReporte : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmReporte(Sessao& sessao, QWidget* owner, int TituloID, int FamiliaID);

    data::ClientDataSet* cdsCargo;    // TituloID, Titulo
    QLabel* lblCargo;
    QLineEdit* edtFiltro;
    ui::DBGrid* dbgCargo;
    QPushButton* btnSelecionar;
    QPushButton* btnCancelar;

    void filtra(const QString& texto);
    void seleciona();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int tituloID_;
};

// "Atualização da revisão do cargo.": writes the new revision and its date
// into the occupations window's current position and saves it.
class TfrmRevisaoCargo : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmRevisaoCargo(Sessao& sessao, QWidget* owner, profiles::TdmOcupacao& dados);

    QLabel* lblRevisaoAnterior;
    QLineEdit* edtNovaRevisao;
    QDateTimeEdit* edtData;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

private:
    profiles::TdmOcupacao& dados_;
};

// "Relações com o cadastro": a caption and a read-only grid of the caller's
// query, one column per field (600 pixels wide alone, else 200 each).
class TFrmExibeRelacao : public ui::TfrmBase {
    Q_OBJECT
public:
    TFrmExibeRelacao(Sessao& sessao, QWidget* owner, const QString& rotulo, const QString& sql, const QVariantMap& params);

    QLabel* lblRelacao;
    data::ClientDataSet* cdsRelacao;
    ui::DBGrid* dbgRelacao;
    QPushButton* btnFechar;
};

} // namespace talvane
