#pragma once
// The data of the employee record (TfrmColaboradores): the list of the
// company's persons in its three modes, the company lists the record looks
// things up in, the person's details (documents, dependants, previous jobs,
// courses) and the rules of saving and deleting a person. It needs no widget:
// the window builds its widgets over these datasets, and tests drive the
// module on a database alone.
//
// Created with the session; every statement is bound to the session's
// company (and user, for the director flag). Refusals reach the window
// through `aoRecusar` before the operation stops with data::Abort.

#include "core/access/sessao.h"
#include "people/recusa.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmColaboradores : public QObject {
    Q_OBJECT
public:
    explicit TdmColaboradores(Sessao& sessao, QObject* parent = nullptr);
    ~TdmColaboradores() override;

    Sessao& sessao() const { return sessao_; }

    // The list modes ("Selecionar por: "): employees, former employees, and
    // candidates in the selection process.
    enum ModoLista { Contratados = 0, Demitidos = 1, ProcessoSelecao = 2 };

    // The record counter: the persons of the company the list mode lists
    // (binds :EmpresaID), the same rows as the list.
    static QString sqlTotalRegistros(int modo);

    // ---- datasets ---------------------------------------------------------------
    // The persons of the list mode: every column of Colaborador plus
    // UltimaAtualizacaoCarteira and UsuarioDiretor; calculated calcDiretor,
    // calcCarteiraAtualizada and calcDataAtualizacaoCarteira; looked up lkFilial
    // and lkTitulo. Updates go to Colaborador by ColaboradorID.
    data::ClientDataSet* cdsColaborador;
    data::ClientDataSet* cdsFilial;          // head office and branches with city and state
    data::ClientDataSet* cdsFiltroFilial;    // the same, by trade name, for the branch filter
    data::ClientDataSet* cdsEM;              // team memberships of the company's persons
    data::ClientDataSet* cdsU;               // users of the company (ColaboradorID, Diretor)
    data::ClientDataSet* cdsBanco;           // every bank, with "(number) name"
    data::ClientDataSet* cdsCRAux;           // persons with a position-changing raise
    data::ClientDataSet* cdsEstado;          // states
    data::ClientDataSet* cdsCidadeNasc;      // cities of the birth state
    data::ClientDataSet* cdsCidadeEnd;       // cities of the address state
    data::ClientDataSet* cdsTitulo;          // the company's visible positions (TituloID, Titulo, FamiliaID)
    data::ClientDataSet* cdsDocumento;       // the open person's documents row
    data::ClientDataSet* cdsDependente;      // the open person's dependants (read only)
    data::ClientDataSet* cdsEmprego;         // the open person's previous jobs
    data::ClientDataSet* cdsCategoriaCurso;  // the company's course categories
    data::ClientDataSet* cdsTreinamento;     // the company's trainings (validity)
    data::ClientDataSet* cdsCursos;          // the open person's courses

    people::AoRecusar aoRecusar;

    // ---- lists --------------------------------------------------------------------
    // Opens the company's lists and reads the signed-in user's director flag.
    void abreListas();
    // Reads the company's positions again (before a person is opened).
    void abreTitulos();
    // Loads the persons of the mode (0, 1 or 2) into cdsColaborador.
    void abreLista(int modo);
    // The list mode that shows the person (Contratados, Demitidos or
    // ProcessoSelecao); -1 when none does (a rejected person, say).
    int modoDaPessoa(int ColaboradorID);
    // Loads only the company's person ColaboradorID (occurrence-only mode).
    void abrePessoa(int ColaboradorID);
    bool SouDiretor = false;

    // ---- the open person ----------------------------------------------------------
    // Defaults of a new person: the company, not disabled, not rejected, and
    // the head office as branch when the company has no branch.
    void preencheNovo();
    // The checks before a person is posted (a name, a position) and what the
    // post fills: the wedding date only for "Casado", the head office as
    // branch when none, the creation and update times by the server's clock.
    // Runs before every post of cdsColaborador.
    void preparaGravacao();
    // Refuses deleting a person with an attached CV or named by another
    // record. Runs before every delete of cdsColaborador.
    void verificaExclusao();

    struct DadosFilial {
        bool encontrada = false;
        QString nome, cidade, estado;
    };
    DadosFilial filial(const QVariant& EmpresaIDFilial);
    // The position can change only through a raise once a raise changed it.
    bool cargoTravado(int ColaboradorID);
    // The person has admission or termination rows.
    bool temAdmissaoRescisao(int ColaboradorID);
    // "Sem Equipe", "Líder da \"A\"", "\"A\" e \"B\""...: the header's team label.
    QString rotuloEquipe(int ColaboradorID);
    // The teams led and joined, one per line, for the click on the label.
    QString mensagemEquipes(int ColaboradorID);
    // Narrows the city lists to the birth and address states.
    void filtraCidades(int EstadoNascimento, int EstadoEndereco);

    // ---- details ----------------------------------------------------------------------
    // Loads the person's documents row (a row is added when a document is first typed).
    void carregaDocumentos(int ColaboradorID);
    int documentoDe() const { return documentoDe_; }
    void fechaDocumentos();
    void carregaDependentes(int ColaboradorID);
    // Deletes the current dependant and applies the deletion.
    void excluiDependente();
    void carregaEmpregos(int ColaboradorID);
    void carregaCursos(int ColaboradorID);
    void recarregaCategoriasCurso();
    // Applies a detail list's pending changes and reads it again; true when
    // nothing stays pending. Errors are raised.
    bool aplica(data::ClientDataSet* ds);
    // "Sem Validade", "Vencido", "Valido por N dias"... of a course written by a training.
    QString calcValidade(int TreinamentoID, const QDate& DataRenovacao, const QDateTime& agora);

    // The height after an arrow (1.50 m when none) and the weight (50 kg when none).
    static double alturaAjustada(const QVariant& atual, double delta);
    static double pesoAjustado(const QVariant& atual, int delta);

    // Closes the central connection when nothing pins it.
    void fechaConexao();

private:
    data::ClientDataSet* lista(const QString& nome, const QString& sql, bool somenteLeitura);
    void calculaCampos();

    Sessao& sessao_;
    int documentoDe_ = -1;
};

} // namespace talvane
