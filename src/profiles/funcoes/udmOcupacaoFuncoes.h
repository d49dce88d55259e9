#pragma once
// The data of the functions page of the occupations window: the functions
// (AreaAtividade) of one family of the signed-in company and what describes
// the current function: responsibilities (Atividade), the knowledge and skill
// links to the competence catalogue, expected results, resources, challenges
// and the external and internal contacts.
//
// Every post is applied to the database at once. The rules that refuse a
// save or a deletion call `aoRecusar` and throw data::Abort; the questions
// go to `aoConfirmar` (Yes/No, No preselected).

#include "core/access/sessao.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
} // namespace talvane::data

namespace talvane::profiles {

// Sub-pages of the functions page, in their order.
enum PaginaFuncoes {
    pgFuncoes = 0,
    pgResponsabilidade,
    pgConhecimentos,
    pgHabilidades,
    pgResultado,
    pgRecurso,
    pgDesafios,
    pgContato,
};

struct RecusaFuncoes {
    QString texto;
    QString titulo;                      // "Atenção" or "Aviso"
    data::ClientDataSet* ds = nullptr;   // the list concerned (nullptr: none)
    QString campo;                       // the field to focus (empty: none)
    int pagina = -1;                     // the sub-page to show (-1: stay)
    bool cancela = false;                // the edit is cancelled (a template row)
};

// One description list of a function (results, resources, challenges,
// external and internal contacts).
struct ListaDescricao {
    data::ClientDataSet* ds = nullptr;
    QString campo;          // the text column
    int tamanho = 0;        // its size
    QString vazio;          // refusal of an empty text
    QString excluir;        // the delete question
    int pagina = 0;
};

class TdmOcupacaoFuncoes : public QObject {
    Q_OBJECT
public:
    TdmOcupacaoFuncoes(Sessao& sessao, QObject* parent = nullptr);
    ~TdmOcupacaoFuncoes() override;

    data::ClientDataSet* cdsArea;          // the family's functions, by Area
    data::ClientDataSet* cdsAtividade;     // the function's responsibilities, by text; filtered by the search
    data::ClientDataSet* cdsGenerico;      // the function's knowledge/skill links with the catalogue text; filtered by Tipo
    data::ClientDataSet* cdsEspecialista;  // the specialist links under the current knowledge link
    data::ClientDataSet* cdsResultado;
    data::ClientDataSet* cdsRecurso;
    data::ClientDataSet* cdsDesafio;
    data::ClientDataSet* cdsContatoE;      // Tipo 'E'
    data::ClientDataSet* cdsContatoI;      // Tipo 'I'

    // The five description lists, in page order (the two contacts last).
    const QList<ListaDescricao>& descricoes() const { return descricoes_; }
    const ListaDescricao* descricao(data::ClientDataSet* ds) const;

    std::function<bool(const QString&)> aoConfirmar;
    std::function<void(const RecusaFuncoes&)> aoRecusar;

    // ---- lists ---------------------------------------------------------------
    // Opens the functions of the family (0: closes every list).
    void abreFuncoes(int FamiliaID);
    int familiaID() const { return familiaID_; }
    void fechaTudo();
    // Closes the lists of the current function (moving to another function).
    void fechaDetalhes();
    bool temFuncao() const;
    int funcaoAtual() const;      // 0 without one (or while it is new)
    QString nomeFuncao() const;
    QString nomeFamilia(int familiaID) const;   // the family's name, for a file name

    void abreAtividades();
    // Keeps the responsibilities whose text holds `texto` (trimmed, any case); empty: all.
    void filtraAtividades(const QString& texto);
    QString filtroAtividades() const { return filtro_; }
    // The generic links (opened when closed) shown for Tipo "C" or "H".
    void abreGenericos(const QString& tipo);
    void abreEspecialistas();
    void abreDescricao(data::ClientDataSet* ds);

    // ---- saving ----------------------------------------------------------------
    // Posts and applies a pending edit of `ds`, then reads the list again on
    // the saved row. False when a rule refused it (the record stays in edit,
    // or its edit is cancelled for a template row).
    bool salva(data::ClientDataSet* ds);
    // Posts what is pending in every list (responsibilities, then functions,
    // then the descriptions). False when one was refused.
    bool postaPendentes();
    void novo(data::ClientDataSet* ds);   // a new row at the end of the list

    // ---- deleting --------------------------------------------------------------
    bool excluiFuncao();
    bool excluiAtividade();
    bool excluiDescricao(data::ClientDataSet* ds);
    bool removeConhecimento();
    bool removeEspecialista();
    bool removeHabilidade();

    // ---- text lists ---------------------------------------------------------------
    // The texts of the list as shown (responsibilities with the current filter).
    QStringList textos(data::ClientDataSet* ds) const;
    // Appends every line that is not blank and that no row has yet (exact,
    // case-sensitive) with the save rules, all in one transaction; returns
    // the number of rows added. A line too long for the field is refused with
    // its number and nothing is added.
    int importa(data::ClientDataSet* ds, const QStringList& linhas);

    // The texts of the Excel workbook of the current function.
    QStringList conhecimentos() const;
    QStringList habilidades() const;
    QStringList responsabilidades() const;   // all, without the filter

    // Names of the positions whose levels use the function.
    QStringList cargosDaFuncao(int AreaAtividadeID) const;

signals:
    void funcoesAlteradas();     // a function was saved or deleted
    void atividadeExcluida();    // a responsibility left position levels

private:
    void prepara(data::ClientDataSet* ds, const QString& tabela, const QString& chave, const QString& sql);
    [[noreturn]] void recusa(const RecusaFuncoes& r);
    [[noreturn]] void recusa(const QString& texto, const QString& titulo);
    bool confirma(const QString& texto);
    void antesFuncao(data::ClientDataSet& ds);
    void antesAtividade(data::ClientDataSet& ds);
    void antesDescricao(data::ClientDataSet& ds);
    void aplica(data::ClientDataSet& ds);
    void excluiLinha(data::ClientDataSet* ds, const std::function<void(data::SqlConnection&)>& antes = {});
    QStringList lista(const QString& sql, int id) const;
    qint64 conta(const QString& sql, const QVariantMap& p) const;

    Sessao& sessao_;
    int familiaID_ = 0;
    int funcaoDetalhes_ = 0;   // the function whose details may be open
    QString filtro_;
    QString tipo_ = QStringLiteral("C");
    bool emLote_ = false;
    bool cancelarEdicao_ = false;
    QList<ListaDescricao> descricoes_;
};

} // namespace talvane::profiles
