#pragma once
// The steps of the installer `install`, without widgets: the platform text,
// the central database (driver, creation or update of the schema, the
// connection test), the copy of the programs into the client folder, the
// desktop entries `talvane.desktop` and the first-run file `First.ini`, and
// starting the client. Every step raises ErroInstalacao naming itself.

#include "core/data/connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace talvane::install {

inline const QString kProduto = QStringLiteral("talvane");
inline const QString kArquivoAtalho = QStringLiteral("talvane.desktop");
inline const QString kArquivoPrimeiraExecucao = QStringLiteral("First.ini");
inline const QString kArquivoIcone = QStringLiteral("talvane.png");
inline const QString kArquivoLicenca = QStringLiteral("LICENCA.txt");
// How the support adds a year's tax tables, which the payroll's refusal names.
inline const QString kArquivoTabelasImpostos = QStringLiteral("tabelas-impostos.md");

class ErroInstalacao : public std::runtime_error {
public:
    ErroInstalacao(const QString& passo, const QString& motivo)
        : std::runtime_error(QStringLiteral("Não foi possível %1.\n\n%2").arg(passo, motivo).toStdString()),
          passo_(passo), motivo_(motivo) {}
    const QString& passo() const { return passo_; }
    QString mensagem() const { return QStringLiteral("Não foi possível %1.\n\n%2").arg(passo_, motivo_); }

private:
    QString passo_, motivo_;
};

// 64 bits for the architectures QSysInfo names x86_64 and arm64 (also
// "aarch64"); 32 bits for any other.
bool Plataforma64Bits(const QString& arquitetura);
// "64 Bits" or "32 Bits" for this computer.
QString TextoPlataforma(const QString& arquitetura = {});

// ---- Database -----------------------------------------------------------------

// Creates the tables of the whole system or brings them up to date, on an
// open connection (the entry point hands in the client's schema).
using PreparaBanco = std::function<void(data::SqlConnection&)>;

// Checks that the engine's driver is there, connects (the embedded file is
// created 0600 in its private folder; no PostgreSQL role or database is
// created) and runs `prepara`.
void InstalaBanco(const data::ConnectionSettings& central, const PreparaBanco& prepara);

// The connection test: "select * from Atualizacao where AtualizacaoID = 1"
// on a connection of its own.
void TestaConexao(const data::ConnectionSettings& central);

// ---- Product --------------------------------------------------------------------

// The programs the installer copies (all required) and the data files that go
// with them when present.
QStringList ProgramasDoProduto();
QStringList ArquivosDeDadosDoProduto();

// The client folder offered: the installer's own folder when it runs from an
// installed copy (the folder holds First.ini), else a folder of the user's own
// ("<data folder>/Talvane/programa"), which the update program can write.
QString PastaClientePadrao(const QString& pastaInstalador);

// Copies programs and data files from `origem` into `destino` (created when
// missing, checked to be writable), each through a temporary file and keeping
// its mode; nothing is copied when both are the same folder. The version an
// earlier update recorded in `destino` (ArquivoVersaoInstalada) is removed:
// the programs in place are the installer's.
void CopiaProduto(const QString& origem, const QString& destino);

// The text of talvane.desktop (and of First.ini) for a client folder.
QString TextoAtalho(const QString& pastaCliente);

// The folders the entry goes to: the user's desktop and applications folder.
QString PastaAreaDeTrabalho();
QString PastaAplicativos();

// Writes the icon, talvane.desktop (mode 0755) to the desktop and the
// applications folder, and First.ini with the same text into the client folder.
void CriaAtalhos(const QString& pastaCliente);

// Starts the client detached, maximised, from its folder.
void IniciaClienteMaximizado(const QString& pastaCliente);

// ---- For the wizard, which tells the user itself -------------------------------------

// Runs one step of the installation: nothing when it went through, the
// ErroInstalacao's text when it failed. Other errors go on.
std::optional<QString> falhaDaEtapa(const std::function<void()>& etapa);
// InstalaBanco, with the text to show when it failed (the step's own text, or
// "Não foi possível instalar o banco de dados." and the database's message).
std::optional<QString> falhaAoInstalarBanco(const data::ConnectionSettings& central, const PreparaBanco& prepara);
// TestaConexao: whether the database answered.
bool conectaBanco(const data::ConnectionSettings& central);
// "Banco de dados: " and the description of the settings `banco` reads, or
// the message of the error reading them.
QString descricaoBanco(const std::function<data::ConnectionSettings()>& banco);

} // namespace talvane::install
