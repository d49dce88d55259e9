/*
 * Builds a printable statement about employees in two stages that meet in PessoaExtrato. Loading
 * runs one SQL statement per chosen sub-section for all the people at once, groups the rows by
 * person and files them under a text key in secoes. Drawing then reads those lists back by the
 * same keys and places them on the page, without touching the database. The keys and the
 * lower-case field names are the contract between the two stages, so renaming one in a query means
 * renaming it in the layout as well. On the page, texts are queued for the current line and drawn
 * together when the line ends, so that a line which no longer fits moves whole to the next page.
 */
#include "people/relatorios/extratoColaborador.h"

#include "core/data/textoportugues.h"
#include "core/data/connection.h"
#include "core/data/relogio.h"
#include "core/data/sqlquery.h"
#include "core/format/brformat.h"
#include "core/report/reportwriter.h"
#include "core/ui/utils_report.h"
#include "core/utils/utils_date.h"
#include "payroll/beneficio/beneficio.h"
#include "people/ocorrencias/ocorrencias.h"
#include "people/relatorios/relatorioContatos.h"
#include "people/pecas.h"

#include <QRegularExpression>
#include <algorithm>

namespace talvane::people {

using namespace talvane::data;
using namespace talvane::report;

// Returns a reference, and for a key that was not loaded a reference to one shared empty list, so
// the layout can loop over a section without testing whether it was chosen. The reference into
// secoes holds as long as that map is not changed.
const LinhasExtrato& PessoaExtrato::linhas(const QString& chave) const {
    static const LinhasExtrato vazio;
    auto it = secoes.find(chave);
    return it == secoes.end() ? vazio : it.value();
}

// Takes the list by value because it sorts it. Names are compared without regard to case, and the
// stable sort leaves names that compare equal in the order they came. Given Vendas (member), Apoio
// (leader) and TI (member), the text is: Líder da "Apoio", "TI" e "Vendas".
QString textoEquipesExtrato(std::vector<std::pair<QString, bool>> equipes) {
    if (equipes.empty()) return QStringLiteral("Nenhuma");
    std::stable_sort(equipes.begin(), equipes.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    QString t;
    for (size_t i = 0; i < equipes.size(); ++i) {
        const auto& [nome, lider] = equipes[i];
        // The separator is chosen by what follows it: " e " goes before the last name and a comma
        // before the ones in between, so two teams are joined by " e " alone.
        if (i > 0) t += (i + 1 == equipes.size()) ? QStringLiteral(" e ") : QStringLiteral(", ");
        t += lider ? QStringLiteral("Líder da \"%1\"").arg(nome) : QStringLiteral("\"%1\"").arg(nome);
    }
    return t;
}

namespace {

// porPessoa stores the column names in lower case, so the name is lowered here too and callers may
// write it as in the SQL. A field the row does not have comes back as an invalid variant, which
// reads as empty text, 0 or false.
QVariant v(const LinhaExtrato& l, const char* campo) { return l.value(QString::fromLatin1(campo).toLower()); }
QString t(const LinhaExtrato& l, const char* campo) { return v(l, campo).toString().trimmed(); }

// "dd/mm/yyyy", or " - " for an empty date.
QString data(const LinhaExtrato& l, const char* campo) {
    // Although this function is itself called data, the qualifier still finds the namespace,
    // because a name before :: is looked up among namespaces and types and not among functions.
    const QDate d = data::toDate(v(l, campo));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(" - ");
}
// The value is already in percent and is not multiplied by 100: 7.5 means seven and a half
// percent.
QString percentual(double x) { return fmt::formatFloat(QStringLiteral("##0.00"), x) + QStringLiteral(" %"); }

// Rows of a statement with the person's id in column PID, grouped by person.
// `sql` names the list of people as "<column> IN (%1)"; the ids go as one
// bound value (Dialect::inKeyList).
QHash<int, LinhasExtrato> porPessoa(SqlConnection& c, const QString& sql, const QList<int>& ids,
                                    QVariantMap valores = {}) {
    QHash<int, LinhasExtrato> out;
    // Captures the column name standing before the placeholder, because naLista needs the column
    // to build the condition. A list written in another form, such as with two spaces before the
    // parenthesis, would not be matched and would reach the server unexpanded.
    static const QRegularExpression emLista(QStringLiteral(R"(([\w.]+) IN \(%1\))"));
    QString texto = sql;
    // Runs until no placeholder is left, since a statement may name the list more than once, as
    // the UNION over teams does. The text put in must not itself contain the pattern, or the loop
    // would not end. All replacements have to be done before the query object is built from the
    // text.
    for (auto m = emLista.match(texto); m.hasMatch(); m = emLista.match(texto))
        texto.replace(m.capturedStart(), m.capturedLength(), naLista(c, m.captured(1), QStringLiteral("P"), ids, valores));
    SqlQuery q(&c, texto);
    vincula(q, valores);
    q.open();
    QStringList nomes;
    // The case in which column names are reported can differ from the one in the SQL, so they are
    // lowered once here and v() can rely on it.
    for (const auto& col : q.columns()) nomes << col.name.toLower();
    // Each statement passed in must alias the person's id as PID, as the position found here is
    // used as an index for every row.
    const int ipid = int(nomes.indexOf(QStringLiteral("pid")));
    for (const auto& row : q.rows()) {
        LinhaExtrato l;
        for (int k = 0; k < nomes.size(); ++k) l.insert(nomes[k], row[size_t(k)]);
        // Appending keeps the order in which the rows arrived, so the ORDER BY of a statement
        // still holds inside each person's list. A person gets an entry only together with a first
        // row, so a list stored here is not empty.
        out[row[size_t(ipid)].toInt()].append(l);
    }
    return out;
}

} // namespace

// Runs the load on the session's connection and closes it afterwards, while the overload below
// leaves the connection open for its caller. The date comes from dataHoraServidor over that same
// connection and serves as "today" for ages, length of service and working days alike.
std::vector<PessoaExtrato> carregaExtrato(const Sessao& sessao, const QList<int>& ids, const SecoesExtrato& s) {
    SqlConnection& c = *sessao.conexao;
    const QDate hoje = dataHoraServidor(c).date();
    auto pessoas = carregaExtrato(c, sessao, ids, s, hoje);
    c.close();
    return pessoas;
}

// Takes the date as a parameter, so the same data and the same date give the same statement. The
// result is ordered by name, not by the order of ids, and an id that is not found in the session's
// company is simply absent from it.
std::vector<PessoaExtrato> carregaExtrato(SqlConnection& c, const Sessao& sessao, const QList<int>& ids,
                                          const SecoesExtrato& s, const QDate& hoje) {
    std::vector<PessoaExtrato> out;
    // With nobody chosen the function returns before opening the connection, so no statement is
    // built with an empty list.
    if (ids.isEmpty()) return out;
    c.ensureOpen();
    // Bound to :E in the statements that filter by company. In the first statement below, the
    // two-argument arg() replaces %1 by itself and %2 by the optional photo column in a single
    // pass, which keeps %1 in the text for porPessoa to expand. The photo is fetched only when
    // asked for.
    const QVariantMap emp{{QStringLiteral("E"), sessao.EmpresaID}};

    // The people, by name.
    const auto basicos = porPessoa(c, QStringLiteral(
        "SELECT c.ColaboradorID AS PID, c.Nome, c.Apelido, c.Tipo, c.EstadoCivil, c.DataNascimento, "
        "c.TituloID, c.TituloPlanoCarreiraID, t.Titulo AS Cargo, pc.Titulo AS Plano, c.EmpresaIDFilial, "
        "f.NomeFantasia AS Filial%2 FROM Colaborador c LEFT JOIN Titulo t ON t.TituloID = c.TituloID "
        "LEFT JOIN TituloPlanoCarreira pc ON pc.TituloPlanoCarreiraID = c.TituloPlanoCarreiraID "
        "LEFT JOIN Empresa f ON f.EmpresaID = c.EmpresaIDFilial "
        "WHERE c.ColaboradorID IN (%1) AND c.EmpresaID = :E")
        .arg(QStringLiteral("%1"), s.foto ? QStringLiteral(", c.Foto") : QString()), ids, emp);
    // Members and leaders come from different tables, so a constant Lider column tells the two
    // halves apart. There is no ORDER BY because textoEquipesExtrato sorts the names itself.
    const auto equipes = porPessoa(c, QStringLiteral(
        "SELECT m.ColaboradorID AS PID, e.Nome, 0 AS Lider FROM EquipeMembro m JOIN Equipe e ON e.EquipeID = m.EquipeID "
        "WHERE m.ColaboradorID IN (%1) UNION ALL "
        "SELECT e.ColaboradorID AS PID, e.Nome, 1 AS Lider FROM Equipe e WHERE e.ColaboradorID IN (%1)"), ids);
    // The open employment row (admission and salary), newest first.
    const auto abertos = porPessoa(c, QStringLiteral(
        "SELECT car.ColaboradorID AS PID, car.DataAdmissao, car.Salario FROM ColaboradorAdmissaoRescisao car "
        "WHERE car.ColaboradorID IN (%1) AND car.DataRescisao IS NULL AND car.DataAdmissao IS NOT NULL "
        "ORDER BY car.DataAdmissao DESC"), ids);

    // Walks the people actually found rather than the ids requested. The hash gives them in no
    // useful order, which is why the result is sorted after the loop.
    for (auto it = basicos.cbegin(); it != basicos.cend(); ++it) {
        // front() is valid because porPessoa creates a person's list only when it has a row to put
        // in it.
        const LinhaExtrato& b = it.value().front();
        PessoaExtrato p;
        p.ColaboradorID = it.key();
        p.Nome = t(b, "Nome");
        p.Apelido = t(b, "Apelido");
        p.Tipo = t(b, "Tipo");
        p.EstadoCivil = t(b, "EstadoCivil");
        const QDate nasc = data::toDate(v(b, "DataNascimento"));
        // Without a valid birth date Idade stays empty, and the layout then leaves out the "Anos"
        // suffix as well.
        if (nasc.isValid()) p.Idade = QString::number(utils::calculaIdade(nasc, hoje));
        // A NULL id converts to 0 and so counts as no job title. The second test covers an id
        // whose title row is missing or blank, where the LEFT JOIN leaves Cargo empty. The career
        // plan below follows the same rule, whereas the branch stays blank instead of saying
        // "Nenhum".
        p.icalcCargo = v(b, "TituloID").toInt() < 1 || t(b, "Cargo").isEmpty() ? QStringLiteral("Nenhum") : t(b, "Cargo");
        p.icalcPlano = v(b, "TituloPlanoCarreiraID").toInt() < 1 || t(b, "Plano").isEmpty() ? QStringLiteral("Nenhum")
                                                                                            : t(b, "Plano");
        p.icalcFilial = v(b, "EmpresaIDFilial").toInt() > 0 ? t(b, "Filial") : QString();
        std::vector<std::pair<QString, bool>> eq;
        // value() gives an empty list for somebody without a team, which textoEquipesExtrato turns
        // into "Nenhuma".
        for (const auto& e : equipes.value(p.ColaboradorID)) eq.emplace_back(t(e, "Nome"), v(e, "Lider").toInt() == 1);
        p.icalcEquipe = textoEquipesExtrato(eq);
        // The statement sorts admissions newest first, so if a person has several open rows,
        // front() is the latest admission. The same choice is made further down for the salary.
        const auto aberto = abertos.value(p.ColaboradorID);
        if (aberto.isEmpty()) {
            p.icalcTempoCasa = QStringLiteral(" - ");   // no open employment row: no length of service
        } else {
            // The end of the interval is fixed at noon of hoje, so the result depends on the date
            // and not on the hour the statement is run. When the function returns no text, the
            // person is shown with less than one month.
            const QString tc = utils::tempoDecorridoTexto(data::toDate(v(aberto.front(), "DataAdmissao")), true, true,
                                                          false, QDateTime(hoje, QTime(12, 0)));
            p.icalcTempoCasa = tc.isEmpty() ? QStringLiteral("Menos de 1 Mês") : tc;
        }
        // The Foto column is in the statement only under this same flag.
        if (s.foto) p.Foto = v(b, "Foto").toByteArray();
        out.push_back(std::move(p));
    }
    // Names go through comparaTexto, and the id settles equal names. Without that second key,
    // namesakes could change places between runs, because neither the hash nor std::sort promises
    // an order for them.
    std::sort(out.begin(), out.end(), [](const PessoaExtrato& a, const PessoaExtrato& b) {
        const int k = data::comparaTexto(a.Nome, b.Nome);
        return k != 0 ? k < 0 : a.ColaboradorID < b.ColaboradorID;
    });

    // One statement per chosen sub-section, for all people at once.
    QHash<QString, QHash<int, LinhasExtrato>> sec;
    // Runs the statement and files its rows only if the section is wanted. The key must be the one
    // the layout passes to linhas(), as a mismatch raises no error and just prints nothing. Most
    // of these statements do not repeat the company test, and rows of an id left out of the first
    // statement reach nobody, since the hand-out below walks only the people in out.
    auto le = [&](const char* chave, bool quer, const QString& sql, const QVariantMap& val = {}) {
        if (quer) sec.insert(QString::fromLatin1(chave), porPessoa(c, sql, ids, val));
    };
    // The five group flags gate the flags of their sub-sections: a sub-section is read only when
    // both are set, so s.endereco has no effect while s.pessoais is off.
    const bool P = s.pessoais, S = s.secundarios, C = s.cha, F = s.financeiro, O = s.outros;
    // The city and state are LEFT JOINs, so a person without them still gets an address row with
    // those two fields blank.
    le("endereco", P && s.endereco, QStringLiteral(
        "SELECT c.ColaboradorID AS PID, c.Endereco, c.Bairro, c.Numero, c.CEP, c.Complemento, ci.Cidade, es.Estado, "
        "c.EnderecoObservacao FROM Colaborador c LEFT JOIN Cidade ci ON ci.CidadeID = c.EnderecoCidadeID "
        "LEFT JOIN Estado es ON es.EstadoID = c.EnderecoEstadoID WHERE c.ColaboradorID IN (%1)"));
    le("contato", P && s.contato, QStringLiteral(
        "SELECT c.ColaboradorID AS PID, c.Telefone, c.Celular, c.CelularAlternativo, c.Email, c.EmailPessoal "
        "FROM Colaborador c WHERE c.ColaboradorID IN (%1)"));
    // The inner join with Banco drops people without a bank, and for them the whole bank block is
    // missing from the page, not printed with empty fields.
    le("bancario", P && s.bancario, QStringLiteral(
        "SELECT c.ColaboradorID AS PID, b.Nome AS Banco, c.Agencia, c.ContaCorrente, c.ObservacoesContaBancaria "
        "FROM Colaborador c JOIN Banco b ON b.BancoID = c.BancoID WHERE c.ColaboradorID IN (%1)"));
    // The place of birth is the record's own (EstadoID, CidadeID), not the address.
    le("nascimento", S && s.nascimento, QStringLiteral(
        "SELECT c.ColaboradorID AS PID, c.DataNascimento, c.Nacionalidade, c.Sexo, ci.Cidade, es.Estado, c.RacaCor, "
        "c.NomeDaMae, c.NomeDoPai FROM Colaborador c LEFT JOIN Cidade ci ON ci.CidadeID = c.CidadeID "
        "LEFT JOIN Estado es ON es.EstadoID = c.EstadoID WHERE c.ColaboradorID IN (%1)"));
    // The document table can hold several rows for one person. The layout prints one block per
    // row, and the ordering by key makes that sequence fixed here and in the other statements on
    // this table.
    le("identidade", S && s.identidade, QStringLiteral(
        "SELECT d.ColaboradorID AS PID, d.CPF, d.RGNumero, d.RGOrgaoExpedidor, es.Sigla, d.RGEmissao "
        "FROM ColaboradorDocumento d LEFT JOIN Estado es ON es.EstadoID = d.RGEmissaoEstadoID "
        "WHERE d.ColaboradorID IN (%1) ORDER BY d.ColaboradorDocumentoID"));
    le("carteira", S && s.carteira, QStringLiteral(
        "SELECT d.ColaboradorID AS PID, d.CTPSNumero, d.CTPSSerie, d.CTPSDigito, es.Sigla, d.PISnumero, d.CTPSEmissao, "
        "d.PISDataCadastro, d.Tipo, d.Numero, d.DataCadastro, d.CartaoPonto, d.CartaoAssistenciaMedica, "
        "d.CartaoValeTransporte, d.CartaoFarmacia, d.CartaoCondominio, d.CartaoValeRefeicao "
        "FROM ColaboradorDocumento d LEFT JOIN Estado es ON es.EstadoID = d.CTPSEstadoID "
        "WHERE d.ColaboradorID IN (%1) ORDER BY d.ColaboradorDocumentoID"));
    le("outrosDocs", S && s.outrosDocs, QStringLiteral(
        "SELECT d.ColaboradorID AS PID, d.CertidaoCivilTipo, d.CertidaoCivilData, d.CertidaoCivilNum, "
        "d.CertidaoCivilLivro, d.CertidaoCivilFLS, d.CertidaoCivilCartorio, es.Sigla, ci.Cidade, d.DocumentoMilitar "
        "FROM ColaboradorDocumento d LEFT JOIN Cidade ci ON ci.CidadeID = d.CertidaoCivilCidadeID "
        "LEFT JOIN Estado es ON es.EstadoID = d.CertidaoCivilEstadoID WHERE d.ColaboradorID IN (%1) "
        "ORDER BY d.ColaboradorDocumentoID"));
    le("habilitacao", S && s.habilitacao, QStringLiteral(
        "SELECT d.ColaboradorID AS PID, d.CNHNumero, d.CNHCategoria, d.CNHValidade, d.CNHEmissao "
        "FROM ColaboradorDocumento d WHERE d.ColaboradorID IN (%1) ORDER BY d.ColaboradorDocumentoID"));
    // DataNascimento is not printed itself: the age shown in the list is worked out from it after
    // loading.
    le("dependentes", S && s.dependentes,
       QStringLiteral("SELECT d.ColaboradorID AS PID, d.Nome, d.Parentesco, d.CPF, d.Sexo, d.TelefoneFixo, d.Celular, "
                      "d.Observacoes, d.DataNascimento FROM ColaboradorDependente d WHERE d.ColaboradorID IN (%1) "
                      "ORDER BY d.Nome COLLATE PTBR, d.ColaboradorDependenteID"));
    // Knowledge (Tipo 'C') and skills (Tipo 'H', below) share the same tables and differ only in
    // this filter. ColaboradorCHAGenericoID is selected so that the layout can hang the specialist
    // rows under their generic one.
    le("generico", C && s.generico,
       QStringLiteral(
           "SELECT g.ColaboradorID AS PID, g.ColaboradorCHAGenericoID, gc.Descricao FROM ColaboradorCHAGenerico g "
           "JOIN GenericoCHA gc ON gc.GenericoCHAID = g.GenericoCHAID WHERE gc.Tipo = 'C' AND g.ColaboradorID IN (%1) "
           "ORDER BY gc.Descricao COLLATE PTBR"));
    // Depends on the generic section as well, because specialist rows are printed beneath their
    // generic parent and would have no place on the page without it. The join with
    // ColaboradorCHAGenerico is needed to reach the person's id.
    le("especialista", C && s.generico && s.especialista,
       QStringLiteral(
           "SELECT g.ColaboradorID AS PID, e.ColaboradorCHAGenericoID, ec.Descricao FROM ColaboradorCHAEspecialista e "
           "JOIN ColaboradorCHAGenerico g ON g.ColaboradorCHAGenericoID = e.ColaboradorCHAGenericoID "
           "JOIN EspecialistaCHA ec ON ec.EspecialistaCHAID = e.EspecialistaCHAID WHERE g.ColaboradorID IN (%1) "
           "ORDER BY ec.Descricao COLLATE PTBR"));
    le("habilidade", C && s.habilidade,
       QStringLiteral(
           "SELECT g.ColaboradorID AS PID, gc.Descricao FROM ColaboradorCHAGenerico g "
           "JOIN GenericoCHA gc ON gc.GenericoCHAID = g.GenericoCHAID WHERE gc.Tipo = 'H' AND g.ColaboradorID IN (%1) "
           "ORDER BY gc.Descricao COLLATE PTBR"));
    // The open row prints last.
    le("car", F && s.car, QStringLiteral(
        "SELECT car.ColaboradorID AS PID, car.DataAdmissao, car.DataRescisao, car.Salario, car.Tipo "
        "FROM ColaboradorAdmissaoRescisao car WHERE car.ColaboradorID IN (%1) AND car.EmpresaID = :E "
        "ORDER BY CASE WHEN car.DataRescisao IS NULL THEN 1 ELSE 0 END, car.DataRescisao DESC"), emp);
    // ColaboradorBeneficioID and TipoValor are not printed. They are read for the computation of
    // the total further down, so they must stay in the column list.
    le("beneficios", F && s.beneficios,
       QStringLiteral(
           "SELECT cb.ColaboradorID AS PID, b.Nome, bt.Titulo, cb.Desconto, cb.CustoEmpresa, cb.AgregarSalario, "
           "cb.ValorDesconto, cb.ColaboradorBeneficioID, cb.TipoValor, cb.BeneficioID FROM ColaboradorBeneficio cb "
           "JOIN Beneficio b ON b.BeneficioID = cb.BeneficioID JOIN BeneficioTipo bt ON bt.BeneficioTipoID = "
           "b.BeneficioTipoID "
           "WHERE cb.ColaboradorID IN (%1) ORDER BY bt.Titulo COLLATE PTBR, cb.ColaboradorBeneficioID"));
    // The inner join with an open employment row limits the list to raises given under the current
    // employment. The titles and plans before and after are LEFT JOINs, so a raise that changed
    // neither is still listed, and the layout shows "Nenhum" for the missing names.
    le("reajuste", F && s.reajuste, QStringLiteral(
        "SELECT r.ColaboradorID AS PID, r.DataReajuste, r.SalarioAnterior, r.PorcentReajuste, r.SalarioPosterior, "
        "r.Motivo, td.Titulo AS CargoDe, tp.Titulo AS CargoPara, pd.Titulo AS PlanoDe, pp.Titulo AS PlanoPara "
        "FROM ColaboradorReajuste r JOIN ColaboradorAdmissaoRescisao car "
        "ON car.ColaboradorAdmissaoRescisaoID = r.ColaboradorAdmissaoRescisaoID AND car.DataRescisao IS NULL "
        "LEFT JOIN Titulo td ON td.TituloID = r.TituloIDDe LEFT JOIN Titulo tp ON tp.TituloID = r.TituloIDPara "
        "LEFT JOIN TituloPlanoCarreira pd ON pd.TituloPlanoCarreiraID = r.TituloPlanoCarreiraIDDe "
        "LEFT JOIN TituloPlanoCarreira pp ON pp.TituloPlanoCarreiraID = r.TituloPlanoCarreiraIDPara "
        "WHERE r.ColaboradorID IN (%1) ORDER BY r.DataReajuste, r.ColaboradorReajusteID"));
    le("ferias", F && s.ferias, QStringLiteral(
        "SELECT f.ColaboradorID AS PID, f.DataSistema, f.DataPrevista, f.DataSaida, f.DataRetorno FROM ColaboradorFerias f "
        "WHERE f.ColaboradorID IN (%1) ORDER BY f.DataPrevista, f.ColaboradorFeriasID"));
    // Tested outside le() so that the visibility is worked out only when the section is wanted.
    // The condition is appended right after "AND", so it must not be empty. It has to be built for
    // the alias o used in the statement, and its values must be passed along with it.
    if (F && s.ocorrencias) {
        const VisibilidadeOcorrencias vis = visibilidadeOcorrencias(sessao);
        le("ocorrencias", true,
           QStringLiteral(
               "SELECT o.ColaboradorID AS PID, o.Ocorrencia, t.Tipo, o.DataOcorrencia, o.DataAviso, o.Validado, o.AviseMe, "
               "o.EmailAviso, u.Nome AS Autor FROM ColaboradorOcorrencia o "
               "LEFT JOIN ColaboradorOcorrenciaTipo t ON t.ColaboradorOcorrenciaTipoID = o.ColaboradorOcorrenciaTipoID "
               "LEFT JOIN Usuario u ON u.UsuarioID = o.UsuarioID WHERE o.ColaboradorID IN (%1) AND ") +
               vis.condicao(QStringLiteral("o")) +
               QStringLiteral(" ORDER BY o.Ocorrencia COLLATE PTBR, o.ColaboradorOcorrenciaID"),
           vis.valores());
    }
    le("cursos", O && s.cursos, QStringLiteral(
        "SELECT cc.ColaboradorID AS PID, cc.Titulo, cat.Titulo AS Categoria, cc.CargaHoraria, cc.Situacao, cc.Obs "
        "FROM ColaboradorCursos cc LEFT JOIN Categoria cat ON cat.CategoriaID = cc.CategoriaID "
        "WHERE cc.ColaboradorID IN (%1) ORDER BY cc.ColaboradorCursosID"));
    if (O && s.mapeamento) {
        // A non-director does not get a director's analyses.
        const bool souDiretor = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Usuario WHERE UsuarioID = :U AND Diretor = TRUE"),
                                         {{QStringLiteral("U"), sessao.UsuarioID}}).toInt() > 0;
        // Adds one counting sub-select per kind of analysis. For "RC - Resumo Comportamental" the
        // short form is RC, the parameter is :TRC and the column is QRC, which is the name the
        // layout reads.
        QString sql = QStringLiteral("SELECT h.ColaboradorID AS PID, h.RealizadoEm");
        for (const char* tipo : {"RC - Resumo Comportamental", "TC - Tendência Comportamental", "ZF - Vorstum Flex",
                                 "ZC - Vorstum Competências", "EZ - Empreendedor Vórstico"}) {
            const QString sigla = QString::fromUtf8(tipo).left(2);
            // arg() replaces both places where %1 stands in this fragment. The person list's own
            // %1 is added only afterwards, so it is not consumed here and remains for porPessoa.
            sql += QStringLiteral(", (SELECT COUNT(*) FROM HistoricoAprArquivo a WHERE a.HistoricoAPRID = h.HistoricoAPRID "
                                  "AND a.Tipo = :T%1) AS Q%1").arg(sigla);
        }
        sql += QStringLiteral(" FROM HistoricoAPR h WHERE h.ColaboradorID IN (%1)");
        // The flag concerns the user running the statement, while this sub-select looks at the
        // user account linked to the person analysed. Rows are removed only when the first is not
        // a director and the second is.
        if (!souDiretor)
            sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Usuario ud WHERE ud.ColaboradorID = h.ColaboradorID "
                                  "AND ud.Diretor = TRUE)");
        sql += QStringLiteral(" ORDER BY h.RealizadoEm, h.HistoricoAPRID");
        QVariantMap tipos;
        // Binds the full texts, since the column is compared with the whole description and not
        // with the two letters. This list must stay the same as the one above, or a :T parameter
        // would be left without its value.
        for (const char* tipo : {"RC - Resumo Comportamental", "TC - Tendência Comportamental", "ZF - Vorstum Flex",
                                 "ZC - Vorstum Competências", "EZ - Empreendedor Vórstico"})
            tipos.insert(QStringLiteral("T") + QString::fromUtf8(tipo).left(2), QString::fromUtf8(tipo));
        le("mapeamento", true, sql, tipos);
    }
    le("ocupacao", O && s.ocupacao,
       QStringLiteral("SELECT ca.ColaboradorID AS PID, ca.AreaAtividadeID, aa.Area FROM ColaboradorArea ca "
                      "JOIN AreaAtividade aa ON aa.AreaAtividadeID = ca.AreaAtividadeID WHERE ca.ColaboradorID IN (%1) "
                      "ORDER BY aa.Area COLLATE PTBR, ca.ColaboradorAreaID"));
    // Loaded under the same flag as the areas, because the two are matched by AreaAtividadeID when
    // printed.
    le("atividades", O && s.ocupacao,
       QStringLiteral("SELECT ca.ColaboradorID AS PID, ca.AreaAtividadeID, a.Atividade FROM ColaboradorAtividade ca "
                      "JOIN Atividade a ON a.AtividadeID = ca.AtividadeID WHERE ca.ColaboradorID IN (%1) ORDER BY "
                      "a.Atividade COLLATE PTBR"));
    le("local", O && s.local, QStringLiteral(
        "SELECT cl.ColaboradorID AS PID, lt.Titulo, cl.DataInicio, cl.DataTermino, cl.Obs FROM ColaboradorLocalTrabalho cl "
        "JOIN LocalTrabalho lt ON lt.LocalTrabalhoID = cl.LocalTrabalhoID WHERE cl.ColaboradorID IN (%1) "
        "ORDER BY cl.DataInicio, cl.ColaboradorLocalTrabalhoID"));

    // Computed once, as the date is the same for everybody.
    const int diasUteis = utils::diasUteisMes(hoje);
    for (PessoaExtrato& p : out) {
        // A person without rows in a section receives an empty list, which the layout treats just
        // like a section that was not loaded. Indexing secoes in the loops below may likewise
        // create an empty list, with no effect on the page.
        for (auto it = sec.cbegin(); it != sec.cend(); ++it) p.secoes.insert(it.key(), it.value().value(p.ColaboradorID));
        // Dependants' real ages; the benefit total from the active salary.
        for (auto& d : p.secoes[QStringLiteral("dependentes")]) {
            const QDate n = data::toDate(v(d, "DataNascimento"));
            // The key is written in lower case because v() looks it up that way. An unknown age is
            // stored as a null variant, which the layout tests for, so it prints blank and not as
            // 0.
            d.insert(QStringLiteral("idade"), n.isValid() ? QVariant(utils::calculaIdade(n, hoje)) : QVariant());
        }
        const auto aberto = abertos.value(p.ColaboradorID);
        // The base for the benefit totals is the salary of the latest open employment row, and 0
        // when there is none.
        const double salario = aberto.isEmpty() ? 0 : v(aberto.front(), "Salario").toDouble();
        for (auto& b : p.secoes[QStringLiteral("beneficios")]) {
            // A temporary record that carries the fields set here into the payroll computation, so
            // the statement applies that module's rule and has no formula of its own. It needs the
            // salary and the working days found above, which is why the total cannot come from the
            // SQL.
            payroll::BeneficioColaborador bc;
            bc.ColaboradorBeneficioID = v(b, "ColaboradorBeneficioID").toInt();
            bc.Desconto = v(b, "Desconto");
            bc.ValorDesconto = v(b, "ValorDesconto");
            bc.CustoEmpresa = v(b, "CustoEmpresa");
            bc.AgregarSalario = v(b, "AgregarSalario");
            bc.TipoValor = t(b, "TipoValor");
            // Stored beside the database columns under a lower-case key, so the layout reads it
            // like any other field.
            b.insert(QStringLiteral("total"), payroll::descontoSalario(bc, salario, diasUteis));
        }
    }
    return out;
}

// ---- layout ---------------------------------------------------------------------------

namespace {

const FontSpec kTituloExtrato(QStringLiteral("Segoe UI Semibold"), 18, true);
const FontSpec kSecaoExtrato(QStringLiteral("Segoe UI Semibold"), 10, true);
const FontSpec kRotuloExtrato(QStringLiteral("Segoe UI Semibold"), 8, true);
const FontSpec kValor(QStringLiteral("Segoe UI Light"), 8);
constexpr double kEsq = 1.2, kDir = 19.8;

// The statement's drawing: a print position on A4 with the maker's footer
// kept clear; lists repeat their heads at the top of a new page.
class Desenho {
public:
    explicit Desenho(ReportWriter& w) : w_(w) {}
    ReportWriter& w_;
    // Vertical position of the current line, in centimetres from the top of the page. The report
    // also sets it directly around the logo and the photo.
    double y = 0;
    // Called by novaPagina while a list is being printed. It must be empty outside a list, or the
    // next page break would print heads that do not belong there.
    std::function<void()> repete;   // heads of the list being printed

private:
    // A text waiting for its line to end. partes holds it already broken into lines, and larg 0
    // means it has no column, in which case it is a single part.
    struct Pendente {
        QStringList partes;
        double x;
        FontSpec f;
        Align a;
        double larg;
    };
    // Draws the texts of the current line, on a new page when its wrapped
    // lines would pass the limit there.
    void desenha() {
        if (pendentes_.empty()) return;
        std::vector<Pendente> linha;
        // The queue is emptied before a page break because novaPagina may call repete, which
        // queues and draws the list heads through the same members. Left in place, the waiting
        // texts would be drawn along with the heads.
        linha.swap(pendentes_);
        // Kept aside since topo() and the heads reset extra_. It is put back after the break
        // because linha() still needs it to step past this line's wrapped part.
        const double extra = extra_;
        // With the limit at 27.7, a line at 27.4 whose wrapped part needs another 0.6 would reach
        // 28.0 and so moves to a new page. The second condition holds a line in place when it is
        // already at the top, where topo() puts it 0.4 down: another page would give it no more
        // room. Lines that never wrap pass through here too, with extra 0.
        if (y + extra > limite() && y > w_.sectionTop() + 0.5) {
            extra_ = 0;
            novaPagina();
            extra_ = extra;
        }
        for (const Pendente& p : linha) {
            const double entre = w_.metrics(p.f).lineSpacing;
            for (int i = 0; i < p.partes.size(); ++i) {
                // Wrapped parts go one below the other inside the column's bounds. A text without
                // a width has exactly one part, so it needs no line offset.
                if (p.larg > 0) w_.printAt(p.partes[i], p.x, y + i * entre, p.a, p.f, p.x, p.x + p.larg);
                else w_.printAt(p.partes[i], p.x, y, p.a, p.f);
            }
        }
    }
    std::vector<Pendente> pendentes_;
    double extra_ = 0;   // below the current line: the wrapped lines of its texts

public:

    double limite() const { return w_.pageHeight() - RodapeRelatorioMargem; }   // above the footer's rule
    // Start position on a page. Clearing extra_ keeps the height of a line wrapped on the previous
    // page from pushing down the first line here.
    void topo() {
        y = w_.sectionTop() + 0.4;
        extra_ = 0;
    }
    // Repeats the heads only after topo() has set the position. It does not draw texts already
    // queued, so room should be asked for before the first text of a line is queued and not in the
    // middle of it.
    void novaPagina() {
        w_.newPage();
        topo();
        if (repete) repete();
    }
    // Room for `cm` below the current position, else a new page.
    void garante(double cm) {
        // Asks only about height. What is passed should cover the lines that must stay together,
        // as nothing prevents a break after them.
        if (y + cm > limite()) novaPagina();
    }
    // A text in a column `larg` wide wraps there; the line then grows by
    // the lines it took. Texts wait for the end of their line (linha() or a
    // rule), so a line that no longer fits goes whole to a new page.
    void texto(const QString& s, double x, const FontSpec& f, Align a = Align::Left, double larg = 0) {
        // A text that fits stays as it is (its blanks too).
        Pendente p{larg > 0 && w_.textWidth(s, f) > larg ? w_.wrapText(s, larg, f) : QStringList{s}, x, f, a, larg};
        // The tallest text decides: if one column wraps into three lines and another into two, the
        // line grows by two line spacings. A text in one part adds nothing.
        if (p.partes.size() > 1) extra_ = std::max(extra_, (p.partes.size() - 1) * w_.metrics(f).lineSpacing);
        pendentes_.push_back(std::move(p));
    }
    // "Rótulo:" and its value on the current line, from x; without a width
    // the value may take the rest of the line.
    double campo(const QString& rotulo, const QString& valor, double x, double larg = 0) {
        texto(rotulo, x, kRotuloExtrato);
        // The value starts right after the measured label, so labels of different lengths need no
        // fixed offset.
        const double xv = x + w_.textWidth(rotulo, kRotuloExtrato) + 0.15;
        // A label at 1.2 in a column 6.0 wide, itself 1.1 wide, puts the value at 2.45 and leaves
        // it 7.2 - 2.45 = 4.75. The minimum of 0.5 covers labels that fill their column: a width
        // of 0 would mean "no column" to texto(), and the value would then not wrap at all.
        texto(valor, xv, kValor, Align::Left, std::max(0.5, (larg > 0 ? x + larg : kDir) - xv));
        return xv;
    }
    // Drawing comes first because it may move to a new page and change y, and the step must start
    // from there. With dy 0.42 and a cell wrapped into three lines spaced 0.35 apart, y advances
    // by 0.42 + 0.70 = 1.12.
    void linha(double dy = 0.45) {
        desenha();
        y += dy + extra_;
        extra_ = 0;
    }
    // The texts are drawn first so that the rule lands on the same page as they do, below their
    // last wrapped line. It leaves y and extra_ alone, so a call to linha() has to follow before
    // anything else is written.
    void regra(double x1 = kEsq, double x2 = kDir, double larg = 0.01) {
        desenha();
        w_.hLine(x1, x2, y + extra_ + 0.12, larg);
    }
    // A section title (one per person) with a rule.
    void tituloSecao(const QString& s) {
        // The room covers the gap of 0.5 above the title and the step of 0.5 below it. The first
        // linha() makes that gap and also draws anything still queued, so the title cannot end up
        // on an older line.
        garante(1.2);
        linha(0.5);
        texto(s, kEsq, kSecaoExtrato.withSize(11));
        regra(kEsq, kDir, 0.02);
        linha(0.5);
    }
    // Also part of the heads that lists repeat, so it can run from within novaPagina. The room
    // asked for here must therefore be less than an empty page offers, or breaking the page would
    // call itself again.
    void subTitulo(const QString& s) {
        garante(1.0);
        linha(0.15);
        texto(s, kEsq, kSecaoExtrato);
        regra(kEsq, kDir, 0.01);
        linha(0.5);
    }
    // A tick or a cross as text, in the statement's own glyphs.
    void marca(bool sim, double x) {
        // Queued like any other text and not drawn at once, so the mark moves with the cells of
        // its line if that line goes to a new page.
        texto(sim ? QStringLiteral("✔") : QStringLiteral("✘"), x, FontSpec(QStringLiteral("DejaVu Sans"), 8));
    }
};

// A list's heads and cells use the same column set, which keeps them aligned. x is measured from
// the left edge of the page and larg is the width at which a text wraps, so gaps come from the
// numbers: a column at 1.2 with width 4.8 ends at 6.0 and the next one starts at 6.1.
struct ColunaExtrato {
    QString titulo;
    double x;
    double larg;
};

} // namespace

// Draws from what was loaded and runs no query. It should be given the same choice of sections as
// the load: a section switched on here but not loaded has no rows, and its list or block is left
// out. The people are printed in the order given.
Document relatorioExtrato(const std::vector<PessoaExtrato>& pessoas, const SecoesExtrato& s, const QImage& logo) {
    ReportWriter w;
    w.setTitle(QStringLiteral("Extrato Colaborador"));
    // Set before generate() so that it is in place when the first page is made. The space it takes
    // is what limite() keeps free.
    w.onPageFooter = [](ReportWriter& r) { ImprimeRodapeRelatorio(r); };
    w.generate([&](ReportWriter& rw) {
        Desenho d(rw);
        d.topo();
        // Report header, once.
        if (!logo.isNull()) rw.picture(QRectF(kEsq, d.y - 0.2, 6.0, 1.5), logo, true);
        // The logo spans from 0.2 above the start to 1.3 below it, and the title is set at 1.0,
        // beside it. After the next step the rule lies at 1.62, just under the logo. The same
        // space is kept when there is no logo.
        d.y += 1.0;
        d.texto(QStringLiteral("Extrato Colaborador"), rw.pageWidth() / 2, kTituloExtrato, Align::Center);
        d.linha(0.5);
        d.regra(kEsq, kDir, 0.03);
        d.linha(0.4);

        // A list with its title and column heads (repeated on new pages when asked).
        auto lista = [&](const QString& titulo, bool repetida, const std::vector<ColunaExtrato>& cols, const LinhasExtrato& rows,
                         const std::function<void(const LinhaExtrato&)>& desenhaLinha) {
            // An empty list leaves no trace, not even its title.
            if (rows.isEmpty()) return;
            // Captures the title and the columns by copy because the function is kept in d.repete
            // and called again from page breaks during the list.
            auto cabecalho = [&d, titulo, cols] {
                d.subTitulo(titulo);
                for (const auto& c : cols) d.texto(c.titulo, c.x, kRotuloExtrato, Align::Left, c.larg);
                d.regra();
                d.linha(0.45);
            };
            // The heads take 0.15 + 0.5 + 0.45 = 1.1, so 1.9 leaves room for a first row and the
            // heads are not left alone at the foot of a page.
            d.garante(1.9);
            cabecalho();
            // Set only after the heads have been printed. Were it set before, a page break caused
            // by the room check above would print them, and cabecalho() would then print them a
            // second time.
            if (repetida) d.repete = cabecalho;
            for (const auto& r : rows) desenhaLinha(r);
            // Cleared so that a later page break, in another section or for another person, does
            // not bring back these heads.
            d.repete = nullptr;
        };
        // Prints one row, stopping at the shorter of the two lists, so trailing cells may be left
        // out. An empty string holds the place of a column that is blank or drawn separately. The
        // room asked for is that of an unwrapped row; wrapped ones are checked when the line is
        // drawn.
        auto celulas = [&](const std::vector<ColunaExtrato>& cols, const QStringList& vals) {
            d.garante(0.5);
            for (size_t i = 0; i < cols.size() && int(i) < vals.size(); ++i)
                d.texto(vals[int(i)], cols[i].x, kValor, Align::Left, cols[i].larg);
            d.linha(0.42);
        };
        // Prints the note under its row, indented by 0.3 and ending at the right edge.
        // simplified() turns line breaks and runs of blanks into single spaces, so the note wraps
        // by the column width alone.
        auto obs = [&](const QString& texto) {
            if (texto.trimmed().isEmpty()) return;
            d.garante(0.5);
            d.campo(QStringLiteral("Observações:"), texto.simplified(), kEsq + 0.3, kDir - kEsq - 0.3);
            d.linha(0.42);
        };

        // Keeps the first person on the page that carries the report header when each person is to
        // start a new page.
        bool primeira = true;
        for (const PessoaExtrato& p : pessoas) {
            // Person block.
            if (s.umPorFolha && !primeira) d.novaPagina();
            primeira = false;
            // The block ends at least 3.4 below this point: 0.65 for the title, then down to 3.1
            // below the photo's top, which is itself 0.35 above the first line. Asking for 4.2
            // keeps the block together, which matters because the photo is placed by a position
            // remembered on this page.
            d.garante(4.2);
            d.subTitulo(QStringLiteral("Dados Básicos"));
            // Taken before the fields are written, as both the photo and the end of the block are
            // measured from it.
            const double topoFoto = d.y - 0.35;
            double x0 = kEsq;
            if (s.foto && !p.Foto.isEmpty()) {
                const QImage img = ReportWriter::decodeImage(p.Foto);
                if (!img.isNull()) rw.picture(QRectF(kEsq, topoFoto, 2.2, 2.8), img, true);
                // The photo is 2.2 wide, so the fields start 0.3 to its right, and the columns
                // below are divided over what remains.
                x0 = kEsq + 2.5;
            }
            // Without a photo the middle is 1.2 + 9.3 = 10.5. With one, x0 is 3.7 and the middle
            // moves to 3.7 + 8.05 = 11.75.
            const double meio = x0 + (kDir - x0) / 2;
            d.campo(QStringLiteral("Nome:"), p.Nome, x0, meio - x0 - 0.2);
            d.campo(QStringLiteral("Tempo de Casa:"), p.icalcTempoCasa, meio);
            d.linha(0.55);
            const double q = (kDir - x0) / 4;
            d.campo(QStringLiteral("Tipo:"), p.Tipo, x0, q - 0.2);
            d.campo(QStringLiteral("Idade:"), p.Idade.isEmpty() ? QString() : p.Idade + QStringLiteral(" Anos"), x0 + q);
            d.campo(QStringLiteral("Apelido:"), p.Apelido, x0 + 2 * q, q - 0.2);
            d.campo(QStringLiteral("Estado Cívil:"), p.EstadoCivil, x0 + 3 * q, q);
            d.linha(0.55);
            d.campo(QStringLiteral("Cargo:"), p.icalcCargo, x0, meio - x0 - 0.2);
            d.campo(QStringLiteral("Plano de Carreira:"), p.icalcPlano, meio, kDir - meio);
            d.linha(0.55);
            d.campo(QStringLiteral("Filial:"), p.icalcFilial, x0, meio - x0 - 0.2);
            d.campo(QStringLiteral("Equipe(s):"), p.icalcEquipe, meio, kDir - meio);
            d.linha(0.55);
            // Four lines of 0.55 end 2.55 below the photo's top, while the photo itself is 2.8
            // high, so the next section starts no higher than 3.1. If wrapped names or teams reach
            // further down, their end counts instead.
            d.y = std::max(d.y, topoFoto + 3.1);

            // Returns a reference into this person's sections, so nothing is copied. The
            // references taken from it below are used only within this person's turn of the loop.
            auto L = [&p](const char* k) -> const LinhasExtrato& { return p.linhas(QString::fromLatin1(k)); };
            const double c3 = (kDir - kEsq) / 3;
            // Personal data.
            if (s.pessoais) {
                d.tituloSecao(QStringLiteral("Dados Pessoais"));
                // Looping over the rows also covers the case of none: the subtitle is inside the
                // loop, so a sub-section that was not loaded prints nothing. These lines ask for
                // no room themselves and rely on the check made when a line is drawn.
                for (const auto& r : L("endereco")) {
                    d.subTitulo(QStringLiteral("Endereço"));
                    d.campo(QStringLiteral("Rua:"), t(r, "Endereco"), kEsq, c3 - 0.2);
                    d.campo(QStringLiteral("Número:"), t(r, "Numero"), kEsq + c3, c3 - 0.2);
                    d.campo(QStringLiteral("Bairro:"), t(r, "Bairro"), kEsq + 2 * c3, c3);
                    d.linha();
                    d.campo(QStringLiteral("Cidade:"), t(r, "Cidade"), kEsq, c3 - 0.2);
                    d.campo(QStringLiteral("Estado:"), t(r, "Estado"), kEsq + c3, c3 - 0.2);
                    d.campo(QStringLiteral("CEP:"), t(r, "CEP"), kEsq + 2 * c3, c3);
                    d.linha();
                    d.campo(QStringLiteral("Complemento:"), t(r, "Complemento"), kEsq, kDir - kEsq);
                    d.linha();
                    if (!t(r, "EnderecoObservacao").isEmpty()) {
                        d.campo(QStringLiteral("Observações:"), t(r, "EnderecoObservacao").simplified(), kEsq, kDir - kEsq);
                        d.linha();
                    }
                }
                for (const auto& r : L("contato")) {
                    d.subTitulo(QStringLiteral("Contato"));
                    d.campo(QStringLiteral("Telefone Residencial:"), t(r, "Telefone"), kEsq, c3 - 0.2);
                    d.campo(QStringLiteral("Celular:"), t(r, "Celular"), kEsq + c3, c3 - 0.2);
                    d.campo(QStringLiteral("Celular Alternativo:"), t(r, "CelularAlternativo"), kEsq + 2 * c3, c3);
                    d.linha();
                    d.campo(QStringLiteral("E-mail Empresarial:"), t(r, "Email"), kEsq, (kDir - kEsq) / 2 - 0.2);
                    d.campo(QStringLiteral("E-mail Pessoal:"), t(r, "EmailPessoal"), kEsq + (kDir - kEsq) / 2);
                    d.linha();
                }
                for (const auto& r : L("bancario")) {
                    d.subTitulo(QStringLiteral("Dados Bancários"));
                    d.campo(QStringLiteral("Banco:"), t(r, "Banco"), kEsq, c3 - 0.2);
                    d.campo(QStringLiteral("Agência:"), t(r, "Agencia"), kEsq + c3, c3 - 0.2);
                    d.campo(QStringLiteral("Conta Corrente:"), t(r, "ContaCorrente"), kEsq + 2 * c3, c3);
                    d.linha();
                    d.campo(QStringLiteral("Observações:"), t(r, "ObservacoesContaBancaria").simplified(), kEsq, kDir - kEsq);
                    d.linha();
                }
            }
            // Secondary data.
            if (s.secundarios) {
                d.tituloSecao(QStringLiteral("Dados Secundários"));
                for (const auto& r : L("nascimento")) {
                    d.subTitulo(QStringLiteral("Nascimento"));
                    d.campo(QStringLiteral("Data de Nascimento:"), data(r, "DataNascimento"), kEsq, c3 - 0.2);
                    d.campo(QStringLiteral("Nacionalidade:"), t(r, "Nacionalidade"), kEsq + c3, c3 - 0.2);
                    d.campo(QStringLiteral("Sexo:"), t(r, "Sexo"), kEsq + 2 * c3, c3);
                    d.linha();
                    // Blank when both parts are missing, so that the dash does not stand alone.
                    const QString nat = t(r, "Cidade").isEmpty() && t(r, "Estado").isEmpty()
                                            ? QString()
                                            : t(r, "Cidade") + QStringLiteral(" - ") + t(r, "Estado");
                    d.campo(QStringLiteral("Naturalidade:"), nat, kEsq, 2 * c3 - 0.2);
                    d.campo(QStringLiteral("Raça/Cor:"), t(r, "RacaCor"), kEsq + 2 * c3, c3);
                    d.linha();
                    d.campo(QStringLiteral("Nome da Mãe:"), t(r, "NomeDaMae"), kEsq, (kDir - kEsq) / 2 - 0.2);
                    d.campo(QStringLiteral("Nome do Pai:"), t(r, "NomeDoPai"), kEsq + (kDir - kEsq) / 2);
                    d.linha();
                }
                const double c5 = (kDir - kEsq) / 5;
                for (const auto& r : L("identidade")) {
                    d.subTitulo(QStringLiteral("Identidade"));
                    d.campo(QStringLiteral("CPF:"), t(r, "CPF"), kEsq, c5 - 0.2);
                    d.campo(QStringLiteral("RG:"), t(r, "RGNumero"), kEsq + c5, c5 - 0.2);
                    d.campo(QStringLiteral("Orgão Expedidor:"), t(r, "RGOrgaoExpedidor"), kEsq + 2 * c5, c5 - 0.2);
                    d.campo(QStringLiteral("UF:"), t(r, "Sigla"), kEsq + 3 * c5, c5 - 0.2);
                    d.campo(QStringLiteral("Emissão:"), data(r, "RGEmissao"), kEsq + 4 * c5, c5);
                    d.linha();
                }
                for (const auto& r : L("carteira")) {
                    d.subTitulo(QStringLiteral("Carteira de Trabalho - CTPS"));
                    d.campo(QStringLiteral("Número:"), t(r, "CTPSNumero"), kEsq, c5 - 0.2);
                    d.campo(QStringLiteral("Série:"), t(r, "CTPSSerie"), kEsq + c5, c5 - 0.2);
                    d.campo(QStringLiteral("Digito:"), t(r, "CTPSDigito"), kEsq + 2 * c5, c5 - 0.2);
                    d.campo(QStringLiteral("Emissão:"), data(r, "CTPSEmissao"), kEsq + 3 * c5, c5 - 0.2);
                    d.campo(QStringLiteral("UF:"), t(r, "Sigla"), kEsq + 4 * c5, c5);
                    d.linha();
                    d.campo(QStringLiteral("PIS:"), t(r, "PISnumero"), kEsq, c3 - 0.2);
                    d.campo(QStringLiteral("Data Cadastro:"), data(r, "PISDataCadastro"), kEsq + c3, c3 - 0.2);
                    d.linha();
                    // This document's label comes from the data, so the line is left out when
                    // neither a type nor a number is recorded.
                    if (!t(r, "Tipo").isEmpty() || !t(r, "Numero").isEmpty()) {
                        d.campo(t(r, "Tipo") + QStringLiteral(":"), t(r, "Numero"), kEsq, c3 - 0.2);
                        d.campo(QStringLiteral("Data Cadastro:"), data(r, "DataCadastro"), kEsq + c3, c3 - 0.2);
                        d.linha();
                    }
                    // Keeps the small heading with the first line of cards: the two lines take
                    // 0.45 each, 0.9 in all.
                    d.garante(1.0);
                    d.texto(QStringLiteral("Cartões"), kEsq, kRotuloExtrato.withSize(9));
                    d.linha();
                    d.campo(QStringLiteral("Ponto:"), t(r, "CartaoPonto"), kEsq, c3 - 0.2);
                    d.campo(QStringLiteral("Assistência Médica:"), t(r, "CartaoAssistenciaMedica"), kEsq + c3, c3 - 0.2);
                    d.campo(QStringLiteral("Vale Refeição:"), t(r, "CartaoValeRefeicao"), kEsq + 2 * c3, c3);
                    d.linha();
                    d.campo(QStringLiteral("Farmácia:"), t(r, "CartaoFarmacia"), kEsq, c3 - 0.2);
                    d.campo(QStringLiteral("Condomínio:"), t(r, "CartaoCondominio"), kEsq + c3, c3 - 0.2);
                    d.campo(QStringLiteral("Vale Transporte:"), t(r, "CartaoValeTransporte"), kEsq + 2 * c3, c3);
                    d.linha();
                }
                for (const auto& r : L("outrosDocs")) {
                    d.subTitulo(QStringLiteral("Outros Documentos"));
                    d.texto(QStringLiteral("Certidão Cívil:"), kEsq, kRotuloExtrato);
                    d.linha();
                    d.campo(QStringLiteral("Tipo:"), t(r, "CertidaoCivilTipo"), kEsq, c5 - 0.2);
                    d.campo(QStringLiteral("Data Emissão:"), data(r, "CertidaoCivilData"), kEsq + c5, c5 - 0.2);
                    d.campo(QStringLiteral("Número:"), t(r, "CertidaoCivilNum"), kEsq + 2 * c5, c5 - 0.2);
                    d.campo(QStringLiteral("UF:"), t(r, "Sigla"), kEsq + 3 * c5, c5 - 0.2);
                    d.campo(QStringLiteral("Cidade:"), t(r, "Cidade"), kEsq + 4 * c5, c5);
                    d.linha();
                    d.campo(QStringLiteral("Livro:"), t(r, "CertidaoCivilLivro"), kEsq, c3 - 0.2);
                    d.campo(QStringLiteral("FLS:"), t(r, "CertidaoCivilFLS"), kEsq + c3, c3 - 0.2);
                    d.campo(QStringLiteral("Cartório:"), t(r, "CertidaoCivilCartorio"), kEsq + 2 * c3, c3);
                    d.linha();
                    d.texto(QStringLiteral("Documento Militar:"), kEsq, kRotuloExtrato);
                    d.linha();
                    d.campo(QStringLiteral("Número:"), t(r, "DocumentoMilitar"), kEsq, c3);
                    d.linha();
                }
                for (const auto& r : L("habilitacao")) {
                    d.subTitulo(QStringLiteral("Habilitação"));
                    const double c4 = (kDir - kEsq) / 4;
                    d.campo(QStringLiteral("Número:"), t(r, "CNHNumero"), kEsq, c4 - 0.2);
                    d.campo(QStringLiteral("Categoria:"), t(r, "CNHCategoria"), kEsq + c4, c4 - 0.2);
                    d.campo(QStringLiteral("Validade:"), data(r, "CNHValidade"), kEsq + 2 * c4, c4 - 0.2);
                    d.campo(QStringLiteral("Emissão:"), data(r, "CNHEmissao"), kEsq + 3 * c4, c4);
                    d.linha();
                }
                // The cells passed further down follow the order of these columns, so adding or
                // moving one means changing both places.
                const std::vector<ColunaExtrato> cd{{QStringLiteral("Nome"), kEsq, 4.8},   {QStringLiteral("Parentesco"), 6.1, 2.4},
                                             {QStringLiteral("CPF"), 8.6, 2.6},     {QStringLiteral("Sexo"), 11.3, 1.8},
                                             {QStringLiteral("Telefone"), 13.2, 2.4}, {QStringLiteral("Celular"), 15.7, 2.4},
                                             {QStringLiteral("Idade"), 18.2, 1.6}};
                lista(QStringLiteral("Dependentes"), true, cd, L("dependentes"), [&](const LinhaExtrato& r) {
                    // Not a database column: it was added after loading and is null when the birth
                    // date is unknown.
                    const QVariant idade = v(r, "idade");
                    celulas(cd, {t(r, "Nome"), t(r, "Parentesco"), t(r, "CPF"), t(r, "Sexo"), t(r, "TelefoneFixo"),
                                 t(r, "Celular"), idade.isNull() ? QString() : idade.toString() + QStringLiteral(" Ano(s)")});
                    obs(t(r, "Observacoes"));
                });
            }
            // Courses, analyses and occupation ("Outros") follow the documents; the
            // section has no title of its own.
            if (s.outros) {
                const std::vector<ColunaExtrato> cc{{QStringLiteral("Curso/Formação"), kEsq, 7.0}, {QStringLiteral("Categoria"), 8.4, 4.0},
                                             {QStringLiteral("Carga Horaria"), 12.6, 2.6}, {QStringLiteral("Situação"), 15.4, 4.4}};
                lista(QStringLiteral("Cursos e Formação"), true, cc, L("cursos"), [&](const LinhaExtrato& r) {
                    // A missing workload prints blank, while a recorded 0 is still shown as a
                    // number.
                    const QVariant ch = v(r, "CargaHoraria");
                    celulas(cc, {t(r, "Titulo"), t(r, "Categoria"),
                                 ch.isNull() ? QString() : fmt::formatFloat(QStringLiteral("##0.##"), ch.toDouble()),
                                 t(r, "Situacao")});
                    obs(t(r, "Obs"));
                });
                const std::vector<ColunaExtrato> cm{{QString(), kEsq, 8.0}, {QStringLiteral("RC"), 10.0, 1.0},
                                             {QStringLiteral("TC"), 11.5, 1.0},     {QStringLiteral("ZF"), 13.0, 1.0},
                                             {QStringLiteral("ZC"), 14.5, 1.0},     {QStringLiteral("EZ"), 16.0, 1.0}};
                lista(QStringLiteral("Mapeamentos"), true, cm, L("mapeamento"), [&](const LinhaExtrato& r) {
                    d.garante(0.5);
                    const QDate em = data::toDate(v(r, "RealizadoEm"));
                    // The first arg() call fills day and month name in one pass, and the second
                    // puts the year into the remaining %3, giving a text such as "Mapeado em 05 de
                    // Março de 2021". The width of 8.0 ends at 9.2, before the first mark at 10.1.
                    d.texto(em.isValid() ? QStringLiteral("Mapeado em %1 de %2 de %3")
                                               .arg(em.toString(QStringLiteral("dd")), NomeMes(em.month()))
                                               .arg(em.year())
                                         : QStringLiteral("Mapeado em -"),
                            kEsq, kValor, Align::Left, 8.0);
                    // Aliases built by the loading query, in the order of the columns RC to EZ
                    // above. The i + 1 below skips the first column, which holds the date text. A
                    // mark is a tick when at least one file of that kind exists.
                    const char* campos[] = {"QRC", "QTC", "QZF", "QZC", "QEZ"};
                    for (int i = 0; i < 5; ++i) d.marca(v(r, campos[i]).toInt() > 0, cm[size_t(i + 1)].x + 0.1);
                    d.linha(0.42);
                });
                const std::vector<ColunaExtrato> co{{QStringLiteral("Área de Atividade"), kEsq, 8.0}, {QStringLiteral("Função"), 9.5, 10.0}};
                const LinhasExtrato& atividades = L("atividades");
                lista(QStringLiteral("Ocupação"), true, co, L("ocupacao"), [&](const LinhaExtrato& r) {
                    celulas(co, {t(r, "Area")});
                    // Goes through all the person's activities for each area and prints those with
                    // the same id, in the order they were loaded. The empty first cell moves them
                    // under the "Função" column.
                    for (const auto& a : atividades)
                        if (v(a, "AreaAtividadeID") == v(r, "AreaAtividadeID")) celulas(co, {QString(), QStringLiteral("• ") + t(a, "Atividade")});
                });
            }
            if (s.cha) {
                d.tituloSecao(QStringLiteral("C - Conhecimentos H - Habilidades"));
                const std::vector<ColunaExtrato> cg{{QStringLiteral("Conhecimento Genérico"), kEsq, 18.0}};
                // Fetched once for the person and searched for each generic row below, where the
                // matching entries are printed as indented bullets. It is empty when the
                // specialist section was not chosen, and the generic rows then stand alone.
                const LinhasExtrato& esp = L("especialista");
                lista(QStringLiteral("C - Conhecimentos"), true, cg, L("generico"), [&](const LinhaExtrato& r) {
                    celulas(cg, {t(r, "Descricao")});
                    for (const auto& e : esp)
                        if (v(e, "ColaboradorCHAGenericoID") == v(r, "ColaboradorCHAGenericoID"))
                            celulas({{QString(), kEsq + 0.6, 17.0}}, {QStringLiteral("• ") + t(e, "Descricao")});
                });
                const std::vector<ColunaExtrato> ch{{QStringLiteral("Habilidades"), kEsq, 18.0}};
                lista(QStringLiteral("H - Habilidades"), true, ch, L("habilidade"),
                      [&](const LinhaExtrato& r) { celulas(ch, {t(r, "Descricao")}); });
            }
            if (s.financeiro) {
                d.tituloSecao(QStringLiteral("Gestão Financeira"));
                const std::vector<ColunaExtrato> ca{{QStringLiteral("Data Admissão"), kEsq, 4.0}, {QStringLiteral("Data Rescisão"), 5.6, 4.0},
                                             {QStringLiteral("Sálario"), 10.0, 4.0}, {QStringLiteral("Tipo"), 14.4, 4.0}};
                // An employment still open has no termination date and shows " - " in that column.
                // Any Tipo other than "M", an empty one included, prints as "Horista".
                lista(QStringLiteral("Admissão/Rescisão"), true, ca, L("car"), [&](const LinhaExtrato& r) {
                    celulas(ca, {data(r, "DataAdmissao"), data(r, "DataRescisao"), dinheiro(v(r, "Salario").toDouble()),
                                 t(r, "Tipo") == QStringLiteral("M") ? QStringLiteral("Mensalista") : QStringLiteral("Horista")});
                });
                const std::vector<ColunaExtrato> cb{{QStringLiteral("Agregado ao Sálario"), kEsq, 3.0}, {QStringLiteral("Benefício"), 4.4, 4.4},
                                             {QStringLiteral("Custo p/ Empresa"), 9.0, 2.6}, {QStringLiteral("Desconto %"), 11.8, 2.2},
                                             {QStringLiteral("Valor Desconto"), 14.2, 2.6}, {QStringLiteral("Total"), 17.0, 2.8}};
                lista(QStringLiteral("Benefícios"), true, cb, L("beneficios"), [&](const LinhaExtrato& r) {
                    // Asks for the same room as celulas() does, but before the mark is queued. The
                    // check inside celulas() then finds the same position and cannot break the
                    // page between the mark and its row.
                    d.garante(0.5);
                    d.marca(v(r, "AgregarSalario").toBool(), kEsq + 0.8);
                    // NULL converts to 0, so a discount that is not set shows a dash, in the
                    // percent column as well as in the amount column.
                    const double desc = v(r, "Desconto").toDouble(), vd = v(r, "ValorDesconto").toDouble();
                    celulas(cb, {QString(), t(r, "Nome"), dinheiro(v(r, "CustoEmpresa").toDouble()),
                                 desc > 0 ? percentual(desc) : QStringLiteral(" - "), vd > 0 ? dinheiro(vd) : QStringLiteral(" - "),
                                 dinheiro(v(r, "total").toDouble())});
                });
                const std::vector<ColunaExtrato> cog{{QStringLiteral("Validado"), kEsq, 1.5}, {QStringLiteral("Aviso"), 2.8, 1.2},
                                              {QStringLiteral("Ocorrência"), 4.1, 5.6}, {QStringLiteral("Tipo"), 9.9, 3.0},
                                              {QStringLiteral("Data da Ocorrência"), 13.0, 3.0}, {QStringLiteral("Cadastrado por"), 16.2, 3.6}};
                lista(QStringLiteral("Ocorrências"), true, cog, L("ocorrencias"), [&](const LinhaExtrato& r) {
                    // Covers the row and its possible second line, 0.42 each, so that the reminder
                    // details stay with their occurrence when nothing wraps.
                    d.garante(0.9);
                    d.marca(v(r, "Validado").toBool(), kEsq + 0.4);
                    // 0.3 to the right of the start of the "Aviso" column. The two empty cells in
                    // the next call hold the places of both marks.
                    d.marca(v(r, "AviseMe").toBool(), 3.1);
                    celulas(cog, {QString(), QString(), t(r, "Ocorrencia"), t(r, "Tipo"), data(r, "DataOcorrencia"), t(r, "Autor")});
                    if (v(r, "AviseMe").toBool()) {
                        // Starts under the "Ocorrência" column and ends at 12.7, before the date
                        // of the reminder, which is placed under the date column at 13.0.
                        d.campo(QStringLiteral("E-mail de Envio:"), t(r, "EmailAviso"), 4.1, 8.6);
                        d.campo(QStringLiteral("Data do Aviso:"), data(r, "DataAviso"), 13.0);
                        d.linha(0.42);
                    }
                });
                const std::vector<ColunaExtrato> cf{{QStringLiteral("Data Prevista do Sistema"), kEsq, 4.4},
                                             {QStringLiteral("Data Prevista Real"), 5.8, 4.4},
                                             {QStringLiteral("Data de Inicio"), 10.4, 4.4},
                                             {QStringLiteral("Último dia de Férias"), 15.0, 4.8}};
                // Passing false means the heads are not printed again when the list runs on to
                // another page; the salary raises below do the same.
                lista(QStringLiteral("Férias"), false, cf, L("ferias"), [&](const LinhaExtrato& r) {
                    celulas(cf, {data(r, "DataSistema"), data(r, "DataPrevista"), data(r, "DataSaida"), data(r, "DataRetorno")});
                });
                const std::vector<ColunaExtrato> cr{{QStringLiteral("Data Reajuste"), kEsq, 2.0}, {QStringLiteral("Sal. Anterior"), 3.3, 2.4},
                                             {QStringLiteral("Reajuste"), 5.8, 1.7},      {QStringLiteral("Sal. Posterior"), 7.6, 2.4},
                                             {QStringLiteral("Motivo"), 10.1, 1.8},       {QStringLiteral("Cargo"), 12.0, 3.9},
                                             {QStringLiteral("Plano Carreira"), 16.0, 3.8}};
                lista(QStringLiteral("Reajuste Salarial"), false, cr, L("reajuste"), [&](const LinhaExtrato& r) {
                    // Codes other than D and M, and an empty one, are shown as "Outros".
                    const QString m = t(r, "Motivo");
                    const QString motivo = m == QStringLiteral("D")   ? QStringLiteral("Dissídio")
                                           : m == QStringLiteral("M") ? QStringLiteral("Meritísmo")
                                                                      : QStringLiteral("Outros");
                    auto nenhum = [](const QString& x) { return x.isEmpty() ? QStringLiteral("Nenhum") : x; };
                    // Each raise takes two rows, before and after, of 0.42 each. Asking for 0.9 up
                    // front keeps them on one page as long as neither wraps.
                    d.garante(0.9);
                    celulas(cr, {data(r, "DataReajuste"), dinheiro(v(r, "SalarioAnterior").toDouble()),
                                 percentual(v(r, "PorcentReajuste").toDouble()), dinheiro(v(r, "SalarioPosterior").toDouble()),
                                 motivo, QStringLiteral("Antes: ") + nenhum(t(r, "CargoDe")),
                                 QStringLiteral("Antes: ") + nenhum(t(r, "PlanoDe"))});
                    // Five empty cells leave the first columns blank, so that the new title and
                    // plan come directly under the old ones.
                    celulas(cr, {QString(), QString(), QString(), QString(), QString(),
                                 QStringLiteral("Depois: ") + nenhum(t(r, "CargoPara")),
                                 QStringLiteral("Depois: ") + nenhum(t(r, "PlanoPara"))});
                });
            }
            // The same flag is tested a second time because the place of work is printed after the
            // financial section, apart from the rest of its group.
            if (s.outros) {
                const std::vector<ColunaExtrato> cl{{QStringLiteral("Titulo"), kEsq, 8.0}, {QStringLiteral("Data de Início"), 9.6, 4.0},
                                             {QStringLiteral("Data de Término"), 14.0, 4.0}};
                lista(QStringLiteral("Local de Trabalho"), true, cl, L("local"), [&](const LinhaExtrato& r) {
                    celulas(cl, {t(r, "Titulo"), data(r, "DataInicio"), data(r, "DataTermino")});
                    obs(t(r, "Obs"));
                });
            }
            // Leaves a gap before the next person when both share a page.
            d.linha(0.3);
        }
    });
    return w.takeDocument();
}

} // namespace talvane::people
