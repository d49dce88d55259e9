#pragma once
// The data of the employee record's "Ocupações" tab: the functions a person
// performs in the signed-in company, the person's activities of one function,
// and every write of the tab and its dialogs (add and remove functions and
// activities, copy a function to another person, drop every function when the
// position changes). No widget: the tab and the dialogs sit on it, and tests
// drive it on a database alone.
//
// Every statement binds its values; every write of more than one statement
// runs in one transaction (a savepoint inside a caller's).

#include "core/access/sessao.h"
#include "profiles/compatibilidade/udmVorstum.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace talvane::data {
class ClientDataSet;
class SqlConnection;
} // namespace talvane::data

namespace talvane::people {

namespace consultas {
// The tab's dialogs: the company's (:E) functions the person (:C) does not
// hold, by name; the activities of function :A the person (:C) does not hold,
// by text; the company's (:E) people not rejected other than :C, by name.
QString funcoesQueNaoTem();
QString atividadesQueNaoTem();
QString outrosColaboradores();
} // namespace consultas

class TdmOcupacaoColaborador : public QObject {
    Q_OBJECT
public:
    explicit TdmOcupacaoColaborador(Sessao& sessao, QObject* parent = nullptr);

    Sessao& sessao() const { return sessao_; }

    // The lists of the tab's dialogs, made for `dono` on the session's central
    // database: read-only, not yet open (parameters as consultas above).
    data::ClientDataSet* criaFuncoesQueNaoTem(QObject* dono) const;
    data::ClientDataSet* criaAtividadesQueNaoTem(QObject* dono) const;
    data::ClientDataSet* criaOutrosColaboradores(QObject* dono) const;

    // The person's functions in the signed-in company, by name (read only):
    // ColaboradorAreaID, ColaboradorID, EmpresaID, AreaAtividadeID, Area.
    data::ClientDataSet* cdsAreaAtividade;
    // The person's activities of one function, by text (read only):
    // ColaboradorAtividadeID, ColaboradorID, AreaAtividadeID, AtividadeID, Atividade.
    data::ClientDataSet* cdsAC2;

    // Reads the functions of the person (0: none).
    void AbreFuncoesColaborador(int ColaboradorID);
    // Reads the person's activities of the function (0: none).
    void AbreAtividades(int ColaboradorID, int AreaAtividadeID);
    void fecha();

    // Functions the person holds in the signed-in company, counted in the database.
    int quantasFuncoes(int ColaboradorID);
    // The name of a function and of a person (empty when missing).
    QString nomeFuncao(int AreaAtividadeID);
    QString nomeColaborador(int ColaboradorID);

    // ---- writes ---------------------------------------------------------------------
    void adicionaFuncao(int ColaboradorID, int AreaAtividadeID);
    // The function and the person's activities of it.
    void removeFuncao(int ColaboradorID, int AreaAtividadeID);
    // Every function of the person in the signed-in company and every activity
    // of the person (the change of position).
    void removeFuncoes(int ColaboradorID);
    // The change of position of a person who holds functions: the functions and
    // activities go and `pessoa` (the record, in edit with the new position) is
    // posted, its apply a savepoint of the same transaction. True when all of it
    // was written; false, with nothing written, when the post left the record
    // unapplied. A refusal or an error is raised, nothing written either.
    bool trocaCargo(int ColaboradorID, data::ClientDataSet& pessoa);
    // Activities of one function, in one transaction.
    void adicionaAtividades(int ColaboradorID, int AreaAtividadeID, const QList<int>& AtividadeIDs);
    void excluiAtividade(int ColaboradorAtividadeID);
    // Every activity listed for the function: one statement.
    void excluiTodasAtividades(int ColaboradorID, int AreaAtividadeID);

    // Copies a function with the person's activities of it to another person.
    struct Copia {
        bool funcaoNova = false;   // the other person did not hold the function
        int atividades = 0;        // activities written
    };
    Copia copiaFuncao(int De, int Para, int AreaAtividadeID);

private:
    data::SqlConnection& conexao() const;
    Sessao& sessao_;
    std::optional<profiles::QuadroCompatibilidade> quadro_;   // of the person the functions list was opened for
};

} // namespace talvane::people
