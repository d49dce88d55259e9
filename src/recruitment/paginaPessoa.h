#pragma once
// The person page of the candidates window and of the selection-process
// window: the photo beside the person's own fields, and under them the inner
// tabs, "Dados Básicos" first (contact, CPF, identity card). Also the photo
// itself: read from the person's row, and a new one picked, checked (size,
// JPEG) and stored.
//
// The two windows lay the page out a little differently; OpcoesPaginaPessoa
// holds what differs, each window states its own.

#include "recruitment/fotosPessoa.h"

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace talvane {
struct Sessao;
}
namespace talvane::data {
class ClientDataSet;
class DataSource;
class SqlConnection;
} // namespace talvane::data

namespace talvane::recruitment {

struct OpcoesPaginaPessoa {
    // "Criado em:" and "Última Atualização:" right under "Nome:"; otherwise after "Sexo:".
    bool datasAposNome = false;
    // A "Salvar" button in each group (btnSalvarContato, btnSalvarCPF, btnSalvarRG).
    bool botoesSalvar = false;
    QString tituloRG;
    QString mascaraRG;        // none when empty
    QString nomeOrgao;        // object names of "Orgão Expedidor:" and "Emissão:"
    QString nomeEmissao;
    // "UF:" of the identity card, from this list of states (EstadoID, Estado),
    // when given.
    data::ClientDataSet* estados = nullptr;
};

struct PaginaPessoa {
    QLabel* foto = nullptr;            // imgFoto
    QLineEdit* nome = nullptr;         // edtNome
    QTabWidget* abas = nullptr;        // pgcDetalhe
    QWidget* dadosBasicos = nullptr;   // tabDadosBasicos, the first tab of `abas`
    QLineEdit* cpf = nullptr;          // edtCPF
    QLineEdit* rg = nullptr;           // edtRG
    QList<QWidget*> documentos;        // every editor of the CPF and identity card groups
    QPushButton* salvarContato = nullptr;   // with botoesSalvar only
    QPushButton* salvarCPF = nullptr;
    QPushButton* salvarRG = nullptr;
};

// Lays the page out on `pagina` (which gets its layout here): the person's
// fields on `pessoa`, the CPF and identity card on `documentos`. A double
// click on the photo runs `aoDuploCliqueFoto`.
PaginaPessoa criaPaginaPessoa(QWidget* pagina, data::DataSource* pessoa, data::DataSource* documentos,
                              const OpcoesPaginaPessoa& opcoes, std::function<void()> aoDuploCliqueFoto);

// The person just saved made the current row of the list read again after
// the save: found by its key, or, when the list's filter leaves it out,
// listed alone, so that its details stay at hand.
void mantemPessoaNaLista(data::ClientDataSet& lista, int ColaboradorID);

// `foto` on the label, or an empty label for a null one.
void mostraFoto(QLabel* rotulo, const QPixmap& foto);

// The file the user picks for a photo ("Selecione uma foto", with the
// window's filter); empty when the dialog is cancelled.
QString escolheFoto(const QString& filtro);

struct FotoEscolhida {
    QByteArray bytes;
    QPixmap imagem;
};
// The picked file as the person's new photo. Over kLimiteFoto bytes the user
// is told `mensagemGrande` and there is none; a file that cannot be read or
// is no JPEG picture throws. Nothing is stored here.
std::optional<FotoEscolhida> leFotoEscolhida(const QString& arquivo, const QString& mensagemGrande);

} // namespace talvane::recruitment
