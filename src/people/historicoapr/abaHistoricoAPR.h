#pragma once
// The employee record's "Histórico Análise do Perfil Real" tab: the person's
// behavioural analyses (read only, newest first, in the person's own
// company) with their derived readings, the released files of the current
// analysis, and the record's commands that open the reports, the detailed
// summary, the file viewer and the e-mail window. Installed by the record on
// itself through its FichaColaborador.

#include <QObject>

class QGroupBox;

namespace talvane {

class TdmVorstum;
class FichaColaborador;

namespace data {
class ClientDataSet;
class DataSource;
} // namespace data

namespace ui {
class DBGrid;
}

namespace people {

class AbaHistoricoAPR : public QObject {
    Q_OBJECT
public:
    explicit AbaHistoricoAPR(FichaColaborador& ficha);

    // Reads the analyses of the current person again. An error leaves the list
    // closed and every command of the tab disabled.
    void AbreHistoricoAPR();
    // The list is open for the person current in the record now.
    bool carregado() const;
    // Closes the list and disables the tab's commands.
    void fecha();

    // The person's analyses, newest first (the "C.H.A" tab reads the attitudes of the first).
    data::ClientDataSet* analises() const { return cdsHistoricoAPR; }

private:
    data::ClientDataSet* cdsHistoricoAPR;
    data::DataSource* dtsHistoricoAPR;
    data::ClientDataSet* cdsHistoricoAprArquivo;
    data::DataSource* dtsHistoricoAprArquivo;
    QGroupBox* grpArquivos;
    ui::DBGrid* grdHistoricoAPR;
    ui::DBGrid* grdArquivos;

    void criaTela();
    void ligaComandos();
    void abreArquivos();
    void habilitaRelatorios(bool sim);
    void habilitaArquivos(bool sim);
    int pessoa() const;

    void relatorio(bool Resumo);
    void resumoDetalhado();
    void testaCompatibilidade();
    void visualizaArquivo();
    void enviaEmail();

    FichaColaborador& w_;
    TdmVorstum* dmVorstum_;
    int carregadoPara_ = 0;
};

// The tab of a record window (nullptr when it has none).
AbaHistoricoAPR* abaHistoricoAPR(QWidget& janela);
AbaHistoricoAPR* instalaHistoricoAPR(FichaColaborador& ficha);

} // namespace people
} // namespace talvane
