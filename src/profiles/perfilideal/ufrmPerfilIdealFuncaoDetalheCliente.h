#pragma once
// "Detalhes": the review of one ideal profile by the company (agree or
// reject with a reason), or its view once reviewed; with the class of each
// factor, the factor descriptions and the report of each option.

#include "core/ui/ufrmBase.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace talvane {

namespace data {
class DataSource;
}
namespace ui {
class DBGrid;
}
class TdmPerfilIdealFuncaoRevisao;

class TfrmPerfilIdealFuncaoDetalheCliente : public ui::TfrmBase {
    Q_OBJECT
public:
    // Opens the profile of the signed-in company; `somenteLeitura` shows a
    // reviewed profile: remark read only, save disabled, "&Fechar", the
    // stored approval shown and disabled.
    TfrmPerfilIdealFuncaoDetalheCliente(Sessao& sessao, QWidget* parent, int AreaAtividadePerfilIdealID,
                                        bool somenteLeitura);
    ~TfrmPerfilIdealFuncaoDetalheCliente() override;

private:
    TdmPerfilIdealFuncaoRevisao* dmRevisao;
    QLineEdit* edtFamilia;
    QLineEdit* edtArea;
    QPlainTextEdit* dbmObservacao;
    std::array<QLabel*, 4> lblClasse{};
    std::array<QLabel*, 4> imgFator{};
    std::array<QPushButton*, 4> btnDetalheFator{};
    ui::DBGrid* dbgOpcoes;
    QPushButton* btnVerRelatorio;
    QPushButton* btnGerarRelatorioCHR;
    QRadioButton* rbDeAcordo;
    QRadioButton* rbIncompativel;
    QLabel* imgAprovacao;
    QPlainTextEdit* memObsAprovadoCliente;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

public:
    void Salvar();
    void VerRelatorio();
    void GerarRelatorioCHR();
    void DetalheFator(int indice);

    // The pictures of the classes and of the approval.
    static QPixmap figura(const QColor& cor, const QString& marca = QString());

private:
    void carregaFatores();
    void mostraAprovacao();

    data::DataSource* dtsPerfil;
    data::DataSource* dtsOpcoes;
    std::array<QString, 4> lados_{};
    std::array<QString, 4> classes_{};
};

} // namespace talvane
