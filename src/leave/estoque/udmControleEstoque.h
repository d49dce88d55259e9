#pragma once
// The stock window's data: the company's items with their totals (one
// statement, a fixed condition per display choice), the stock categories,
// the movements of one item (read when its tab opens, filters bound), and
// the deletions, each in one transaction.

#include "core/access/sessao.h"

#include <QDate>
#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmControleEstoque : public QObject {
    Q_OBJECT
public:
    // "Exibir" (rdgExibir) and the movement filter (rdgOperacao).
    enum Exibir { Todos = 0, AbaixoMinimo = 1, EPI = 2, Categoria = 3 };
    enum Operacao { Todas = 0, Entrada = 1, Saida = 2 };
    // "Ordenar por:".
    enum Ordem { PorTitulo = 0, PorUnidade = 1, PorEstoqueMinimo = 2 };

    TdmControleEstoque(Sessao& sessao, QObject* parent = nullptr);

    // Items: EstoqueItemID, Titulo, Obs, EstoqueMinimo, Unidade, EPI,
    // CodigoEPI, VidaEPI, CategoriaID, Patrimonio, TotalEntrada, TotalSaida;
    // calculated calcSaldoEstoque, calcCategoria, calcStatus (StatusEstoque)
    // and calcStatusTexto (empty: the cell's colour tells).
    data::ClientDataSet* cdsItem;
    // Stock categories of the company (CategoriaID, Titulo) by title.
    data::ClientDataSet* cdsCategoria;
    // Movements of one item, see abreOperacoes.
    data::ClientDataSet* cdsOperacao;

    void abreCategorias();
    // Reads the items for the display choice; `CategoriaID` and
    // `semCategoria` serve "Categoria". The current item is kept when it is
    // still listed, and the sort stays.
    void abreItens(int exibir, int CategoriaID = 0, bool semCategoria = false);
    // Titles containing `texto` (case ignored); empty removes the filter.
    void buscaItem(const QString& texto);
    // A new sort index on the field of `ordem`, descending when asked; the
    // previous index goes.
    void ordena(int ordem, bool decrescente);
    int itemAtual() const;

    // Movements of `EstoqueItemID`, optionally of one kind and with `Data`
    // from `de` to `ate` (both included): Registro (position), Data,
    // Operacao, Qtd, ColaboradorID, UsuarioID, DataHora, Obs, ValorUnitario
    // and the calculated calcOperacao, calcIcone, calcColaborador,
    // calcUsuario, calcValorUnitario.
    void abreOperacoes(int EstoqueItemID, int operacao, bool comData, const QDate& de, const QDate& ate);

    // Deletes the current movement, then reads the items again.
    void excluiOperacaoAtual();
    // Movements of the current item.
    int contaOperacoesAtual();
    // Deletes the current item with its movements, then reads the items again.
    void excluiItemAtual();

    // The user's name as the main window's user list gives it: "Eu" for the
    // signed-in user, else the person's nickname, else the first name.
    static QString nomeUsuario(int UsuarioID, int UsuarioLogado, const QString& apelido, const QString& nome);

private:
    Sessao& sessao_;
    int exibir_ = Todos;
    int categoria_ = 0;
    bool semCategoria_ = false;
    QString indice_;
    int ordem_ = PorTitulo;
    bool decrescente_ = false;
};

} // namespace talvane
