#pragma once
// The data of the payroll record window (TfrmFolhaPagamento): the record's
// header with the employee's name, position and admission, its lines, and the
// record's life: creation and computation, recomputation after a line is added
// or deleted (stored with the line change), save and cancel.

#include "core/access/sessao.h"
#include "payroll/folha/folha.h"

#include <QDate>
#include <QObject>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmFolhaPagamentoRegistro : public QObject {
    Q_OBJECT
public:
    explicit TdmFolhaPagamentoRegistro(Sessao& sessao, QObject* parent = nullptr);
    ~TdmFolhaPagamentoRegistro() override;

    // The header (every FolhaPagamento column, with Nome, Titulo and
    // DataAdmissao) and its lines by Codigo.
    data::ClientDataSet* cdsFP;
    data::ClientDataSet* cdsFPD;

    int vFolhaPagamentoID = 0;
    int vColaboradorID = 0;
    int vColaboradorAdmissaoRescisao = 0;
    int vTitulo = 0;
    QDate vMesReferencia;
    double vSalarioBase = 0;
    QString vHash;              // set only when this module created the record

    // The INSS-table notice, and the reason of a refusal of the computation
    // (payroll::FolhaRecusada, a quiet data::Abort), told before it goes up.
    payroll::Avisar avisar;

    // Creates and computes the record (a refusal: nothing written), then opens it.
    void cria(int ColaboradorID, const QDate& MesReferencia);
    // Opens a stored record as it is.
    void carrega(int FolhaPagamentoID, const QDate& MesReferencia);
    // Recomputes the stored record and shows the new figures (the header's
    // other fields keep what the user typed).
    void calcularFolhaComIRRF();
    // Adds a line / deletes the current line, recomputing in the same transaction.
    void adicionaLinha(const payroll::LinhaFolha& linha);
    void excluiLinhaAtual();

    bool validado() const;
    // Validates the record, writes the termination costs and stamps the user;
    // the employment row's termination total follows. One transaction.
    void salva();
    // Deletes the record when it is not validated; a validated one is kept as stored.
    void cancela();
    // "Janeiro/2024": the month of Referencia (of vMesReferencia while the header has none).
    QString referenciaTexto() const;

private:
    void reabre();
    Sessao& sessao_;
};

} // namespace talvane
