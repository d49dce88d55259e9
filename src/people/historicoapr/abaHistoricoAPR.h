#pragma once
// The employee record's "Histórico Análise do Perfil Real" tab: the person's
// behavioural analyses (read only, newest first, in the person's own
// company) with their derived readings, the released files of the current
// analysis, and the record's commands that open the reports, the detailed
// summary, the file viewer and the e-mail window. Installed by the record on
// itself; the record's cdsHistoricoAPR and dtsHistoricoAPR are made here.

#include <QObject>

class QGroupBox;

namespace talvane {

class TdmVorstum;
class TfrmColaboradores;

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
    explicit AbaHistoricoAPR(TfrmColaboradores& janela);

    // Reads the analyses of the current person again. An error leaves the list
    // closed and every command of the tab disabled.
    void AbreHistoricoAPR();
    // The list is open for the person current in the record now.
    bool carregado() const;
    // Closes the list and disables the tab's commands.
    void fecha();

    data::ClientDataSet* cdsHistoricoAprArquivo;
    data::DataSource* dtsHistoricoAprArquivo;
    QGroupBox* grpArquivos;
    ui::DBGrid* grdHistoricoAPR;
    ui::DBGrid* grdArquivos;

private:
    void criaTela();
    void ligaComandos();
    void abreArquivos();
    void habilitaRelatorios(bool sim);
    void habilitaArquivos(bool sim);
    int pessoa() const;

    void relatorio(bool Resumo);
    void resumoDetalhado();
    void visualizaArquivo();
    void enviaEmail();

    TfrmColaboradores& w_;
    TdmVorstum* dmVorstum_;
    int carregadoPara_ = 0;
};

// The tab of a record window (nullptr when it has none).
AbaHistoricoAPR* abaHistoricoAPR(TfrmColaboradores& janela);
AbaHistoricoAPR* instalaHistoricoAPR(TfrmColaboradores& janela);

} // namespace people
} // namespace talvane
