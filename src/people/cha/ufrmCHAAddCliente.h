#pragma once
// "Adicionar Conhecimentos e Habilidades ": the knowledge and skill items (and
// specialist items under a knowledge item) a person holds, chosen from the
// signed-in company's catalogue in three steps: "Etapa 1 - Grupos", "Etapa 2 -
// Conhecimentos", "Etapa 3 - Habilidades". Every choice is written at once;
// "&Finalizar" only closes. The steps, lists, searches and one-item commands
// are those of the function wizard (TfrmCHAAdd) on the person's link tables;
// this window adds its own step buttons and, on step 3, "Selecionar Todos" and
// "Remover Todos" over the skills listed.
//
//     TfrmCHAAddCliente frm(sessao, this, ColaboradorID);
//     ui::execModal(&frm);

#include "profiles/cha/ufrmCHAAdd.h"

namespace talvane {

class TfrmCHAAddCliente : public TfrmCHAAdd {
    Q_OBJECT
public:
    TfrmCHAAddCliente(Sessao& sessao, QWidget* owner, int ColaboradorID);

    int ColaboradorID() const;

private:
    QPushButton* btnSelecionarTodos;
    QPushButton* btnRemoverTodos;

public:
    // The two commands on every skill listed (the search applied): asked
    // first, written in one transaction under the loading window.
    void SelecionarTodos();
    void RemoverTodos();

protected:
    void botoesEtapa(int indice) override;
    bool podeMudarEtapa(bool porBotao) const override;
    void atualizaBotoes() override;

private:
    void emTodos(bool selecionar);
};

} // namespace talvane
