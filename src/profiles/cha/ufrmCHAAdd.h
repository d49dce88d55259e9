#pragma once
// "Adicionar Conhecimentos e Habilidades ": the wizard that records which
// knowledge and skill items (and specialist items under a knowledge item) a
// function requires. Step 1 picks a group of the catalogue, step 2 its
// knowledge items (with their specialist items), step 3 its skill items; a
// tick is written at once, so "&Finalizar" only closes.
//
//     TfrmCHAAdd frm(sessao, this, false, AreaAtividadeID);
//     ui::execModal(&frm);
//
// Created with Admin true and never shown it serves the link operations
// (ExcluirConhecimentoGenerico...), as the occupations window's removals do:
//
//     TfrmCHAAdd links(sessao, this, true, AreaAtividadeID);
//     if (!links.ExcluirConhecimentoGenerico(AreaAtividadeID, GenericoCHAID)) ...
//
// The steps, lists, buttons and searches serve other holders of competences
// too: a subclass hands its own link tables to the protected constructor and
// lays out its step buttons in botoesEtapa.

#include "core/edicao.h"
#include "core/ui/ufrmBase.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace talvane::data {
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

namespace profiles {
class TdmCHAAdd;
struct TabelasVinculoCHA;
}

class TfrmCHAAdd : public ui::TfrmBase {
    Q_OBJECT
public:
    TfrmCHAAdd(Sessao& sessao, QWidget* owner, bool Admin, int AreaAtividadeID, const QString& edicao = EdicaoSistema());
    ~TfrmCHAAdd() override;

protected:
    profiles::TdmCHAAdd* dmCHAAdd;
    data::DataSource* dtsGrupo;
    data::DataSource* dtsGenerico;
    data::DataSource* dtsEspecialista;

    QTabWidget* pgcEtapas;             // "Etapa 1 - Grupos", "Etapa 2 - Conhecimentos", "Etapa 3 - Habilidades"
    QWidget* tabGrupos;
    QWidget* tabConhecimentos;
    QWidget* tabHabilidades;
    ui::DBGrid* dbgGrupo;
    QGroupBox* gbConhecimento;
    QPushButton* btnSelecionarConhecimento;
    QPushButton* btnRemoverConhecimento;
    QLineEdit* edtBuscaConhecimento;
    QPushButton* btnLimparConhecimento;
    ui::DBGrid* dbgConhecimento;
    QGroupBox* gbEspecialista;
    QPushButton* btnSelecionarEspecialista;
    QPushButton* btnRemoverEspecialista;
    ui::DBGrid* dbgEspecialista;
    QGroupBox* gbHabilidade;
    QPushButton* btnSelecionarHabilidade;
    QPushButton* btnRemoverHabilidade;
    QLineEdit* edtBuscaHabilidade;
    QPushButton* btnLimparHabilidade;
    ui::DBGrid* dbgHabilidade;
    QPushButton* btnAnterior;          // "<< &Anterior"
    QPushButton* btnProximo;           // "&Próximo >>"
    QPushButton* btnFinalizar;         // "&Finalizar"
public:
    // The link operations (see profiles::TdmCHAAdd): true on success.
    bool InserirConhecimentoGenericoAreaAtividadade(int AreaAtividadeID, int GenericoCHAID);
    bool InserirConhecimentoEspecialistaAreaAtividadade(int GenericoID, int EspecialistaCHAID);
    bool ExcluirConhecimentoGenerico(int AreaAtividadeID, int GenericoCHAID);
    bool ExcluirConhecimentoEspecialista(int AreaAtividadeCHAGenericoID, int EspecialistaCHAID);
    bool ExcluirTodosConhecimentoEspecialista(int AreaAtividadeCHAGenericoID);
    int PegaConhecimentoGenericoID(int GenericoCHAID);
    int VerificaConhecimentoGenericoCadadastrado(int AreaAtividadeID, int GenericoCHAID);
    int VerificaConhecimentoEspecialistaCadadastrado(int GenericoID, int EspecialistaCHAID);

    int etapa() const;                 // 0, 1 or 2

protected:
    // The links of another holder (`dono`: its key), the company's catalogue.
    TfrmCHAAdd(Sessao& sessao, QWidget* owner, const profiles::TabelasVinculoCHA& tabelas, int dono);

    void showEvent(QShowEvent* event) override;
    // The step buttons on arriving at step `indice`.
    virtual void botoesEtapa(int indice);
    // Whether the steps may change now (`porBotao`: by a step button, not by a tab).
    virtual bool podeMudarEtapa(bool porBotao) const;
    virtual void atualizaBotoes();

private:
    void montaTela();
    void mudouEtapa(int indice);
    void aplicaEtapa(int indice);
    void atualizaEspecialista();
    void filtra();
    void duploClique(QObject* grade, bool especialista);

    bool reduzidoCV_ = false;          // the company's catalogue in edition "CV": the first group's knowledge alone
    int etapaAtual_ = 0;
    bool mostrado_ = false;
    bool porBotao_ = false;
};

} // namespace talvane
