#pragma once
// The talent-bank search on the CV site's web database and the import of a
// found web user as a candidate of the company.
//
// The search statement is put together from fixed fragments; every value the
// user chose (state, city, text, professions, the company) is bound. The
// import writes the person, the document row and the photo in one
// transaction, keyed by the person's own insert.

#include "core/data/connection.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace talvane { struct Sessao; }

namespace talvane::recruitment {

// The CV sections the search text is looked for in.
enum SecaoCurriculo {
    SecaoObjetivo = 1,        // "Objetivo Profissional": objective and professional profile
    SecaoTrajetoria = 2,      // "Trajetória Profissional": job-history descriptions
    SecaoConhecimento = 4,    // "Conhecimento Profissional"
    SecaoTreinamentos = 8,    // "Treinamentos Realizados": institution and course name
    SecaoFormacao = 16,       // "Formação Acadêmica": institution and field
    TodasSecoes = 31,
};

struct FiltroBancoTalentos {
    QVariant idEstado;        // null: any state
    QVariant idCidade;        // null: any city
    QString texto;            // empty: no text condition
    int secoes = TodasSecoes; // where the text is looked for; 0: no text condition
    QList<int> profissoes;    // chosen professions; empty: any
};

// Whether the search may run: some profession chosen or some text typed.
bool podeBuscar(const FiltroBancoTalentos& filtro);

// The search statement for the company bound as :EmpresaID, with the values
// to bind (the company included). Columns: idUsuario, cpf, Nome, Idade,
// Telefone, email, estado, cidade, Objetivo, celular, sexo, dataNascimento,
// foto; ordered by Nome.
QString sqlBuscaTalentos(const FiltroBancoTalentos& filtro, int empresaID, QVariantMap* parametros);

// Who of the web users is already a person of the company: by CPF (the one
// CPF match of webdb.h) or by the web user the person was imported from.
class PessoasDaEmpresa {
public:
    static PessoasDaEmpresa le(data::SqlConnection& central, int empresaID);
    static PessoasDaEmpresa le(const Sessao& sessao);   // the session's company
    bool contem(const QString& cpf, int idUsuario) const;
    void adiciona(const QString& cpf, int idUsuario);
    int quantidadeCpfs() const { return int(cpfs_.size()); }

private:
    QSet<QString> cpfs_;   // trimmed
    QSet<int> usuarios_;
};

// The central states and cities, to translate the web user's state and city
// names into EstadoID and CidadeID.
class CidadesCentrais {
public:
    static CidadesCentrais le(data::SqlConnection& central);
    static CidadesCentrais le(const Sessao& sessao);
    // The state: the one whose name equals the web name (without case or
    // accents), else the first whose name contains it (without case). The
    // city: within that state, equal name first, then contained; with no
    // state found, the same over every state. Null where none matches.
    std::pair<QVariant, QVariant> localiza(const QString& estadoWeb, const QString& cidadeWeb) const;

private:
    struct Linha {
        int id;
        int estadoID;
        QString nome;     // as stored
        QString chave;    // lower case, without accents
    };
    QList<Linha> estados_;
    QList<Linha> cidades_;
};

// The web user to be imported, as the search row shows it.
struct TalentoWeb {
    int idUsuario = 0;
    QString nome;             // "nome sobreNome"
    QString email;
    QString telefone;         // the row's text: " - " when the user gave none
    QString celular;
    QString sexo;
    QString cpf;
    QVariant dataNascimento;  // the site's 1500-01-01 (no date) or earlier is stored as none
};

// The person's CPF column holds 15 characters; the site's holds 20. A longer
// CPF (after trimming) cannot be imported.
constexpr int kTamanhoCpf = 15;
bool cpfCabe(const QString& cpf);
QString mensagemCpfLongo(const QString& cpf);

// Imports the web user as a candidate of the company: the CV site's texts
// (name, e-mail, telephones, sex) on one line, without control or
// bidirectional characters, and cut to the columns they go to, the cuts told
// in `aviso` (when given; empty when none) naming the person and each field;
// the Colaborador row
// (registered in the talent bank now, by the server's clock, with the web
// user's key in idUsuario and the photo when one was fetched) and its
// ColaboradorDocumento row with the CPF (trimmed), in one transaction; a CPF
// that does not fit is refused (runtime_error) before anything is written. Returns the new
// ColaboradorID, or 0 (nothing written) when the company already has this
// person (same CPF or imported from the same web user).
int importaTalento(data::SqlConnection& central, int empresaID, const TalentoWeb& talento, const QVariant& estadoID,
                   const QVariant& cidadeID, const QByteArray& fotoJpeg, QString* aviso = nullptr);
int importaTalento(const Sessao& s, int empresaID, const TalentoWeb& talento, const QVariant& estadoID,
                   const QVariant& cidadeID, const QByteArray& fotoJpeg, QString* aviso = nullptr);

// The photo of a web user as the CV site keeps it (JPEG bytes); empty when the
// user has none or it could not be fetched (the import goes on without it).
QByteArray fotoTalento(Sessao& sessao, int idUsuario, const QVariant& foto, const QString& email);

} // namespace talvane::recruitment
