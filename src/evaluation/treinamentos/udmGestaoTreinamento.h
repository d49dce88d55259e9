#pragma once
// The training register's data: trainings of the company with their counts,
// class days, participants and candidates, notices, classes and class
// members, each list loaded once per company and filtered in memory to the
// current training; and the rules of the register (saving a training or a
// day, validity, enrolment, saving participants, completion, deleting).
// Needs no widget: a refusal goes through `aoRecusar`, then data::Abort.

#include "core/access/sessao.h"
#include "evaluation/treinamentos/treinamento.h"
#include "core/data/recusa.h"

#include <QDateTime>
#include <QHash>
#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmGestaoTreinamento : public QObject {
    Q_OBJECT
public:
    // The refusal of any change to a finished training.
    static inline const QString kConcluido = QString::fromUtf8("Impossível editar um treinamento concluído.");

    TdmGestaoTreinamento(Sessao& sessao, QObject* parent = nullptr);

    enum Exibir { Todos = 0, Abertos = 1, JaConcluido = 2, ComValidade = 3 };
    enum Candidatos { TodosAdmitidos = 0, DeUmaEquipe = 1 };
    enum FiltroTurma { TodasTurmas = 0, TurmasAbertas = 1, TurmasConcluidas = 2 };

    data::ClientDataSet* cdsTreinamento;     // calcTotalParticipantes, calcArquivos, calcValidade
    data::ClientDataSet* cdsData;            // class days; calcDiaSemana
    data::ClientDataSet* cdsParticipante;    // enrolled persons with Nome, TemCurso, DataRenovacao (typed until saved)
    data::ClientDataSet* cdsCandidato;       // persons that may be enrolled
    data::ClientDataSet* cdsEquipe;          // teams with an active member
    data::ClientDataSet* cdsEmail;           // notices with QtdDestinatarios
    data::ClientDataSet* cdsTurma;           // classes
    data::ClientDataSet* cdsTurmaColaborador;// class members with Nome
    data::ClientDataSet* cdsCandidatoTurma;  // active employees not in the current class

    data::AoRecusar aoRecusar;

    // Inserts and edits of a concluded training pass only while set (the
    // module's own completion).
    bool PodeInserir = false;
    // The creation stamp of a training being inserted ("dd/mm/yyyy hh:nn:ss").
    QString DataHoraControlePost;

    void abre();                         // every list of the company
    void carregaContagens();             // participant and file counts per training
    void recarregaTreinamentos();        // the list, keeping the current training
    int TreinamentoID() const;           // the current training (0 when none)
    bool concluido() const;
    bool semValidade() const;
    // A participant's row may be edited (its renewal date typed) while it has
    // no course row yet and the training is not concluded; `linha` is the
    // visible row of cdsParticipante. The same rule refuses its edit.
    bool participanteEditavel(int linha) const;

    // The "Exibir:" filter and the title search together.
    void filtraLista(int exibir, const QString& texto);
    // Days, participants, notices and classes to the current training.
    void filtraDetalhes();

    // Totals of the current training's days.
    evaluation::TotaisDias totais() const;

    // ---- validity ----------------------------------------------------------------------------
    // Sets the validity of the current training: a count below 1 or empty is
    // refused with "A validade não pode ser "0".". Posts and applies.
    void defineValidade(const QString& quantidade, const QString& tipo);

    // ---- participants --------------------------------------------------------------------------
    void carregaCandidatos(int modo, int EquipeID);
    // Refuses a concluded training ("Impossível editar um treinamento concluído.").
    void verificaEditavel();
    // Enrols one person; false when the insert failed.
    bool inscreve(int ColaboradorID);
    // Removes one person (or all with ColaboradorID 0), with their course rows when the training has a validity.
    void removeParticipante(int ColaboradorID);
    void recarregaParticipantes();
    // Course rows for the new participants of a training with validity, in one
    // transaction, after every date was checked; returns how many were written.
    int salvaParticipantes();

    // ---- completion ----------------------------------------------------------------------------
    // One transaction: with `vincular`, a course row per participant that has
    // none for this training; then the training is concluded.
    void concluiTreinamento(bool vincular);

    // ---- deleting ------------------------------------------------------------------------------
    // Refuses while files, course rows or career-plan levels name the training.
    void verificaExclusao();

    // ---- notices ------------------------------------------------------------------------------
    void recarregaNotificacoes();
    // A copy of the notice with its recipients, unsent, in one transaction; its key.
    int duplicaNotificacao(int TreinamentoEmailID);
    void excluiNotificacao(int TreinamentoEmailID);

    // ---- classes ------------------------------------------------------------------------------
    void filtraTurmas(int filtro);
    int TreinamentoTurmaID() const;
    bool turmaConcluida() const;
    int membrosTurma(int TreinamentoTurmaID);
    void recarregaMembros();
    void adicionaMembro(int ColaboradorID);
    void removeMembro(int ColaboradorID);
    // Concludes the current class on `data` (a null date leaves it open).
    void concluiTurma(const QDate& data);

    void aplica(data::ClientDataSet* ds);

private:
    void recusa(const QString& texto, const QString& campo = QString(), const QString& titulo = QStringLiteral("Atenção"));
    QDateTime agora() const;

    Sessao& sessao_;
    QHash<int, int> participantes_, arquivos_;
    int filtroTurma_ = TodasTurmas;
};

} // namespace talvane
