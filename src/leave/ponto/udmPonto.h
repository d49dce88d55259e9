#pragma once
// The datasets of the time clock's dialogs: one day's punches of a person
// with the reasons to pick (TdmAtualizaRegistroPonto: rows come from the
// clock only; the changes applied at once), the months with punches
// (TdmEstornarPontos), the employee file's preview and the company's
// admitted employees (TdmImportarColaboradores), the punch file's preview
// (TdmImportarHorarios) and the monthly time sheet's branches and employees
// to mark (TdmRelatorioFolhaPontoMensal). The windows bind onto them.

#include "core/access/sessao.h"

#include <QDate>
#include <QObject>
#include <QString>

namespace talvane::data {
class ClientDataSet;
}

namespace talvane {

class TdmAtualizaRegistroPonto : public QObject {
    Q_OBJECT
public:
    explicit TdmAtualizaRegistroPonto(Sessao& sessao, QObject* parent = nullptr);
    ~TdmAtualizaRegistroPonto() override;

    data::ClientDataSet* cdsMotivos;   // the company's clock reasons
    data::ClientDataSet* cdsPontos;    // Horario, Data (read-only), Motivo (look-up)

    // The reasons, and the punches of `ColaboradorID` on `dia`.
    void abre(int ColaboradorID, const QDate& dia);
    // Keeps the row being typed and applies the changes.
    void grava();

private:
    Sessao& sessao_;
};

class TdmEstornarPontos : public QObject {
    Q_OBJECT
public:
    explicit TdmEstornarPontos(Sessao& sessao, QObject* parent = nullptr);

    data::ClientDataSet* cdsMeses;   // Data (the month's text), Mes, Ano

    // The company's months with punches.
    void carrega();

private:
    Sessao& sessao_;
};

class TdmImportarColaboradores : public QObject {
    Q_OBJECT
public:
    explicit TdmImportarColaboradores(Sessao& sessao, QObject* parent = nullptr);

    // The preview's columns.
    static const QString kCodigo, kNome, kNomeTalentos, kId, kStatus;

    data::ClientDataSet* cdsImportados;      // the file's lines, with the person each is tied to
    data::ClientDataSet* cdsColaboradores;   // the company's admitted employees with their branch

    void abreColaboradores();

private:
    Sessao& sessao_;
};

class TdmImportarHorarios : public QObject {
    Q_OBJECT
public:
    explicit TdmImportarHorarios(QObject* parent = nullptr);

    data::ClientDataSet* cdsHorarios;   // Nome, ColaboradorID, Data, Horario, Linha
};

class TdmRelatorioFolhaPontoMensal : public QObject {
    Q_OBJECT
public:
    explicit TdmRelatorioFolhaPontoMensal(Sessao& sessao, QObject* parent = nullptr);

    data::ClientDataSet* cdsFilial;          // EmpresaID, RazaoSocial, NomeFantasia; "Todos" (0) first
    data::ClientDataSet* cdsColaboradores;   // ColaboradorID, Nome, EmpresaIDFilial, CTPS, DataAdmissao, Titulo, mark

    // "Todos", then the company and its branches.
    void carregaFiliais();
    // Employees with an open employment record (the latest admission when
    // several are open), unmarked.
    void carregaColaboradores();

private:
    Sessao& sessao_;
};

} // namespace talvane
