/*
 * Finds the people of a company who can be asked for a CV, matches them to web users by CPF, and
 * writes the update requests and new accounts to the web database. People come from the central
 * database through lePessoasSolicitacao, and their CPFs then go to usuariosWebPorCpf. A match
 * leads to solicitaAtualizacao with the web user's id; no match leads through contaDe to
 * criaContas. Both writers run a whole batch in one transaction. The functions keep no state
 * between calls, so the edition text, "CV" or anything else, is passed in wherever it changes the
 * result.
 */
#include "recruitment/solicitacaocurriculo/solicitacaoCurriculo.h"
#include "core/access/sessao.h"

#include "core/data/connection.h"
#include "core/data/field.h"
#include "core/data/sqlquery.h"
#include "core/utils/utils_text.h"
#include "recruitment/webdb.h"
#include "recruitment/bancoCentral.h"
#include "recruitment/pecas.h"

#include <QSet>

namespace talvane::recruitment {

namespace {

// The web statements bind at most this many CPFs each.
constexpr int kCpfsPorConsulta = 500;

constexpr int kTamanhoToken = 100;
constexpr int kTamanhoSenha = 7;

// Null columns become empty text here, so the trimming and cutting done later meets one kind of
// blank.
QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QString corta(const QString& t, int tamanho) { return t.left(tamanho); }

} // namespace

// The WHERE clause lets in two groups: people with an open admission, and people with no admission
// date at all. Someone admitted in 2015 and dismissed in 2018 fails both tests and is left out; a
// second admission without a dismissal brings the same person back as active. Col repeats the
// open-admission test, so 0 can only mean a candidate. MIN(d.CPF) reduces several document rows to
// one CPF, which keeps one row per person. ColaboradorID settles the order between equal names.
QList<PessoaSolicitacao> lePessoasSolicitacao(data::SqlConnection& c, int empresa) {
    // A CPF is a document row with a non-blank CPF; "active" is an admission
    // without a dismissal; a candidate has no admission at all.
    data::SqlQuery q(&c, s(R"(
        SELECT c.ColaboradorID, c.Nome, c.Email, c.EmailPessoal, c.Telefone, c.Celular, c.Endereco, c.Bairro,
               c.DataNascimento, c.Sexo, c.CEP, c.QtdEmailCV, c.UltimoEnvio,
               (SELECT MIN(d.CPF) FROM ColaboradorDocumento d
                 WHERE d.ColaboradorID = c.ColaboradorID AND TRIM(COALESCE(d.CPF, '')) <> '') AS CPF,
               CASE WHEN EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a
                                  WHERE a.ColaboradorID = c.ColaboradorID AND a.DataAdmissao IS NOT NULL
                                    AND a.DataRescisao IS NULL) THEN 1 ELSE 0 END AS Col
          FROM Colaborador c
         WHERE c.EmpresaID = :EmpresaID
           AND (TRIM(COALESCE(c.Email, '')) <> '' OR TRIM(COALESCE(c.EmailPessoal, '')) <> '')
           AND EXISTS (SELECT 1 FROM ColaboradorDocumento d
                        WHERE d.ColaboradorID = c.ColaboradorID AND TRIM(COALESCE(d.CPF, '')) <> '')
           AND (EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a
                         WHERE a.ColaboradorID = c.ColaboradorID AND a.DataAdmissao IS NOT NULL
                           AND a.DataRescisao IS NULL)
                OR NOT EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a
                                WHERE a.ColaboradorID = c.ColaboradorID AND a.DataAdmissao IS NOT NULL))
         ORDER BY c.Nome COLLATE PTBR, c.ColaboradorID)"));
    q.bind(s("EmpresaID"), empresa);
    q.open();
    QList<PessoaSolicitacao> out;
    out.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) {
        PessoaSolicitacao p;
        p.ColaboradorID = q.value(s("ColaboradorID")).toInt();
        p.Nome = texto(q.value(s("Nome")));
        p.Email = texto(q.value(s("Email")));
        p.EmailPessoal = texto(q.value(s("EmailPessoal")));
        p.Telefone = texto(q.value(s("Telefone")));
        p.Celular = texto(q.value(s("Celular")));
        p.Endereco = texto(q.value(s("Endereco")));
        p.Bairro = texto(q.value(s("Bairro")));
        p.Sexo = texto(q.value(s("Sexo")));
        p.CEP = texto(q.value(s("CEP")));
        p.CPF = texto(q.value(s("CPF")));
        p.DataNascimento = data::toDate(q.value(s("DataNascimento")));
        p.Colaborador = q.value(s("Col")).toInt() == 1;
        // Both request figures stay null when the column is null. figurasEnvio depends on that to
        // tell "never counted" from a stored 0.
        const QVariant qtd = q.value(s("QtdEmailCV"));
        if (!qtd.isNull()) p.QtdEmailCV = qtd.toInt();
        const QVariant ultimo = data::coerceToFieldType(q.value(s("UltimoEnvio")), data::FieldType::DateTime);
        if (!ultimo.isNull()) p.UltimoEnvio = ultimo;
        out << p;
    }
    return out;
}

// Each row arrives as a list of values with idUsuario at index 0 and the two requested columns at
// 2 and 3. Changing the column text passed here therefore means changing these indexes as well.
QHash<QString, UsuarioWebCpf> usuariosWebPorCpf(BancoWeb& banco, const QStringList& cpfs) {
    QHash<QString, UsuarioWebCpf> out;
    leUsuariosWebPorCpf(banco, cpfs, s("ultimoEnvio, qtdEnvioEmail"), [&](const QString& cpf, const std::vector<QVariant>& l) {
        if (out.contains(cpf)) return;   // key order: the older user counts
        out.insert(cpf, {l[0].toInt(), l[2], l[3]});
    });
    return out;
}

// The position of each text is the choice number that exibeNaEscolha tests, so the two must be
// changed together. Choice 1 means candidates with a CV in edition "CV" but employees with a CV in
// the other one.
QStringList escolhasExibicao(const QString& edicao) {
    if (edicao == s("CV"))
        return {s("Todos"), s("Candidatos que possuem C.V"), s("Candidatos sem C.V")};
    return {s("Todos"), s("Colaboradores que possuem C.V"), s("Colaboradores sem C.V"),
            s("Candidatos que possuem C.V"), s("Candidatos sem C.V")};
}

bool exibeNaEscolha(const QString& edicao, int escolha, bool colaborador, bool temCV) {
    if (edicao == s("CV")) {
        if (colaborador) return false;
        switch (escolha) {
        case 1: return temCV;
        case 2: return !temCV;
        default: return true;
        }
    }
    switch (escolha) {
    case 1: return colaborador && temCV;
    case 2: return colaborador && !temCV;
    case 3: return !colaborador && temCV;
    case 4: return !colaborador && !temCV;
    default: return true;
    }
}

// Worked case: the central count is 2 and the web user's is 5. Choice 0 gives 5, or 2 when `web`
// is null. Choice 1 gives 2 whatever the web user holds, and gives nulls if the central count is 0
// or null. Choices 2 to 4 leave both figures null.
FigurasEnvio figurasEnvio(int escolhaT, const PessoaSolicitacao& p, const UsuarioWebCpf* web) {
    FigurasEnvio f;
    if (escolhaT == 0) {
        f.ultimoEnvio = p.UltimoEnvio;
        f.qtdEnvio = p.QtdEmailCV;
        // The web user's pair replaces the central pair as a whole, nulls included, so a date from
        // one database is never shown beside a count from the other.
        if (web) {
            f.ultimoEnvio = web->ultimoEnvio;
            f.qtdEnvio = web->qtdEnvioEmail;
        }
    } else if (escolhaT == 1 && !p.QtdEmailCV.isNull() && p.QtdEmailCV.toInt() >= 1) {
        f.ultimoEnvio = p.UltimoEnvio;
        f.qtdEnvio = p.QtdEmailCV;
    }
    return f;
}

QString tipoSistema(const QString& edicao) { return edicao == s("CV") ? s("CV") : s("T"); }

// Runs one UPDATE per user, because each row needs its own link token. An id that matches no row
// adds nothing to the result, so the return value can be lower than the number of ids given.
int solicitaAtualizacao(BancoWeb& banco, const QList<int>& idUsuarios, int empresa, const QString& tipo,
                        const QDate& expiracao, const std::function<void(int, int)>& progresso) {
    int alterados = 0;
    // An empty batch returns before the web database is used at all.
    if (idUsuarios.isEmpty()) return 0;
    banco.executa([&](data::SqlConnection& c) {
        data::Transaction t(c);
        int feitos = 0;
        for (int id : idUsuarios) {
            data::SqlQuery q(&c, s("UPDATE usuario SET Enviar = 1, AtualizaColaborador = 1, LinkExpiracao = :Expiracao, "
                                   "EmpresaIDSolicitante = :EmpresaID, LinkVerificacao = :Link, TipoSistema = :Tipo, "
                                   "Atualizar = 1 WHERE idUsuario = :idUsuario"));
            q.bind(s("Expiracao"), expiracao)
                .bind(s("EmpresaID"), empresa)
                .bind(s("Link"), GeraTextoAleatorio(kTamanhoToken, true, true, true))
                .bind(s("Tipo"), tipo)
                .bind(s("idUsuario"), id);
            alterados += int(q.exec());
            // Progress is reported inside the transaction: the last call, with feitos equal to
            // total, still comes before the commit.
            if (progresso) progresso(++feitos, int(idUsuarios.size()));
        }
        t.commit();
    });
    return alterados;
}

NovaConta contaDe(const PessoaSolicitacao& p) {
    NovaConta n;
    n.Nome = p.Nome;
    // Collapsing the spaces first leaves single blanks between the words, so that the first and
    // last word can be picked out of a name typed with extra ones. Nome above keeps the text as
    // stored, for messages.
    const QString nome = p.Nome.simplified();
    n.nome = corta(PrimeiroNome(nome), 45);
    n.sobreNome = corta(UltimoNome(nome), 45);
    const QString email = p.Email.trimmed();
    // An Email made only of spaces counts as missing, and EmailPessoal is taken instead. The
    // result keeps its full length, which is what emailLongo measures.
    n.email = email.isEmpty() ? p.EmailPessoal.trimmed() : email;
    n.telefone = corta(p.Telefone, 20);
    n.celular = corta(p.Celular, 20);
    n.endereco = corta(p.Endereco, 80);
    n.bairro = corta(p.Bairro, 40);
    n.sexo = corta(p.Sexo, 12);
    n.cep = corta(p.CEP, 15);
    // The CPF takes the form used for lookups, because criaContas compares it with trimmed web
    // values.
    n.cpf = cpfParaConsulta(p.CPF);
    n.dataNascimento = p.DataNascimento;
    return n;
}

// The limit itself still fits: 45 characters give false, 46 give true.
bool emailLongo(const NovaConta& conta) { return conta.email.size() > kTamanhoEmailWeb; }

// Works in two passes inside one transaction. The first reads which CPFs already have a web user
// and sorts the accounts into those to create and those to report; the second inserts one row per
// account to create. Reading and writing on the same connection and transaction keeps the check
// next to the inserts that rely on it.
ResultadoContas criaContas(BancoWeb& banco, const QList<NovaConta>& contas, int empresa, const QString& edicao,
                           const QDate& expiracao, const std::function<void(int, int)>& progresso) {
    ResultadoContas r;
    if (contas.isEmpty()) return r;
    const QString tipo = tipoSistema(edicao);
    const bool hashMd5 = edicao == s("CV");
    banco.executa([&](data::SqlConnection& c) {
        data::Transaction t(c);
        // Who has a web CV now, not when the list was read.
        QSet<QString> existentes;
        {
            QStringList cpfs;
            for (const NovaConta& n : contas) cpfs << n.cpf;
            // With 1200 CPFs this runs three queries, of 500, 500 and 200; mid() returns the
            // shorter remainder at the end. The markers :c0, :c1 and so on restart with each query
            // and must match the names bound below.
            for (int i = 0; i < cpfs.size(); i += kCpfsPorConsulta) {
                const QStringList parte = cpfs.mid(i, kCpfsPorConsulta);
                QStringList marcas;
                for (int k = 0; k < parte.size(); ++k) marcas << QStringLiteral(":c%1").arg(k);
                data::SqlQuery q(&c, QStringLiteral("SELECT cpf FROM usuario WHERE TRIM(cpf) IN (%1)")
                                         .arg(marcas.join(QStringLiteral(", "))));
                for (int k = 0; k < parte.size(); ++k) q.bind(QStringLiteral("c%1").arg(k), parte[k]);
                q.open();
                for (q.first(); !q.eof(); q.next()) existentes.insert(texto(q.value(0)).trimmed());
            }
        }
        QList<const NovaConta*> aCriar;
        for (const NovaConta& n : contas) {
            // An account with an empty CPF is reported together with the existing ones, since it
            // could not be matched to a web user later.
            if (n.cpf.isEmpty() || existentes.contains(n.cpf)) {
                r.jaPossuem << n.Nome;
                continue;
            }
            // Adding the CPF at once makes a repeat later in the batch count as existing: of two
            // accounts with one CPF, the first is created and the second goes to jaPossuem.
            existentes.insert(n.cpf);
            // The pointers refer to elements of `contas`, which the caller owns and which stays
            // unchanged during the call.
            aCriar << &n;
        }
        int feitos = 0;
        for (const NovaConta* n : aCriar) {
            const QString senha = GeraTextoAleatorio(kTamanhoSenha, true, true, true);
            // The recruitment edition's site checks an unsalted MD5 of the
            // password: the digest is what the row gets, the password itself
            // never reaches senha.
            data::SqlQuery q(&c, s(R"(
                INSERT INTO usuario (nome, sobreNome, email, telefone, celular, senha, endereco, bairro, dataNascimento,
                                     necessidadesEspeciais, sexo, cep, cpf, trabalharNasAreas, serInformado,
                                     curriculumDisponivel, empresaAberta, trabalharOutraCidade, viajarPelaEmpresa,
                                     indicadoPor, dataCadastro, EmpresaID, qtdEnvioEmail, Enviar, AtualizaColaborador,
                                     LinkVerificacao, LinkExpiracao, EmpresaIDSolicitante, TipoSistema,
                                     Senha_Primeiro_Acesso, Atualizar)
                VALUES (:nome, :sobreNome, :email, :telefone, :celular, %1, :endereco, :bairro, :dataNascimento,
                        'Nao', :sexo, :cep, :cpf, 0, 0, 0, 0, 0, 0, 'Velstrana', NOW(), :EmpresaID, 0, 1, 1,
                        :Link, :Expiracao, :EmpresaID, :Tipo, :senha, 0))")
                                     .arg(hashMd5 ? s("MD5(:senha)") : s(":senha")));
            q.bind(s("nome"), n->nome)
                .bind(s("sobreNome"), n->sobreNome)
                .bind(s("email"), n->email)
                .bind(s("telefone"), n->telefone)
                .bind(s("celular"), n->celular)
                .bind(s("senha"), senha)
                .bind(s("endereco"), n->endereco)
                .bind(s("bairro"), n->bairro)
                .bind(s("dataNascimento"),
                      n->dataNascimento.isValid() ? QVariant(n->dataNascimento) : QVariant(QMetaType(QMetaType::QDate)))
                .bind(s("sexo"), n->sexo)
                .bind(s("cep"), n->cep)
                .bind(s("cpf"), n->cpf)
                .bind(s("EmpresaID"), empresa)
                .bind(s("Link"), GeraTextoAleatorio(kTamanhoToken, true, true, true))
                .bind(s("Expiracao"), expiracao)
                .bind(s("Tipo"), tipo);
            q.exec();
            // The id has to be read before the next insert on this connection replaces it.
            const int id = int(q.lastInsertId());
            r.criadas << id;
            // The total counts only the accounts being created: with 10 given and 3 already
            // present, progress runs from 1 to 7.
            if (progresso) progresso(++feitos, int(aCriar.size()));
        }
        t.commit();
    });
    return r;
}

// ---- the same on the session's central database --------------------------------------------


QList<PessoaSolicitacao> lePessoasSolicitacao(const Sessao& s, int empresa) { return lePessoasSolicitacao(central(s), empresa); }

} // namespace talvane::recruitment
