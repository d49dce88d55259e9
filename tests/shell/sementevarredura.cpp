/*
 * Fills a company's tables with enough related rows for window tests to have something to show,
 * then signs a user in and supplies the windows to open. Seeding has an order: semeiaVarredura
 * writes the base records, and semeiaEmUso finds them again by name or by lowest ID and builds on
 * them through four helpers, each reading rows that earlier ones wrote. The helpers share little
 * but the connection and the company ID, so a text or an insertion order changed in one can break
 * a lookup in another. Sign-in rights come from the access catalogue and go straight into the
 * global dm; the targets come from the window registry, and criaAlvo turns a refused or failed
 * opening into a reason.
 */
#include "sementevarredura.h"
#include "core/data/sqlquery.h"

#include "core/access/direitos.h"
#include "core/data/connection.h"
#include "moduletest.h"
#include "session/udm.h"
#include "shell/ItensAcesso.h"
#include "testdata.h"
#include "texto.h"

#include <QDate>
#include <QDateTime>

#include <tuple>
#include <vector>

namespace talvane::test {

// Writes parents before children, since each cria() returns the ID that the next rows refer to.
// Returns the ID of Ana's account, the value entraComTodosOsDireitos takes as its user. The names
// given here serve as keys later: semeiaEmUso and its helpers look up 'Ana Souza' and 'Bruno Lima'
// by exact text, so renaming either means changing those queries too.
int semeiaVarredura(data::SqlConnection& c, int empresa) {
    // The family comes first because both the position and the function hang from it. The position
    // is also the first one written for the company, which is what the later "ORDER BY TituloID"
    // lookups count on.
    const qint64 familia = testdata::familia(c, empresa).nome(u("Administrativo")).exibir(true).cria();
    const qint64 cargo = testdata::cargo(c, empresa, familia).nome(u("Analista")).cria();
    testdata::funcao(c, empresa, familia).nome(u("Atendimento")).cria();
    const qint64 grupo = testdata::grupoAcesso(c, empresa).nome(u("RH")).cria();
    // Ana is married: her record shows the wedding date.
    const qint64 ana = testdata::pessoa(c, empresa).nome(u("Ana Souza")).cargo(cargo).estadoCivil(u("Casado")).cria();
    // Bruno has no marital status set here, unlike Ana, so the two records differ in what they
    // hold. He also gets no account and no team here; semeiaListasDeConsulta later gives him an
    // account but still leaves him out of the teams.
    const qint64 bruno = testdata::pessoa(c, empresa).nome(u("Bruno Lima")).cargo(cargo).cria();
    // Both get an employment link. The raises written later look that link up for each person, so
    // somebody seeded without one cannot be added to that loop.
    testdata::vinculo(c, empresa, ana).cria();
    testdata::vinculo(c, empresa, bruno).cria();
    const int usuario = int(testdata::usuario(c, empresa, ana, grupo).cria());
    // Alfa's ID is kept for Ana's membership, while Beta stays without members. Later lookups take
    // the first team by name, so a new team sorting before "Alfa" would receive the budget, the
    // ideal team and the position meant for this one.
    const qint64 equipe = testdata::equipe(c, empresa).nome(u("Alfa")).cria();
    testdata::equipe(c, empresa).nome(u("Beta")).cria();
    testdata::membro(c, equipe, ana).cria();
    testdata::localTrabalho(c, empresa).titulo(u("Sede")).cria();
    testdata::localTrabalho(c, empresa).titulo(u("Filial Norte")).cria();
    testdata::localTrabalho(c, empresa).titulo(u("Depósito")).cria();
    // The one occurrence type of the company. semeiaListasDeConsulta fetches it back with no ORDER
    // BY, so a second type would leave that choice to the database.
    const qint64 tipo = testdata::tipoOcorrencia(c, empresa).nome(u("Advertência")).cria();
    testdata::ocorrencia(c, ana, tipo).texto(u("Atraso")).cria();
    const qint64 exame = testdata::tipoExame(c, empresa).cria();
    // A second exam type with no exam under it; the stock item and the training below are doubled
    // in the same way. Each of these registers therefore has one row in use and one that nothing
    // refers to yet.
    testdata::tipoExame(c, empresa).cria();
    testdata::exame(c, exame, ana).cria();
    const qint64 item = testdata::itemEstoque(c, empresa).cria();
    testdata::itemEstoque(c, empresa).cria();
    // An entry of 5 units, so the first item has a movement and the second has none.
    testdata::movimentoEstoque(c, item, 'E', 5, QDate(2024, 1, 10)).cria();
    // The first training is the one Ana attends. It also has the lowest ID, so the career-plan
    // level later picks this same one through "ORDER BY TreinamentoID".
    const qint64 treino = testdata::treinamento(c, empresa).cria();
    testdata::treinamento(c, empresa).cria();
    testdata::participante(c, treino, ana).cria();
    // The vacation taken belongs to a period, not directly to the person, so the period's ID has
    // to exist before gozo can be written.
    const qint64 periodo = testdata::periodoFerias(c, ana).cria();
    testdata::gozo(c, periodo).cria();
    // Fixed dates in 2024, so these two do not follow the clock. The holiday of the running year
    // is added separately by semeiaListasDeConsulta.
    testdata::feriado(c, empresa, QDate(2024, 4, 21)).cria();
    testdata::feriado(c, empresa, QDate(2024, 9, 7)).cria();
    return usuario;
}

namespace {

// An evaluation criterion of a function with a knowledge and a skill item,
// weighted, and an experience: its three item lists have rows to type into.
void semeiaCriterio(data::SqlConnection& c, int empresa) {
    // The bound values are kept in one map because both lookups of this function take the company
    // and nothing else.
    const QVariantMap e{{u("e"), empresa}};
    // The function written by semeiaVarredura, found again by lowest ID. The same query is
    // repeated in the later helpers, so they all build on one function as long as no earlier row
    // is put before it.
    const qint64 funcao = c.scalar(
                               u("SELECT AreaAtividadeID FROM AreaAtividade WHERE EmpresaID = :e ORDER BY AreaAtividadeID"),
                               e)
                              .toLongLong();
    const qint64 criterio = testdata::linha(c, u("CriterioAvaliacao"))
                                .com(u("EmpresaID"), empresa)
                                .com(u("Titulo"), u("Atendimento ao cliente"))
                                .com(u("AreaAtividadeID"), funcao)
                                .cria();
    // One pass for type C and one for type H. Each pass writes three rows: the catalogue item, its
    // link to the function, and its weight in the criterion. The two function links are read back
    // later when the career-plan level is filled. std::pair deduces const char* for both members,
    // so texts of different lengths still share one type in the list.
    for (const auto& [tipo, descricao] : {std::pair{"C", "Pacote Office"}, std::pair{"H", "Comunicação"}}) {
        const qint64 item = testdata::linha(c, u("GenericoCHA"))
                                .com(u("EmpresaID"), empresa)
                                .com(u("Tipo"), QString::fromLatin1(tipo))
                                .com(u("Descricao"), QString::fromUtf8(descricao))
                                .cria();
        testdata::linha(c, u("AreaAtividadeCHAGenerico"))
            .com(u("AreaAtividadeID"), funcao)
            .com(u("GenericoCHAID"), item)
            .cria();
        testdata::linha(c, u("CriterioAvaliacaoCH"))
            .com(u("CriterioAvaliacaoID"), criterio)
            .com(u("GenericoCHAID"), item)
            .com(u("Peso"), 5)
            .cria();
    }
    // The third of the criterion's lists takes its rows from a separate catalogue, so it needs a
    // row of its own there before it can be weighted. The career-plan level reuses this
    // experience.
    const qint64 experiencia = testdata::linha(c, u("BaseExperiencia"))
                                   .com(u("EmpresaID"), empresa)
                                   .com(u("Experiencia"), u("Atendimento em balcão"))
                                   .cria();
    testdata::linha(c, u("CriterioAvaliacaoBE"))
        .com(u("CriterioAvaliacaoID"), criterio)
        .com(u("BaseExperienciaID"), experiencia)
        .com(u("Peso"), 5)
        .cria();
    // Applied to a person: the window refuses to delete it.
    const qint64 ana =
        c.scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e AND Nome = 'Ana Souza'"), e).toLongLong();
    // The lookup of Ana above relies on semeiaVarredura having run for the same company; this row
    // is what ties the criterion to a person.
    testdata::linha(c, u("CriterioAvaliacaoColaborador"))
        .com(u("CriterioAvaliacaoID"), criterio)
        .com(u("ColaboradorID"), ana)
        .com(u("PontuacaoRanking"), 50.0)
        .com(u("DataCadastro"), QDateTime(QDate(2024, 5, 6), QTime(9, 0)))
        .cria();
}

// A row in each register whose detail page opens only on a record, with a
// row in its detail list, and the choices a detail grid's cells offer.
void semeiaListasDeDetalhe(data::SqlConnection& c, int empresa, qint64 ana) {
    // Must run after semeiaCriterio, because the selection process below refers to the criterion
    // written there. In turn it leaves categories, a benefit, an evaluation and a process that
    // semeiaListasDeConsulta looks up.
    const QVariantMap e{{u("e"), empresa}};
    // A bank carries no company, unlike most of the registers here. That is why the later lookup
    // of a bank takes the first row of the whole table without a filter.
    testdata::linha(c, u("Banco")).com(u("Numero"), u("001")).com(u("Nome"), u("Banco do Brasil")).cria();
    // Categoria serves several registers, told apart by Tipo: this helper writes a C and a B, and
    // semeiaEmUso an E for the stock. Lookups must filter by Tipo as well as company, or they
    // could return a category of another kind. This C row is reused for the required education and
    // for the courses.
    testdata::linha(c, u("Categoria"))
        .com(u("EmpresaID"), empresa)
        .com(u("Titulo"), u("Segurança do trabalho"))
        .com(u("Tipo"), u("C"))
        .cria();
    // The company is set on the type and not on the benefit under it. Finding a benefit of the
    // company later therefore takes a join through BeneficioTipo.
    const qint64 tipo =
        testdata::linha(c, u("BeneficioTipo")).com(u("EmpresaID"), empresa).com(u("Titulo"), u("Transporte")).cria();
    testdata::linha(c, u("Beneficio"))
        .com(u("BeneficioTipoID"), tipo)
        .com(u("Nome"), u("Vale-transporte"))
        .com(u("CustoEmpresa"), 220.0)
        .com(u("Desconto"), 6.0)
        .cria();
    // A budget with no team set, covering the whole of 2024. The team's own budget comes later,
    // which makes two for the loop that writes the budget log.
    const qint64 budget = testdata::linha(c, u("Budget"))
                              .com(u("EmpresaID"), empresa)
                              .com(u("Titulo"), u("Orçamento 2024"))
                              .com(u("DataInicio"), QDate(2024, 1, 1))
                              .com(u("DataTermino"), QDate(2024, 12, 31))
                              .cria();
    // The category of type B is the one the budget's detail row points at, and it is fetched again
    // by that type for the budget log.
    const qint64 categoriaBudget = testdata::linha(c, u("Categoria"))
                                       .com(u("EmpresaID"), empresa)
                                       .com(u("Titulo"), u("Treinamentos"))
                                       .com(u("Tipo"), u("B"))
                                       .cria();
    testdata::linha(c, u("BudgetCategoria"))
        .com(u("BudgetID"), budget)
        .com(u("CategoriaID"), categoriaBudget)
        .com(u("Orcamento"), 5000.0)
        .cria();
    // Only the evaluation itself; its started campaign is added by semeiaListasDeConsulta, which
    // finds this row by lowest ID.
    testdata::linha(c, u("Avaliacao"))
        .com(u("EmpresaID"), empresa)
        .com(u("Titulo"), u("Desempenho 2024"))
        .com(u("Tipo"), u("D"))
        .cria();
    // The loan is the master row and its single instalment below is the detail, so a grid of
    // instalments opens with one line.
    const qint64 emprestimo = testdata::linha(c, u("Emprestimo"))
                                  .com(u("EmpresaID"), empresa)
                                  .com(u("ColaboradorID"), ana)
                                  .com(u("Titulo"), u("Adiantamento"))
                                  .com(u("DataCadastro"), QDateTime(QDate(2024, 3, 1), QTime(10, 0)))
                                  .cria();
    testdata::linha(c, u("EmprestimoParcela"))
        .com(u("EmprestimoID"), emprestimo)
        .com(u("Descricao"), u("Parcela 1"))
        .com(u("Valor"), 300.0)
        .com(u("DataVencimento"), QDate(2024, 4, 5))
        .cria();
    // The answer format needs its ID before its answers. The loop gives them Ordem 1, 2 and 3 with
    // the titles "Nível 1" to "Nível 3", so number and title agree.
    const qint64 formato =
        testdata::linha(c, u("FormatoResposta")).com(u("EmpresaID"), empresa).com(u("Titulo"), u("Escala de 1 a 3")).cria();
    for (int ordem = 1; ordem <= 3; ++ordem)
        testdata::linha(c, u("FormatoRespostaResposta"))
            .com(u("FormatoRespostaID"), formato)
            .com(u("Ordem"), ordem)
            .com(u("Titulo"), QStringLiteral("Nível %1").arg(ordem))
            .cria();
    const qint64 funcao = c.scalar(
                               u("SELECT AreaAtividadeID FROM AreaAtividade WHERE EmpresaID = :e ORDER BY AreaAtividadeID"),
                               e)
                              .toLongLong();
    // Finds the criterion semeiaCriterio has just written. Called before it, this lookup would
    // have no row of this seed to find, and the process below would lose its criterion.
    const qint64 criterio =
        c.scalar(u("SELECT CriterioAvaliacaoID FROM CriterioAvaliacao WHERE EmpresaID = :e ORDER BY CriterioAvaliacaoID"), e)
            .toLongLong();
    // The process joins the function and the criterion already seeded, and has no end date set.
    // Its requirement follows here; the candidate and her interview are attached by
    // semeiaListasDeConsulta.
    const qint64 processo = testdata::linha(c, u("ProcessoSelecao"))
                                .com(u("EmpresaID"), empresa)
                                .com(u("Titulo"), u("Atendente"))
                                .com(u("DataInicio"), QDate(2024, 5, 2))
                                .com(u("Status"), u("A"))
                                .com(u("Salario"), 2100.0)
                                .com(u("Periodo"), u("Comercial"))
                                .com(u("AreaAtividadeID"), funcao)
                                .com(u("CriterioAvaliacaoID"), criterio)
                                .cria();
    testdata::linha(c, u("ProcessoSelecaoRequisitos"))
        .com(u("ProcessoSelecaoID"), processo)
        .com(u("Requisito"), u("Ensino médio"))
        .cria();
}

// A team-development package of the signed-in user (Ana's), with Ana taking
// part, an indicator and an effectuated meeting with a task and a lesson: the
// windows of team development open their details, tasks and meetings on it.
// (Ana's behavioural analysis, whose detailed summary her record leaves open,
// and the career-plan level come with the lists below.)
void semeiaJanelasDeixadasAbertas(data::SqlConnection& c, int empresa, qint64 ana) {
    // Ana's account is found through her person ID. It has to be the account the tests sign in
    // with, since the package below is stored under this user.
    const qint64 usuario = c.scalar(u("SELECT UsuarioID FROM Usuario WHERE EmpresaID = :e AND ColaboradorID = :a"),
                                    {{u("e"), empresa}, {u("a"), ana}})
                               .toLongLong();
    // The package is left unfinished, with a target date well after the 2024 dates of its meeting.
    // Participant, indicator and meeting all refer to the ID returned here.
    const qint64 pacote = testdata::linha(c, u("GestaoEncontro"))
                              .com(u("EmpresaID"), empresa)
                              .com(u("Titulo"), u("Integração da equipe"))
                              .com(u("Objetivo"), u("Reduzir o retrabalho entre os turnos"))
                              .com(u("DataMeta"), QDate(2030, 6, 28))
                              .com(u("EncontroFinalizado"), false)
                              .com(u("UsuarioID"), usuario)
                              .cria();
    testdata::linha(c, u("GestaoEncontroColaborador"))
        .com(u("GestaoEncontroID"), pacote)
        .com(u("ColaboradorID"), ana)
        .com(u("EmpresaID"), empresa)
        .cria();
    testdata::linha(c, u("GestaoEncontroIndicador"))
        .com(u("GestaoEncontroID"), pacote)
        .com(u("Indicador"), u("Retrabalho abaixo de 5%"))
        .com(u("Feito"), false)
        .cria();
    // Tasks and lessons hang from the meeting, not from the package, so this ID is kept for the
    // two rows that follow. The meeting is marked as held, while its task and the package's
    // indicator stay undone.
    const qint64 encontro = testdata::linha(c, u("GestaoEncontroEncontro"))
                                .com(u("GestaoEncontroID"), pacote)
                                .com(u("EncontroNum"), 1)
                                .com(u("Data"), QDate(2024, 5, 6))
                                .com(u("Passos"), 1)
                                .com(u("Tema"), u("Diagnóstico"))
                                .com(u("Efetivado"), true)
                                .com(u("Preparar"), false)
                                .cria();
    testdata::linha(c, u("GestaoEncontroEncontroTarefa"))
        .com(u("GestaoEncontroEncontroID"), encontro)
        .com(u("Tarefa"), u("Medir o retrabalho de cada turno"))
        .com(u("Feita"), false)
        .cria();
    testdata::linha(c, u("GestaoEncontroEncontroLicao"))
        .com(u("GestaoEncontroEncontroID"), encontro)
        .com(u("Licao"), u("Passar o turno com a lista de pendências"))
        .cria();
}

// What the lists of the windows show before anyone acts: a holiday of the
// current year (the holiday register opens on it), a clinic, and a
// career-plan level of the first position with a function, an experience, a
// training and an education required; then the rows below.
void semeiaListasDeConsulta(data::SqlConnection& c, int empresa) {
    // Has to be the last helper to run. It reads the experience from semeiaCriterio, the category,
    // benefit, evaluation, process and budgets from semeiaListasDeDetalhe, and the gloves and the
    // former employee from semeiaEmUso itself.
    const QVariantMap e{{u("e"), empresa}};
    const qint64 ana =
        c.scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e AND Nome = 'Ana Souza'"), e).toLongLong();
    const qint64 bruno =
        c.scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e AND Nome = 'Bruno Lima'"), e).toLongLong();
    const qint64 usuario = c.scalar(u("SELECT UsuarioID FROM Usuario WHERE EmpresaID = :e AND ColaboradorID = :a"),
                                    {{u("e"), empresa}, {u("a"), ana}})
                               .toLongLong();
    // Both the date and the year field follow the clock, so the row falls in the running year
    // whenever the tests run. A fixed year would drop out of a list that opens on the current one.
    testdata::feriado(c, empresa, QDate(QDate::currentDate().year(), 11, 15))
        .nome(u("Proclamação da República"))
        .ano(QDate::currentDate().year())
        .cria();
    testdata::linha(c, u("Clinicas"))
        .com(u("EmpresaID"), empresa)
        .com(u("RazaoSocial"), u("Clínica Saúde Ocupacional Ltda"))
        .com(u("NomeFantasia"), u("Clínica Saúde"))
        .cria();
    // The lowest ID is the analyst position of semeiaVarredura. The supervisor position is added
    // further down, after this lookup, so it cannot be picked by mistake.
    const qint64 cargo = c.scalar(u("SELECT TituloID FROM Titulo WHERE EmpresaID = :e ORDER BY TituloID"), e).toLongLong();
    // This level is the parent of the function link, experience, training and education rows that
    // follow, and Fábio is later placed on it.
    const qint64 nivel = testdata::linha(c, u("TituloPlanoCarreira"))
                             .com(u("TituloID"), cargo)
                             .com(u("Titulo"), u("Analista I"))
                             .com(u("Ordem"), 1)
                             .com(u("SalarioInicio"), 3000.0)
                             .com(u("SalarioFim"), 4000.0)
                             .cria();
    const qint64 funcao = c.scalar(
                               u("SELECT AreaAtividadeID FROM AreaAtividade WHERE EmpresaID = :e ORDER BY AreaAtividadeID"),
                               e)
                              .toLongLong();
    // Ties position, function and level together in one row. The ID is not kept here; it is read
    // back below through the level, which works because the level has a single such row.
    testdata::linha(c, u("TituloAreaAtividade"))
        .com(u("TituloID"), cargo)
        .com(u("AreaAtividadeID"), funcao)
        .com(u("TituloPlanoCarreiraID"), nivel)
        .cria();
    const qint64 experiencia =
        c.scalar(u("SELECT BaseExperienciaID FROM BaseExperiencia WHERE EmpresaID = :e ORDER BY BaseExperienciaID"), e)
            .toLongLong();
    testdata::linha(c, u("TituloPlanoCarreiraBE"))
        .com(u("TituloPlanoCarreiraID"), nivel)
        .com(u("BaseExperienciaID"), experiencia)
        .cria();
    // The lowest ID is the first training of semeiaVarredura. The training with a validity,
    // written just before this helper is called, has a later ID and is not the one chosen.
    const qint64 treino =
        c.scalar(u("SELECT TreinamentoID FROM Treinamento WHERE EmpresaID = :e ORDER BY TreinamentoID"), e).toLongLong();
    testdata::linha(c, u("TituloPlanoCarreiraTreinamento"))
        .com(u("TituloPlanoCarreiraID"), nivel)
        .com(u("TreinamentoID"), treino)
        .cria();
    // Type C picks the category written by semeiaListasDeDetalhe, leaving out the B and E rows of
    // the same company. The courses of the four people reuse this ID.
    const qint64 categoria =
        c.scalar(u("SELECT CategoriaID FROM Categoria WHERE EmpresaID = :e AND Tipo = 'C' ORDER BY CategoriaID"), e)
            .toLongLong();
    testdata::linha(c, u("TituloPlanoCarreiraInstrucao"))
        .com(u("TituloPlanoCarreiraID"), nivel)
        .com(u("CategoriaID"), categoria)
        .com(u("Status"), u("Completo"))
        .cria();
    // The function's description (expected results, resources, challenges,
    // contacts inside and outside, a specialist item under its knowledge),
    // the position's team and the position it reports to, and what the
    // career-plan level asks of the function (a responsibility, the
    // knowledge and skill items, the specialist one).
    for (const auto& [tabela, coluna, texto] :
         {std::tuple{"AreaAtividadeResultadoE", "ResultadoEsperado", "Clientes atendidos no prazo"},
          std::tuple{"AreaAtividadeRecurso", "RecursoNecessario", "Computador com acesso ao sistema"},
          std::tuple{"AreaAtividadeDesafios", "PrincipaisDesafios", "Reduzir as filas"}})
        testdata::linha(c, QString::fromLatin1(tabela))
            .com(u("AreaAtividadeID"), funcao)
            .com(QString::fromLatin1(coluna), QString::fromUtf8(texto))
            .cria();
    for (const auto& [tipo, contato] : {std::pair{"I", "Supervisão"}, std::pair{"E", "Clientes"}})
        testdata::linha(c, u("AreaAtividadeContato"))
            .com(u("AreaAtividadeID"), funcao)
            .com(u("ContatoExigido"), QString::fromUtf8(contato))
            .com(u("Tipo"), QString::fromLatin1(tipo))
            .cria();
    // Found by its description, which must stay letter for letter what semeiaCriterio wrote for
    // the item of type C.
    const qint64 office =
        c.scalar(u("SELECT GenericoCHAID FROM GenericoCHA WHERE EmpresaID = :e AND Descricao = 'Pacote Office'"), e)
            .toLongLong();
    const qint64 word = testdata::linha(c, u("EspecialistaCHA"))
                            .com(u("EmpresaID"), empresa)
                            .com(u("GenericoCHAID"), office)
                            .com(u("Descricao"), u("Editor de textos"))
                            .cria();
    // The function's specialist item hangs from the function's own link to the knowledge item, not
    // from the catalogue item. So this fetches the link's ID, filtering by function and item
    // together, because either one alone could match other links.
    const qint64 officeNaFuncao =
        c.scalar(u("SELECT AreaAtividadeCHAGenericoID FROM AreaAtividadeCHAGenerico WHERE AreaAtividadeID = :f AND "
                   "GenericoCHAID = :g"),
                 {{u("f"), funcao}, {u("g"), office}})
            .toLongLong();
    // Joins two parents: the link just found and the specialist item of the catalogue. Its ID is
    // needed again at the career-plan level, which refers to this row and not to the catalogue.
    const qint64 wordNaFuncao = testdata::linha(c, u("AreaAtividadeCHAEspecialista"))
                                    .com(u("AreaAtividadeCHAGenericoID"), officeNaFuncao)
                                    .com(u("EspecialistaCHAID"), word)
                                    .cria();
    // "Alfa" sorts before "Beta", so ordering by name gives the team Ana belongs to. Fábio joins
    // the same team further down, which leaves Beta without members.
    const qint64 equipeAlfa = c.scalar(u("SELECT EquipeID FROM Equipe WHERE EmpresaID = :e ORDER BY Nome"), e).toLongLong();
    testdata::linha(c, u("EquipeTitulo")).com(u("EquipeID"), equipeAlfa).com(u("TituloID"), cargo).cria();
    const qint64 familiaCargo =
        c.scalar(u("SELECT FamiliaID FROM Titulo WHERE TituloID = :t"), {{u("t"), cargo}}).toLongLong();
    // Created in the first position's family, whose ID is read back from that position. In the
    // chart row below it is both parent and child, which is how the top is written; the first
    // position gets no chart row and so remains to be placed.
    const qint64 supervisor = testdata::cargo(c, empresa, familiaCargo).nome(u("Supervisor")).cria();
    testdata::linha(c, u("TituloReporte")).com(u("TituloID"), cargo).com(u("TituloIDReporte"), supervisor).cria();
    // The organisation chart: the supervisor on top, the first position still to place.
    testdata::linha(c, u("TituloOrganograma"))
        .com(u("TituloIDPai"), supervisor)
        .com(u("TituloIDFilho"), supervisor)
        .com(u("EmpresaID"), empresa)
        .cria();
    // Reads back the link written above between the position, the function and this level. The
    // activity, knowledge and skill rows of the level all hang from it.
    const qint64 vinculoFuncao =
        c.scalar(u("SELECT TituloAreaAtividadeID FROM TituloAreaAtividade WHERE TituloPlanoCarreiraID = :n"),
                 {{u("n"), nivel}})
            .toLongLong();
    // Written first but with Ordem 2; the function's other activity is added later with Ordem 1.
    // Order of insertion and order of display therefore differ, so a list sorted by ID can be told
    // from one sorted by Ordem.
    const qint64 atividadeFuncao = testdata::linha(c, u("Atividade"))
                                       .com(u("AreaAtividadeID"), funcao)
                                       .com(u("Atividade"), u("Registrar os atendimentos"))
                                       .com(u("Ordem"), 2)
                                       .cria();
    testdata::linha(c, u("TituloAreaAtividadeAtividade"))
        .com(u("TituloAreaAtividadeID"), vinculoFuncao)
        .com(u("AtividadeID"), atividadeFuncao)
        .com(u("Ordem"), 1)
        .cria();
    // The IDs are gathered into a list and the query closed before anything is inserted, so no
    // cursor stays open on the connection while the loop below writes through it.
    data::SqlQuery itens(&c,
                         u("SELECT AreaAtividadeCHAGenericoID FROM AreaAtividadeCHAGenerico WHERE AreaAtividadeID = :f"));
    itens.bind(u("f"), funcao);
    itens.open();
    QList<qint64> genericos;
    for (; !itens.eof(); itens.next()) genericos << itens.value(0).toLongLong();
    itens.close();
    // Runs once for each knowledge or skill item linked to the function. With this seed that is
    // two rows, the C and the H of semeiaCriterio; the catalogue items created below are not
    // linked to the function and get none.
    for (const qint64 g : genericos)
        testdata::linha(c, u("TAAAACHAGenerico"))
            .com(u("TituloAreaAtividadeID"), vinculoFuncao)
            .com(u("AreaAtividadeCHAGenericoID"), g)
            .cria();
    testdata::linha(c, u("TAAAACHAEspecialista"))
        .com(u("TituloAreaAtividadeID"), vinculoFuncao)
        .com(u("AreaAtividadeCHAEspecialistaID"), wordNaFuncao)
        .cria();
    // A group of the knowledge and skill catalogue with a knowledge item (and
    // a specialist one under it) and a skill.
    const qint64 grupo =
        testdata::linha(c, u("GrupoCHA")).com(u("EmpresaID"), empresa).com(u("Nome"), u("Informática")).cria();
    // Unlike the items of semeiaCriterio, this one belongs to a group. The group is what later
    // tells its companion skill apart from the ungrouped one of the same type.
    const qint64 planilhas = testdata::linha(c, u("GenericoCHA"))
                                 .com(u("EmpresaID"), empresa)
                                 .com(u("GrupoCHAID"), grupo)
                                 .com(u("Descricao"), u("Planilhas eletrônicas"))
                                 .com(u("Tipo"), u("C"))
                                 .cria();
    testdata::linha(c, u("EspecialistaCHA"))
        .com(u("EmpresaID"), empresa)
        .com(u("GenericoCHAID"), planilhas)
        .com(u("Descricao"), u("Tabelas dinâmicas"))
        .cria();
    testdata::linha(c, u("GenericoCHA"))
        .com(u("EmpresaID"), empresa)
        .com(u("GrupoCHAID"), grupo)
        .com(u("Descricao"), u("Digitação"))
        .com(u("Tipo"), u("H"))
        .cria();
    // A started campaign of the performance evaluation.
    const qint64 avaliacao =
        c.scalar(u("SELECT AvaliacaoID FROM Avaliacao WHERE EmpresaID = :e ORDER BY AvaliacaoID"), e).toLongLong();
    // The campaign hangs from the evaluation of semeiaListasDeDetalhe and is already marked as
    // started.
    testdata::linha(c, u("AvaliacaoCampanha"))
        .com(u("AvaliacaoID"), avaliacao)
        .com(u("Titulo"), u("Campanha do primeiro semestre"))
        .com(u("DataInicio"), QDate(2024, 6, 3))
        .com(u("Iniciada"), true)
        .cria();
    // The first team with a budget of its own and an ideal team linked.
    const qint64 equipe = c.scalar(u("SELECT EquipeID FROM Equipe WHERE EmpresaID = :e ORDER BY Nome"), e).toLongLong();
    // The team is what sets this budget apart from the company's one. It receives no category
    // rows, but it does get a line in the log written at the end.
    testdata::linha(c, u("Budget"))
        .com(u("EmpresaID"), empresa)
        .com(u("EquipeID"), equipe)
        .com(u("Titulo"), u("Orçamento da equipe"))
        .com(u("DataInicio"), QDate(2024, 1, 1))
        .com(u("DataTermino"), QDate(2024, 12, 31))
        .cria();
    const qint64 ideal = testdata::linha(c, u("EquipeIdeal"))
                             .com(u("EmpresaID"), empresa)
                             .com(u("Titulo"), u("Equipe de atendimento"))
                             .cria();
    testdata::linha(c, u("EquipeEquipeIdeal")).com(u("EquipeID"), equipe).com(u("EquipeIdealID"), ideal).cria();
    // A candidate never admitted, in the selection process.
    const qint64 elisa = testdata::pessoa(c, empresa).nome(u("Elisa Campos")).cria();
    // The process of semeiaListasDeDetalhe. Its ID serves twice: for the candidate's place in the
    // process here and for her interview near the end.
    const qint64 processo =
        c.scalar(u("SELECT ProcessoSelecaoID FROM ProcessoSelecao WHERE EmpresaID = :e ORDER BY ProcessoSelecaoID"), e)
            .toLongLong();
    testdata::linha(c, u("ProcessoSelecaoColaborador"))
        .com(u("ProcessoSelecaoID"), processo)
        .com(u("ColaboradorID"), elisa)
        .cria();
    // An occurrence the signed-in user registered, with a reminder for today.
    const qint64 tipoOcorrencia =
        c.scalar(u("SELECT ColaboradorOcorrenciaTipoID FROM ColaboradorOcorrenciaTipo WHERE EmpresaID = :e"), e)
            .toLongLong();
    // The reminder and the occurrence are both dated today, so the reminder is due on whatever day
    // the tests run. A fixed date would be due once and then lie in the past.
    testdata::ocorrencia(c, ana, tipoOcorrencia)
        .texto(u("Entrega de documentos"))
        .com(u("UsuarioID"), usuario)
        .com(u("AviseMe"), true)
        .com(u("DataAviso"), QDate::currentDate())
        .com(u("DataOcorrencia"), QDate::currentDate())
        .cria();
    // A branch of the company, and a renewal in the log of Ana's exam.
    testdata::empresa(c).nome(u("Varredura Filial Sul")).matriz(empresa).cria();
    // MIN makes the choice definite even if Ana had several exams; semeiaVarredura gives her one.
    // The log row then records a date moved from February 2023 to February 2024.
    const qint64 exame =
        c.scalar(u("SELECT MIN(MedicinaOcupacionalExamID) FROM MedicinaOcupacionalExam WHERE ColaboradorID = :a"),
                 {{u("a"), ana}})
            .toLongLong();
    testdata::linha(c, u("MedicinaOcupacionalExamLog"))
        .com(u("MedicinaOcupacionalExamID"), exame)
        .com(u("DataAntiga"), QDate(2023, 2, 1))
        .com(u("DataNova"), QDate(2024, 2, 1))
        .com(u("CRM"), u("12345-SP"))
        .com(u("NomeMedico"), u("Dra. Helena Prado"))
        .cria();
    // Ana's punches of a working day.
    for (const QTime& hora : {QTime(8, 0), QTime(12, 0), QTime(13, 0), QTime(17, 0)})
        testdata::linha(c, u("ColaboradorPonto"))
            .com(u("ColaboradorID"), ana)
            .com(u("Data"), QDate(2024, 3, 4))
            .com(u("Horario"), hora)
            .cria();
    // A pair of the protective gloves delivered to Ana.
    const qint64 luva =
        c.scalar(u("SELECT EstoqueItemID FROM EstoqueItem WHERE EmpresaID = :e AND EPI = TRUE ORDER BY EstoqueItemID"), e)
            .toLongLong();
    // Dated four days after the entry of 20 that semeiaEmUso writes for the same gloves, so there
    // is stock to hand out: 20 in, 2 out, 18 left. The person is set on the movement itself.
    testdata::movimentoEstoque(c, luva, 'S', 2, QDate(2024, 2, 5)).com(u("ColaboradorID"), ana).cria();
    // Ana works at the first work location.
    const qint64 local = c.scalar(
                              u("SELECT LocalTrabalhoID FROM LocalTrabalho WHERE EmpresaID = :e ORDER BY LocalTrabalhoID"),
                              e)
                             .toLongLong();
    // Only Ana's row is written here. The other three people get theirs further down, with Davi's
    // start date chosen apart from the rest.
    testdata::linha(c, u("ColaboradorLocalTrabalho"))
        .com(u("LocalTrabalhoID"), local)
        .com(u("ColaboradorID"), ana)
        .com(u("DataInicio"), QDate(2023, 1, 2))
        .cria();
    // Fábio, admitted a month ago, on the first level of the career plan, in the first team ...
    const qint64 fabio =
        testdata::pessoa(c, empresa).nome(u("Fábio Nunes")).cargo(cargo).com(u("TituloPlanoCarreiraID"), nivel).cria();
    // Admission and trial period are both counted from today: admitted 30 days ago, trial ending
    // 15 days ahead, 45 days from one to the other. Fixed dates would end the trial some day and
    // empty whatever lists show it.
    const qint64 vinculoFabio = testdata::vinculo(c, empresa, fabio).admissao(QDate::currentDate().addDays(-30)).cria();
    // ... still in his period of experience.
    testdata::linha(c, u("ColaboradorAdmissaoRescisaoExp"))
        .com(u("ColaboradorAdmissaoRescisaoID"), vinculoFabio)
        .com(u("DataInicio"), QDate::currentDate().addDays(-30))
        .com(u("DataTermino"), QDate::currentDate().addDays(15))
        .cria();
    testdata::membro(c, equipeAlfa, fabio).cria();
    // The record of every employee and of Davi (the former one) with a row
    // in each list of their pages, whichever of them a list shows first: a
    // dependant, a previous job, a course, the knowledge and skill held, a
    // benefit, the weekly schedule, the functions and activities, a raise, an
    // occurrence, a work location, a day of punches and an analysis with its
    // chart; Davi's vacation too.
    const qint64 davi =
        c.scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e AND Nome = 'Davi Rocha'"), e).toLongLong();
    // Group and type together single out the skill written above. The skill of semeiaCriterio has
    // the same type but no group, so filtering by type alone would match both.
    const qint64 habilidade = c.scalar(u("SELECT GenericoCHAID FROM GenericoCHA WHERE GrupoCHAID = :g AND Tipo = 'H'"),
                                       {{u("g"), grupo}})
                                  .toLongLong();
    const qint64 tabelas = c.scalar(u("SELECT EspecialistaCHAID FROM EspecialistaCHA WHERE GenericoCHAID = :g"),
                                    {{u("g"), planilhas}})
                               .toLongLong();
    // Joined through the type because that is where semeiaListasDeDetalhe stored the company.
    const qint64 beneficio =
        c.scalar(u("SELECT b.BeneficioID FROM Beneficio b JOIN BeneficioTipo t ON t.BeneficioTipoID = b.BeneficioTipoID "
                   "WHERE t.EmpresaID = :e ORDER BY b.BeneficioID"),
                 e)
            .toLongLong();
    // Each person comes with a dependant of a different name, so a list showing the wrong person's
    // rows can be noticed. Ana's and the others' IDs and the names deduce to one pair type, which
    // the braced list requires. The candidate is left out, having neither position nor employment.
    for (const auto& [pessoa, dependente] : {std::pair{ana, u("Lucas Souza")}, std::pair{bruno, u("Pedro Lima")},
                                             std::pair{davi, u("Marina Rocha")}, std::pair{fabio, u("Sofia Nunes")}}) {
        testdata::dependente(c, pessoa).nome(dependente).parentesco(u("Filho(a)")).nascimento(QDate(2016, 8, 9)).cria();
        testdata::linha(c, u("ColaboradorEmprego"))
            .com(u("ColaboradorID"), pessoa)
            .com(u("RazaoSocial"), u("Comércio Central Ltda"))
            .com(u("Cargo"), u("Atendente"))
            .com(u("Admissao"), QDateTime(QDate(2015, 2, 2), QTime(8, 0)))
            .com(u("Demissao"), QDateTime(QDate(2018, 7, 31), QTime(18, 0)))
            .cria();
        testdata::linha(c, u("ColaboradorCursos"))
            .com(u("ColaboradorID"), pessoa)
            .com(u("Titulo"), u("Excel avançado"))
            .com(u("CategoriaID"), categoria)
            .com(u("CargaHoraria"), 20.0)
            .com(u("Situacao"), u("Concluído"))
            .com(u("DataConclusao"), QDate(2022, 5, 20))
            .cria();
        // The person's link to the knowledge item is kept because the specialist item below hangs
        // from it, in the same way as for the function. The skill that follows has no specialist
        // item, so its ID is not needed.
        const qint64 held = testdata::linha(c, u("ColaboradorCHAGenerico"))
                                .com(u("ColaboradorID"), pessoa)
                                .com(u("GenericoCHAID"), planilhas)
                                .cria();
        testdata::linha(c, u("ColaboradorCHAEspecialista"))
            .com(u("ColaboradorCHAGenericoID"), held)
            .com(u("EspecialistaCHAID"), tabelas)
            .cria();
        testdata::linha(c, u("ColaboradorCHAGenerico"))
            .com(u("ColaboradorID"), pessoa)
            .com(u("GenericoCHAID"), habilidade)
            .cria();
        testdata::linha(c, u("ColaboradorBeneficio"))
            .com(u("ColaboradorID"), pessoa)
            .com(u("BeneficioID"), beneficio)
            .com(u("Desconto"), 6.0)
            .cria();
        // Only one weekday is filled, with a start at 8:00, besides the lunch field; the other
        // days of the schedule are not set.
        testdata::linha(c, u("ColaboradorHorario"))
            .com(u("ColaboradorID"), pessoa)
            .com(u("EmpresaID"), empresa)
            .com(u("Segunda"), QTime(8, 0))
            .com(u("Almoco"), QTime(1, 0))
            .cria();
    }
    // The second activity of the function, placed first by Ordem. It is the one the four people
    // are given in the loop below.
    const qint64 atividade = testdata::linha(c, u("Atividade"))
                                 .com(u("AreaAtividadeID"), funcao)
                                 .com(u("Atividade"), u("Atender os clientes no balcão"))
                                 .com(u("Ordem"), 1)
                                 .cria();
    for (const qint64 pessoa : {ana, bruno, davi, fabio}) {
        testdata::linha(c, u("ColaboradorArea"))
            .com(u("ColaboradorID"), pessoa)
            .com(u("EmpresaID"), empresa)
            .com(u("AreaAtividadeID"), funcao)
            .cria();
        testdata::linha(c, u("ColaboradorAtividade"))
            .com(u("ColaboradorID"), pessoa)
            .com(u("AreaAtividadeID"), funcao)
            .com(u("AtividadeID"), atividade)
            .cria();
    }
    // A raise belongs to an employment link as well as to a person, so the link is looked up in
    // each pass. The figures agree: 3000 plus 5% is 3150. The old and the new position are the
    // same, so this is a change of salary alone.
    for (const qint64 pessoa : {ana, bruno, davi, fabio}) {
        const qint64 vinculo =
            c.scalar(
                 u("SELECT MIN(ColaboradorAdmissaoRescisaoID) FROM ColaboradorAdmissaoRescisao WHERE ColaboradorID = :p"),
                 {{u("p"), pessoa}})
                .toLongLong();
        testdata::linha(c, u("ColaboradorReajuste"))
            .com(u("ColaboradorAdmissaoRescisaoID"), vinculo)
            .com(u("ColaboradorID"), pessoa)
            .com(u("SalarioAnterior"), 3000.0)
            .com(u("PorcentReajuste"), 5.0)
            .com(u("SalarioPosterior"), 3150.0)
            .com(u("Motivo"), u("M"))
            .com(u("DataReajuste"), QDate(2023, 5, 1))
            .com(u("TituloIDDe"), cargo)
            .com(u("TituloIDPara"), cargo)
            .cria();
    }
    // Ana's driving licence.
    testdata::documento(c, ana)
        .com(u("CNHNumero"), u("01234567890"))
        .com(u("CNHCategoria"), u("B"))
        .com(u("CNHEmissao"), QDate(2020, 6, 1))
        .com(u("CNHValidade"), QDate::currentDate().addYears(2))
        .cria();
    // Bruno and Fábio only: Ana has her occurrence and work location already, and Davi's are
    // written below with a start date of his own.
    for (const qint64 pessoa : {bruno, fabio}) {
        testdata::ocorrencia(c, pessoa, tipoOcorrencia).texto(u("Atraso")).cria();
        testdata::linha(c, u("ColaboradorLocalTrabalho"))
            .com(u("LocalTrabalhoID"), local)
            .com(u("ColaboradorID"), pessoa)
            .com(u("DataInicio"), QDate(2023, 1, 2))
            .cria();
    }
    // The same four punches Ana has, on the same day: 8 to 12 and 13 to 17, eight hours in all.
    // The candidate is included here, although she has no employment link.
    for (const qint64 pessoa : {bruno, davi, fabio, elisa})
        for (const QTime& hora : {QTime(8, 0), QTime(12, 0), QTime(13, 0), QTime(17, 0)})
            testdata::linha(c, u("ColaboradorPonto"))
                .com(u("ColaboradorID"), pessoa)
                .com(u("Data"), QDate(2024, 3, 4))
                .com(u("Horario"), hora)
                .cria();
    // Davi's dates must stay inside his employment, from 2 March 2020 to 28 June 2024. This period
    // starts a year after his admission.
    const qint64 periodoDavi = testdata::periodoFerias(c, davi).inicio(QDate(2021, 3, 2)).cria();
    // The days count both ends: 4 to 31 July is 28 days, plus 1 and 2 August, which makes 30. The
    // return is the day after the last one; changing one of these values means recomputing the
    // others.
    testdata::gozo(c, periodoDavi)
        .dias(30)
        .inicio(QDate(2022, 7, 4))
        .fim(QDate(2022, 8, 2))
        .retorno(QDate(2022, 8, 3))
        .cria();
    testdata::ocorrencia(c, davi, tipoOcorrencia).texto(u("Atraso")).cria();
    testdata::linha(c, u("ColaboradorLocalTrabalho"))
        .com(u("LocalTrabalhoID"), local)
        .com(u("ColaboradorID"), davi)
        .com(u("DataInicio"), QDate(2020, 3, 2))
        .cria();
    // Ana's behavioural analysis with its chart released, and the reviewed
    // ideal profile of the first function with its two options.
    const qint64 analise = testdata::analise(c, empresa, ana)
                               .fatores(u("8"), u("-3"), u("5"), u("2"))
                               .realizadaEm(QDateTime(QDate(2024, 4, 2), QTime(9, 0)))
                               .cria();
    // The date lies within Davi's employment, and his factors differ from Ana's, so the two charts
    // cannot be taken for one another.
    const qint64 analiseDavi = testdata::analise(c, empresa, davi)
                                   .fatores(u("5"), u("2"), u("-4"), u("1"))
                                   .realizadaEm(QDateTime(QDate(2021, 9, 6), QTime(14, 0)))
                                   .cria();
    // Only the path of the chart is stored; no file is created here. Code that opens the chart,
    // and does not merely list it, would need the file put there separately.
    testdata::linha(c, u("HistoricoAprArquivo"))
        .com(u("HistoricoAPRID"), analiseDavi)
        .com(u("Tipo"), u("GZ - Gráfico Vórstico"))
        .com(u("Arquivo"), u("mapas/2/gz.pdf"))
        .com(u("Liberado"), true)
        .cria();
    // Bruno (in no team) and Fábio analysed too.
    for (const qint64 pessoa : {bruno, fabio}) {
        // Both get the same factors and the same date, and share one stored path. Tests that must
        // tell these two people's analyses apart cannot do so by those values.
        const qint64 outra = testdata::analise(c, empresa, pessoa)
                                 .fatores(u("-2"), u("6"), u("3"), u("-5"))
                                 .realizadaEm(QDateTime(QDate(2024, 4, 9), QTime(9, 0)))
                                 .cria();
        testdata::linha(c, u("HistoricoAprArquivo"))
            .com(u("HistoricoAPRID"), outra)
            .com(u("Tipo"), u("GZ - Gráfico Vórstico"))
            .com(u("Arquivo"), u("mapas/3/gz.pdf"))
            .com(u("Liberado"), true)
            .cria();
    }
    testdata::linha(c, u("HistoricoAprArquivo"))
        .com(u("HistoricoAPRID"), analise)
        .com(u("Tipo"), u("GZ - Gráfico Vórstico"))
        .com(u("Arquivo"), u("mapas/1/gz.pdf"))
        .com(u("Liberado"), true)
        .cria();
    // The profile needs the function's family as well as the function, so the family is read back
    // from the function's own row.
    const qint64 familia =
        c.scalar(u("SELECT FamiliaID FROM AreaAtividade WHERE AreaAtividadeID = :f"), {{u("f"), funcao}}).toLongLong();
    // Its first option has the same four factors as Ana's analysis, 8, -3, 5 and 2, and the second
    // has each sign reversed. A comparison with the profile thus has an exact match on one side
    // and its opposite on the other.
    const qint64 perfil = testdata::perfilIdeal(c, empresa, familia, funcao).revisado(true).cria();
    testdata::opcaoPerfil(c, perfil, 1).fatores(8, -3, 5, 2).cria();
    testdata::opcaoPerfil(c, perfil, 2).fatores(-8, 3, -5, -2).cria();
    // The ideal team asks for one person of that profile; the access group
    // holds every item of the catalogue, at the highest level.
    const qint64 equipeIdeal =
        c.scalar(u("SELECT EquipeIdealID FROM EquipeIdeal WHERE EmpresaID = :e ORDER BY EquipeIdealID"), e).toLongLong();
    // The profile's ID must exist first, which is why the ideal team, created much earlier in this
    // function, gets its content only here.
    testdata::linha(c, u("EquipeIdealPerfil"))
        .com(u("EquipeIdealID"), equipeIdeal)
        .com(u("AAPIID"), perfil)
        .com(u("Qtd"), 1)
        .cria();
    const qint64 grupoAcesso =
        c.scalar(u("SELECT GrupoAcessoID FROM Usuario WHERE UsuarioID = :u"), {{u("u"), usuario}}).toLongLong();
    // With no join condition between the two tables, each group of the company is paired with each
    // item: 1 group and 50 items would give 50 rows. It reads the groups present at this moment,
    // so a group created later gets nothing. Level 4 is also the level entraComTodosOsDireitos
    // gives to window items in memory.
    c.execute(u("INSERT INTO GrupoAcessoItem (GrupoAcessoID, ItemID, NivelAcesso) "
                "SELECT g.GrupoAcessoID, i.ItemID, 4 FROM GrupoAcesso g, Item i WHERE g.EmpresaID = :e"),
              e);
    // An active account (the signed-in one has no flag), the company's bank
    // account, an interview of the candidate, and a class day and a notice
    // of each training.
    testdata::usuario(c, empresa, bruno, grupoAcesso)
        .nome(u("Bruno Lima"))
        .email(u("bruno@varredura.com.br"))
        .ativo(true)
        .cria();
    // No company filter, because the bank was written without one; on a database that already
    // holds banks this takes the oldest ID, which need not be the one seeded here.
    const qint64 banco = c.scalar(u("SELECT BancoID FROM Banco ORDER BY BancoID")).toLongLong();
    testdata::linha(c, u("EmpresaBanco"))
        .com(u("BancoID"), banco)
        .com(u("EmpresaID"), empresa)
        .com(u("Agencia"), u("1234"))
        .com(u("ContaCorrente"), u("56789-0"))
        .cria();
    // The interview names the process as well as the candidate, so it can be found from either
    // side.
    testdata::linha(c, u("ColaboradorEntrevista"))
        .com(u("ColaboradorID"), elisa)
        .com(u("Data"), QDate(2024, 5, 10))
        .com(u("Participantes"), u("Ana Souza"))
        .com(u("Discritivo"), u("Primeira entrevista"))
        .com(u("ProcessoSelecaoID"), processo)
        .cria();
    // By now the training with a validity exists, so it is included: three trainings with this
    // seed, against two in the similar loop of semeiaEmUso. As there, the IDs are collected and
    // the query closed before any row is written.
    data::SqlQuery treinos(&c, u("SELECT TreinamentoID FROM Treinamento WHERE EmpresaID = :e ORDER BY TreinamentoID"));
    treinos.bind(u("e"), empresa);
    treinos.open();
    QList<qint64> ids;
    for (; !treinos.eof(); treinos.next()) ids << treinos.value(0).toLongLong();
    treinos.close();
    for (const qint64 id : ids) {
        testdata::linha(c, u("TreinamentoData"))
            .com(u("TreinamentoID"), id)
            .com(u("Data"), QDate(2024, 3, 11))
            .com(u("Inicio"), QTime(8, 0))
            .com(u("Termino"), QTime(12, 0))
            .com(u("Intervalo"), QTime(0, 15))
            .cria();
        // The notice is dated a week before the class day, 4 March against 11 March, and left
        // unsent.
        testdata::linha(c, u("TreinamentoEmail"))
            .com(u("TreinamentoID"), id)
            .com(u("Data"), QDate(2024, 3, 4))
            .com(u("Hora"), QTime(9, 0))
            .com(u("Assunto"), u("Convocação para o treinamento"))
            .com(u("Mensagem"), u("Compareça à sala de reuniões."))
            .com(u("Enviado"), false)
            .cria();
    }
    // A line of each budget's log.
    const qint64 categoriaBudget =
        c.scalar(u("SELECT CategoriaID FROM Categoria WHERE EmpresaID = :e AND Tipo = 'B' ORDER BY CategoriaID"), e)
            .toLongLong();
    // Finds both the company's budget and the team's, so this must come after the team's budget is
    // created or that one would have no log line.
    data::SqlQuery budgets(&c, u("SELECT BudgetID FROM Budget WHERE EmpresaID = :e ORDER BY BudgetID"));
    budgets.bind(u("e"), empresa);
    budgets.open();
    QList<qint64> orcamentos;
    for (; !budgets.eof(); budgets.next()) orcamentos << budgets.value(0).toLongLong();
    budgets.close();
    for (const qint64 id : orcamentos) {
        testdata::linha(c, u("BudgetLog"))
            .com(u("BudgetID"), id)
            .com(u("UsuarioID"), usuario)
            .com(u("Comentario"), u("Orçamento aprovado"))
            .com(u("DataHora"), QDateTime(QDate(2024, 1, 2), QTime(10, 0)))
            .com(u("Acao"), u("I"))
            .com(u("CategoriaID"), categoriaBudget)
            .cria();
    }
}
} // namespace

// Expects semeiaVarredura to have run once for the same company. Nothing here checks for existing
// rows, so calling it twice would write a second set, and the lookups by name would then match
// more than one person.
void semeiaEmUso(data::SqlConnection& c, int empresa) {
    const QVariantMap e{{u("e"), empresa}};
    const qint64 bruno = c.scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e AND Nome = 'Bruno Lima'"), e).toLongLong();
    const qint64 ana = c.scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e AND Nome = 'Ana Souza'"), e).toLongLong();
    // Both ends count: 20 to 31 December is 12 days, plus 1 to 3 January, which makes the 15 days
    // recorded below. The return is taken as the day after the end, 4 January.
    const QDate inicio(2024, 12, 20), fim(2025, 1, 3);
    const qint64 coletiva = testdata::linha(c, u("ColaboradorFeriasColetiva"))
                                .com(u("EmpresaID"), empresa)
                                .com(u("DataInicio"), inicio)
                                .com(u("DataFim"), fim)
                                .com(u("DataRetorno"), fim.addDays(1))
                                .com(u("Obs"), u("Recesso de fim de ano"))
                                .cria();
    // The collective vacation is tied to each person at two levels, the period and the days taken,
    // and both carry its ID. Ana already has a period from semeiaVarredura, so she ends up with
    // two and Bruno with one.
    for (qint64 pessoa : {ana, bruno}) {
        const qint64 periodo = testdata::periodoFerias(c, pessoa).inicio(QDate(2024, 1, 2)).coletiva(coletiva).cria();
        testdata::gozo(c, periodo).dias(15).inicio(inicio).fim(fim).retorno(fim.addDays(1)).coletiva(coletiva).cria();
    }
    testdata::documento(c, bruno).cpf(u("52998224725")).cria();
    testdata::dependente(c, bruno).nome(u("Carla Lima")).parentesco(u("Filho(a)")).nascimento(QDate(2015, 3, 4)).cria();
    // Protective equipment kept in a category of the stock, with a stock entry.
    const qint64 epis = testdata::linha(c, u("Categoria"))
                            .com(u("EmpresaID"), empresa)
                            .com(u("Titulo"), u("EPI"))
                            .com(u("Tipo"), u("E"))
                            .cria();
    // The item marked as protective equipment. semeiaListasDeConsulta finds it by that mark and
    // not by title, so another marked item with a lower ID would take its place in the delivery to
    // Ana.
    const qint64 luva =
        testdata::itemEstoque(c, empresa).titulo(u("Luva de raspa")).epi(u("CA 1234"), 90).categoria(epis).cria();
    testdata::movimentoEstoque(c, luva, 'E', 20, QDate(2024, 2, 1)).cria();
    // An open class of each training (they have no validity), with a member.
    data::SqlQuery treinos(&c, u("SELECT TreinamentoID FROM Treinamento WHERE EmpresaID = :e ORDER BY TreinamentoID"));
    // Runs before the training with a validity is written, so only the two trainings of
    // semeiaVarredura get a class. Moving that training above this loop would give it one too.
    treinos.bind(u("e"), empresa);
    treinos.open();
    QList<qint64> ids;
    for (; !treinos.eof(); treinos.next()) ids << treinos.value(0).toLongLong();
    treinos.close();
    for (const qint64 treino : ids) {
        // The class is left open, and its ID is needed at once for Ana's place in it.
        const qint64 turma = testdata::linha(c, u("TreinamentoTurma"))
                                 .com(u("TreinamentoID"), treino)
                                 .com(u("Titulo"), u("Turma da manhã"))
                                 .com(u("DataCadastro"), QDate(2024, 3, 4))
                                 .com(u("Concluido"), false)
                                 .cria();
        testdata::linha(c, u("TreinamentoTurmaColaborador"))
            .com(u("TreinamentoTurmaID"), turma)
            .com(u("ColaboradorID"), ana)
            .cria();
    }
    // A former employee.
    const qint64 cargo = c.scalar(u("SELECT TituloID FROM Titulo WHERE EmpresaID = :e ORDER BY TituloID"), e).toLongLong();
    // Must be written before the helpers run, since semeiaListasDeConsulta looks him up by this
    // name and gives him records.
    const qint64 davi = testdata::pessoa(c, empresa).nome(u("Davi Rocha")).cargo(cargo).cria();
    testdata::vinculo(c, empresa, davi).admissao(QDate(2020, 3, 2)).rescisao(QDate(2024, 6, 28)).ativo(false).cria();
    // The order of these calls matters. The criterion must exist before the selection process that
    // refers to it, and semeiaListasDeConsulta waits until the end because it reads rows from
    // everything above.
    semeiaCriterio(c, empresa);
    semeiaListasDeDetalhe(c, empresa, ana);
    semeiaJanelasDeixadasAbertas(c, empresa, ana);
    // A training with a validity, taken by Bruno, whose course is due for renewal.
    const QString nr35 = u("NR-35 Trabalho em altura");
    // One string gives the training and the course the same title. Keep them equal, so that the
    // course can still be matched to its training where only the title is compared.
    const qint64 treino = testdata::treinamento(c, empresa).titulo(nr35).validade(365).cria();
    testdata::participante(c, treino, bruno).cria();
    testdata::cursoTreinamento(c, treino, bruno, nr35, QDate(2024, 2, 1)).cria();
    semeiaListasDeConsulta(c, empresa);
}

// Builds one right for each catalogue item without touching the database. The level depends on the
// kind of item: with nivelJanelas 4, an ordinary item gets 4 and a logical one gets 1; with 0, the
// logical one still gets 1. Passing a low level therefore closes windows but does not take the
// logical permissions away.
std::vector<access::DireitoItem> direitosDoCatalogo(int nivelJanelas) {
    std::vector<access::DireitoItem> itens;
    for (const ItemAcesso& i : catalogoItensAcesso()) {
        access::DireitoItem d;
        d.ItemID = i.ItemID;
        d.Nome = i.Nome;
        d.FormularioPai = i.FormularioPai;
        d.NomeFormPai = i.NomeFormPai;
        d.Tipo = i.Tipo;
        d.TipoSys = i.TipoSys;
        d.CampoLogico = i.CampoLogico;
        d.NivelAcesso = i.CampoLogico ? 1 : nivelJanelas;
        itens.push_back(d);
    }
    return itens;
}

// Signs in by writing the session's fields directly, with no password or query involved, so dm
// must already exist. The rights are replaced, not added to. The name is fixed as Ana's, so the
// user passed should be the one semeiaVarredura returned, or name and account would disagree.
void entraComTodosOsDireitos(int empresa, int usuario) {
    dm->EmpresaID = empresa;
    dm->UsuarioID = usuario;
    dm->NomeColaborador = u("Ana Souza");
    dm->Email = u("ana@varredura.com.br");
    dm->sessao.direitos = access::DireitosAcesso(direitosDoCatalogo(4));
}

// Lists the commands that can create a window first and the windows registered by name after them.
// Commands with an empty factory are skipped, since calling one would fail. Nothing removes
// repeats, so a name found in both lists appears twice.
std::vector<Alvo> alvosRegistrados() {
    const auto& r = ui::RegistroJanelas::instance();
    std::vector<Alvo> v;
    for (const ui::Comando& c : r.comandos())
        if (c.cria) v.push_back({c.nome, c.cria});
    // The name is captured by value because the loop variable is gone when the target is opened.
    // The registry is asked again at that moment, so the window is built then and not while the
    // list is made.
    for (const QString& nome : r.nomesJanelas())
        v.push_back({nome, [nome](QWidget* dono, Sessao& s) { return ui::RegistroJanelas::instance().criaJanela(nome, dono, s); }});
    return v;
}

// Returns the window, or null with the reason in motivo. On success motivo is left untouched, so
// the caller should look at the pointer and not at the text; it must point to a valid string, as
// each failing path writes to it.
QWidget* criaAlvo(const Alvo& a, Sessao& sessao, QString* motivo) {
    QWidget* w = nullptr;
    // Opening runs the window's own code, which may refuse by throwing. Handlers are tried in
    // order, so the refusal comes first and keeps its own wording, and the general one reports
    // other standard exceptions with their message. An exception of a different kind passes
    // through to the caller.
    try {
        // No parent is given, so nothing on this side will delete the window; the caller has to
        // see to that.
        w = a.cria(nullptr, sessao);
    } catch (const data::Abort&) {
        *motivo = QString::fromUtf8("recusa a abertura (data::Abort)");
        return nullptr;
    } catch (const std::exception& e) {
        *motivo = QStringLiteral("erro ao abrir: %1").arg(QString::fromUtf8(e.what()));
        return nullptr;
    }
    // A null without an exception is not an error: the command ran and returned no window to test,
    // and the reason says so.
    if (!w) *motivo = QString::fromUtf8("o comando conduz a própria janela");
    return w;
}

} // namespace talvane::test
