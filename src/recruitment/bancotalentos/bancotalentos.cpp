/*
 * Builds the statement that finds users of the CV site by text, profession and place, and stores a
 * chosen one as a candidate in the central database. A filter becomes SQL plus a map of bound
 * values; a found row's state and city names are then turned into central keys, which go with the
 * row's texts and photo into the import. The known people and the places are snapshots read by
 * `le`, so the import checks for the person again inside its own transaction. The overloads taking
 * a session pass its central connection to the ones that do the work.
 */
#include "recruitment/bancotalentos/bancotalentos.h"
#include "core/data/textocoluna.h"
#include "core/data/textoportugues.h"
#include "core/data/connection.h"
#include "core/access/sessao.h"

#include "recruitment/repositorio.h"
#include "recruitment/webdb.h"

#include "core/data/padraolike.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_file.h"
#include "core/utils/utils_text.h"
#include "recruitment/bancoCentral.h"
#include "recruitment/pecas.h"

#include <QFile>
#include <QLocale>

#include <stdexcept>

namespace talvane::recruitment {

namespace {

// Stored names and web names both pass through this key, so " São Paulo" and "sao paulo" compare
// equal.
QString chaveNome(const QString& nome) { return RemoveAcentos(nome.trimmed()).toLower(); }

// The users whose CV holds the text in one of the chosen sections. With
// professions chosen, a job-history entry counts only when it carries one of
// them (`listaProfissoes` is the bound list, empty without professions).
QString fragmentoTexto(int secoes, const QString& listaProfissoes) {
    // Every condition uses the same :Texto, so one bound pattern serves all the sections. The
    // escape suffix belongs with each LIKE because the pattern comes from padraoContem.
    const QString like = s(" LIKE :Texto") + data::kEscapeLike;
    QStringList partes;
    // The sections are bits: 5 (1 + 4) picks the objective and the knowledge section, giving two
    // SELECTs joined by one UNION.
    if (secoes & SecaoObjetivo)
        partes << s("SELECT o.idUsuario FROM objetivoprofissional o WHERE o.Objetivo") + like +
                      s(" OR o.PerfilProfissional") + like;
    if (secoes & SecaoTrajetoria) {
        QString t = s("SELECT t.idUsuario FROM trajetoriaprofissional t WHERE t.descricao") + like;
        // Only this section looks at the professions, and it ties them to the very entry that
        // holds the text. The outer search separately asks that the user have one of them.
        if (!listaProfissoes.isEmpty())
            t += s(" AND t.idTrajetoria IN (SELECT tp.idTrajetoria FROM trajetoria_profissao tp "
                   "WHERE tp.idProfissao IN (") + listaProfissoes + s("))");
        partes << t;
    }
    if (secoes & SecaoConhecimento)
        partes << s("SELECT k.idUsuario FROM conhecimentoprofissional k WHERE k.conhecimento") + like;
    if (secoes & SecaoTreinamentos)
        partes << s("SELECT r.idUsuario FROM treinamentorealizado r WHERE r.instituicao") + like + s(" OR r.nome") + like;
    if (secoes & SecaoFormacao)
        partes << s("SELECT f.idUsuario FROM formacaoacademica f WHERE f.nome") + like + s(" OR f.atuacao") + like;
    // UNION drops repeated keys, so a user matching in three sections still joins as one row.
    // Without a known section bit the result is empty, which the caller must rule out before
    // placing it inside "JOIN (...)".
    return partes.join(s(" UNION "));
}

} // namespace

// A state or a city alone is not enough to search; they only narrow a search by text or
// profession.
bool podeBuscar(const FiltroBancoTalentos& f) { return !f.profissoes.isEmpty() || !f.texto.isEmpty(); }

// `p` must not be null, and what it held is discarded. Each optional value is inserted beside the
// fragment that names it, so the statement and the map stay in step. Joins have to be appended
// before the WHERE, and conditions after it.
QString sqlBuscaTalentos(const FiltroBancoTalentos& f, int empresaID, QVariantMap* p) {
    p->clear();
    p->insert(s("EmpresaID"), empresaID);

    // The chosen professions as a bound list.
    QStringList nomes;
    // Professions 7 and 12 give ":Profissao0, :Profissao1", bound to 7 and 12. The text may appear
    // twice in the statement, still with one value per name.
    for (int i = 0; i < f.profissoes.size(); ++i) {
        const QString n = s("Profissao%1").arg(i);
        nomes << QLatin1Char(':') + n;
        p->insert(n, f.profissoes[i]);
    }
    // Empty when no profession was chosen. Both places that use it test for that first, since "IN
    // ()" is not valid SQL.
    const QString lista = nomes.join(s(", "));

    // Only users with an objective are listed. The matching users of the text
    // and of the professions are each gathered once (derived tables), so the
    // search costs a pass over each detail table whatever indexes the site keeps.
    QString sql = s(
        "SELECT u.idUsuario, u.cpf, CONCAT(COALESCE(u.nome, ''), ' ', COALESCE(u.sobreNome, '')) AS Nome, "
        "CASE WHEN u.dataNascimento > '1500-01-01' "
        "THEN CONCAT(TIMESTAMPDIFF(YEAR, u.dataNascimento, CURDATE()), ' anos') ELSE ' - ' END AS Idade, "
        "CASE WHEN TRIM(COALESCE(u.telefone, '')) = '' THEN ' - ' ELSE u.telefone END AS Telefone, "
        "u.email, e.nome AS estado, ci.nome AS cidade, op.Objetivo, u.celular, u.sexo, u.dataNascimento, u.foto "
        "FROM usuario u "
        "JOIN objetivoprofissional op ON op.idUsuario = u.idUsuario "
        "LEFT JOIN estado e ON e.idEstado = u.idEstado "
        "LEFT JOIN cidade ci ON ci.idCidade = u.idCidade ");
    // The mask ignores bits outside the known sections, so the derived table has at least one
    // SELECT. Being an inner join, it filters the users.
    if (!f.texto.isEmpty() && (f.secoes & TodasSecoes)) {
        sql += s("JOIN (") + fragmentoTexto(f.secoes, lista) + s(") mt ON mt.idUsuario = u.idUsuario ");
        p->insert(s("Texto"), data::padraoContem(f.texto));
    }
    // Having one of the chosen professions is enough. DISTINCT keeps a user who has both 7 and 12
    // from being listed twice.
    if (!f.profissoes.isEmpty())
        sql += s("JOIN (SELECT DISTINCT up.idUsuario FROM usuario_profissao up WHERE up.idProfissao IN (") + lista +
               s(")) mp ON mp.idUsuario = u.idUsuario ");
    // This rule has to come first: the state and city conditions below begin with AND.
    sql += s("WHERE ") + regraBancoTalentos(s("u"));
    if (!f.idEstado.isNull()) {
        sql += s(" AND u.idEstado = :idEstado");
        p->insert(s("idEstado"), f.idEstado);
    }
    if (!f.idCidade.isNull()) {
        sql += s(" AND u.idCidade = :idCidade");
        p->insert(s("idCidade"), f.idCidade);
    }
    // The key after the name gives people with equal names a fixed order between searches.
    return sql + s(" ORDER BY Nome, u.idUsuario");
}

// ---- people of the company ----------------------------------------------------------------

PessoasDaEmpresa PessoasDaEmpresa::le(data::SqlConnection& c, int empresaID) {
    PessoasDaEmpresa r;
    // The LEFT JOIN keeps a person who has no document row but was imported from the site. People
    // with neither a CPF nor a web key could never match and are left out.
    data::SqlQuery q(&c, s("SELECT col.idUsuario, d.CPF FROM Colaborador col "
                           "LEFT JOIN ColaboradorDocumento d ON d.ColaboradorID = col.ColaboradorID "
                           "WHERE col.EmpresaID = :EmpresaID AND (d.CPF IS NOT NULL OR col.idUsuario > 0)"));
    q.bind(s("EmpresaID"), empresaID);
    q.open();
    // A null CPF reads as empty text and a null web key as 0, and `adiciona` skips both.
    for (q.first(); !q.eof(); q.next()) r.adiciona(q.value(1).toString(), q.value(0).toInt());
    return r;
}

// Either key is enough. An empty CPF or a key of 0 matches nobody, so two people without a CPF are
// not taken for the same one. The CPF is compared as text, punctuation included.
bool PessoasDaEmpresa::contem(const QString& cpf, int idUsuario) const {
    if (idUsuario > 0 && usuarios_.contains(idUsuario)) return true;
    const QString t = cpf.trimmed();
    return !t.isEmpty() && cpfs_.contains(t);
}

// Trims as `contem` does, or the lookup would miss. Adding the same person again changes nothing.
void PessoasDaEmpresa::adiciona(const QString& cpf, int idUsuario) {
    const QString t = cpf.trimmed();
    if (!t.isEmpty()) cpfs_.insert(t);
    if (idUsuario > 0) usuarios_.insert(idUsuario);
}

// ---- states and cities --------------------------------------------------------------------

CidadesCentrais CidadesCentrais::le(data::SqlConnection& c) {
    CidadesCentrais r;
    data::SqlQuery e(&c, s("SELECT EstadoID, Estado FROM Estado ORDER BY EstadoID"));
    e.open();
    for (e.first(); !e.eof(); e.next()) {
        const QString nome = e.value(1).toString();
        // A state's key fills both number fields, so `localiza` can search states and cities with
        // one routine.
        r.estados_.append({e.value(0).toInt(), e.value(0).toInt(), nome, chaveNome(nome)});
    }
    data::SqlQuery ci(&c, s("SELECT CidadeID, EstadoID, Cidade FROM Cidade ORDER BY CidadeID"));
    ci.open();
    for (ci.first(); !ci.eof(); ci.next()) {
        const QString nome = ci.value(2).toString();
        r.cidades_.append({ci.value(0).toInt(), ci.value(1).toInt(), nome, chaveNome(nome)});
    }
    return r;
}

// The state is resolved first because its key limits the city search; 0 stands for no limit. Both
// lists were read in key order, so among several matches the lowest key wins.
std::pair<QVariant, QVariant> CidadesCentrais::localiza(const QString& estadoWeb, const QString& cidadeWeb) const {
    // Equal name first, then the first name that contains the web name.
    const auto acha = [](const QList<Linha>& linhas, const QString& web, int estado) -> QVariant {
        const QString chave = chaveNome(web);
        // A user without a state or city arrives with an empty name and gets null here, before the
        // looser search by part.
        if (chave.isEmpty()) return {};
        for (const Linha& l : linhas)
            if ((estado == 0 || l.estadoID == estado) && l.chave == chave) return l.id;
        const QString parte = web.trimmed();
        // Runs only after the whole list had no equal name. "Santos" therefore finds Santos even
        // if "Santos Dumont" has a lower key.
        for (const Linha& l : linhas)
            if ((estado == 0 || l.estadoID == estado) && data::contemTexto(l.nome, parte)) return l.id;
        return {};
    };
    const QVariant estado = acha(estados_, estadoWeb, 0);
    // Once a state is found, a city not listed under it stays null; other states are not tried.
    const QVariant cidade = acha(cidades_, cidadeWeb, estado.isNull() ? 0 : estado.toInt());
    return {estado, cidade};
}

// ---- the import ---------------------------------------------------------------------------

bool cpfCabe(const QString& cpf) { return cpfParaConsulta(cpf).size() <= kTamanhoCpf; }

QString mensagemCpfLongo(const QString& cpf) {
    return s("O CPF do candidato (%1) tem mais de %2 caracteres e não pode ser importado.")
        .arg(cpfParaConsulta(cpf))
        .arg(kTamanhoCpf);
}

namespace {

// The first `limite` characters of `texto`; a character outside the basic
// plane (two halves) is never split.
QString cortaTextoWeb(const QString& texto, int limite) {
    if (texto.size() <= limite) return texto;
    // Lengths count UTF-16 units. With a limit of 60 and a pair starting at the 60th unit, 59
    // units are kept.
    qsizetype n = limite;
    if (n > 0 && texto.at(n - 1).isHighSurrogate()) --n;
    return texto.left(n);
}

// A text of the web CV as the person's record holds it: on one line, without
// the characters a name cannot hold, and within the columns it goes to (the
// shortest of them), the cut told in `cortes` by the field's name.
QString textoDoCurriculo(const QString& texto, const QString& campo, const QStringList& colunas, QStringList* cortes) {
    // Cleaning comes before measuring, so the length told in the notice is that of the cleaned
    // text.
    const QString limpo = data::textoDeUmaLinha(texto);
    int limite = 0;
    for (const QString& col : colunas) {
        const int t = data::tamanhoColuna(s("Colaborador"), col);
        // Columns of 100 and 60 give a limit of 60. A size of 0 or less is skipped, and if no
        // column has a usable size the text is returned uncut.
        if (t > 0 && (limite == 0 || t < limite)) limite = t;
    }
    if (limite <= 0 || limpo.size() <= limite) return limpo;
    cortes->append(
        s("Campo %1: o texto tinha %2 caracteres e foram guardados os primeiros %3.")
            .arg(campo, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(limpo.size()), QString::number(limite)));
    return cortaTextoWeb(limpo, limite);
}

// The notice of an import whose texts were cut: the person by the name as
// stored (shortened), then each field cut.
QString avisoDeCortes(const QString& nome, const QStringList& cortes) {
    constexpr int kNomeNoAviso = 60;
    const QString quem = nome.size() > kNomeNoAviso ? cortaTextoWeb(nome, kNomeNoAviso) + QChar(0x2026) : nome;
    return s("O currículo de %1 trouxe textos maiores que os campos do cadastro; foram guardados cortados:\n\n").arg(quem) +
           cortes.join(QLatin1Char('\n'));
}

} // namespace

int importaTalento(data::SqlConnection& c, int empresaID, const TalentoWeb& web, const QVariant& estadoID,
                   const QVariant& cidadeID, const QByteArray& fotoJpeg, QString* aviso) {
    // The CV site's texts come from outside: made fit for the record first.
    QStringList cortes;
    TalentoWeb t = web;
    // The second trim removes a space that the cut may leave at the end of the name.
    t.nome = textoDoCurriculo(web.nome.trimmed(), s("Nome"), {s("Nome")}, &cortes).trimmed();
    // The insert writes this one value to two columns, so the shorter column decides the cut. The
    // telephones work the same way.
    t.email = textoDoCurriculo(web.email, s("E-mail"), {s("Email"), s("EmailPessoal")}, &cortes);
    t.telefone = textoDoCurriculo(web.telefone, s("Telefone"), {s("Telefone"), s("TelelefoneResidencial")}, &cortes);
    t.celular = textoDoCurriculo(web.celular, s("Celular"), {s("Celular"), s("CelularAlternativo")}, &cortes);
    t.sexo = textoDoCurriculo(web.sexo, s("Sexo"), {s("Sexo")}, &cortes);
    // Set before the CPF and duplicate checks, so the notice may be filled even when the import
    // then throws or returns 0.
    if (aviso) *aviso = cortes.isEmpty() ? QString() : avisoDeCortes(t.nome, cortes);
    // The same form of the CPF is used for the length check, the duplicate search and the stored
    // row.
    const QString cpf = cpfParaConsulta(t.cpf);
    if (!cpfCabe(cpf)) throw std::runtime_error(mensagemCpfLongo(cpf).toStdString());
    data::Transaction tx(c);

    // The list the window shows may be older than another user's import.
    QString jaExiste = s("SELECT COUNT(*) FROM Colaborador col WHERE col.EmpresaID = :E AND (col.idUsuario = :U");
    QVariantMap pj{{s("E"), empresaID}, {s("U"), t.idUsuario}};
    // An empty CPF is stored as such, so comparing it would match any other person without one. In
    // that case only the web key decides.
    if (!cpf.isEmpty()) {
        jaExiste += s(" OR EXISTS (SELECT 1 FROM ColaboradorDocumento d WHERE d.ColaboradorID = col.ColaboradorID "
                      "AND TRIM(d.CPF) = :CPF)");
        pj.insert(s("CPF"), cpf);
    }
    if (c.scalar(jaExiste + s(")"), pj).toLongLong() > 0) return 0;

    const QDateTime agora = data::dataHoraServidor(c);
    // Drops the milliseconds: 14:05:09.730 becomes 14:05:09, the one value written to all three
    // time columns.
    const QDateTime stamp(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    QVariant nascimento;
    const QDate d = t.dataNascimento.toDate();
    // The comparison is strict, as in the search's age column: 1500-01-01 is stored as NULL,
    // 1500-01-02 as a date.
    if (d.isValid() && d > QDate(1500, 1, 1)) nascimento = d;

    data::SqlQuery ins(&c, s("INSERT INTO Colaborador (EmpresaID, EstadoID, CidadeID, Nome, Email, Telefone, Celular, "
                             "EmailPessoal, TelelefoneResidencial, CelularAlternativo, DataNascimento, Sexo, Foto, "
                             "idUsuario, ProcessoSelecao, DataHora, CriadoEm, AtualizadoEm) VALUES (:EmpresaID, "
                             ":EstadoID, :CidadeID, :Nome, :Email, :Telefone, :Celular, :Email, :Telefone, :Celular, "
                             ":DataNascimento, :Sexo, :Foto, :idUsuario, :ProcessoSelecao, :DataHora, :DataHora, "
                             ":DataHora)"));
    ins.bind(s("EmpresaID"), empresaID)
        .bind(s("EstadoID"), estadoID)
        .bind(s("CidadeID"), cidadeID)
        .bind(s("Nome"), t.nome)
        .bind(s("Email"), t.email)
        .bind(s("Telefone"), t.telefone)
        .bind(s("Celular"), t.celular)
        .bind(s("DataNascimento"), nascimento)
        .bind(s("Sexo"), t.sexo)
        .bind(s("Foto"), fotoJpeg.isEmpty() ? QVariant() : QVariant(fotoJpeg))
        .bind(s("idUsuario"), t.idUsuario)
        .bind(s("ProcessoSelecao"), true)
        .bind(s("DataHora"), stamp);
    ins.exec();
    // Has to be read before the next insert, which needs it as ColaboradorID. Throwing on a
    // missing key skips the commit, so no person is kept without a document row.
    const int id = int(ins.lastInsertId());
    if (id <= 0) throw data::DatabaseError(s("A chave do novo candidato não foi obtida."));
    c.execute(s("INSERT INTO ColaboradorDocumento (ColaboradorID, CPF) VALUES (:C, :CPF)"),
              {{s("C"), id}, {s("CPF"), cpf}});
    tx.commit();
    return id;
}

// ---- the same on the session's central database --------------------------------------------


int importaTalento(const Sessao& s, int empresaID, const TalentoWeb& talento, const QVariant& estadoID,
                   const QVariant& cidadeID, const QByteArray& fotoJpeg, QString* aviso) {
    // Here `s` is the session and hides the text helper of the same name.
    return importaTalento(central(s), empresaID, talento, estadoID, cidadeID, fotoJpeg, aviso);
}

PessoasDaEmpresa PessoasDaEmpresa::le(const Sessao& sessao) { return le(central(sessao), sessao.EmpresaID); }
CidadesCentrais CidadesCentrais::le(const Sessao& sessao) { return le(central(sessao)); }

// The photo of a web user as the CV site keeps it (JPEG bytes); empty when the
// user has none or it could not be fetched.
QByteArray fotoTalento(Sessao& sessao, int idUsuario, const QVariant& foto, const QString& email) {
    if (foto.isNull()) return {};
    try {
        Repositorio repo(sessao, ConfigRepositorio::lida());
        QByteArray jpeg;
        // The bytes count only if the repository also returned an image, so data that gave no
        // picture is not passed on.
        const bool temFoto = !repo.fotoUsuario(idUsuario, foto, email, &jpeg).isNull();
        QFile::remove(PastaTemporaria() + QLatin1Char('/') + QString::number(idUsuario) + QStringLiteral(".jpg"));
        return temFoto ? jpeg : QByteArray();
    } catch (...) {
        // Any failure ends as empty bytes, which the import stores as a NULL photo.
        return {};
    }
}

} // namespace talvane::recruitment
