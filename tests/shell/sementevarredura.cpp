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

#include <vector>

namespace talvane::test {

int semeiaVarredura(data::SqlConnection& c, int empresa) {
    const qint64 familia = testdata::familia(c, empresa).nome(u("Administrativo")).exibir(true).cria();
    const qint64 cargo = testdata::cargo(c, empresa, familia).nome(u("Analista")).cria();
    testdata::funcao(c, empresa, familia).nome(u("Atendimento")).cria();
    const qint64 grupo = testdata::grupoAcesso(c, empresa).nome(u("RH")).cria();
    const qint64 ana = testdata::pessoa(c, empresa).nome(u("Ana Souza")).cargo(cargo).cria();
    const qint64 bruno = testdata::pessoa(c, empresa).nome(u("Bruno Lima")).cargo(cargo).cria();
    testdata::vinculo(c, empresa, ana).cria();
    testdata::vinculo(c, empresa, bruno).cria();
    const int usuario = int(testdata::usuario(c, empresa, ana, grupo).cria());
    const qint64 equipe = testdata::equipe(c, empresa).nome(u("Alfa")).cria();
    testdata::equipe(c, empresa).nome(u("Beta")).cria();
    testdata::membro(c, equipe, ana).cria();
    testdata::localTrabalho(c, empresa).titulo(u("Sede")).cria();
    testdata::localTrabalho(c, empresa).titulo(u("Filial Norte")).cria();
    testdata::localTrabalho(c, empresa).titulo(u("Depósito")).cria();
    const qint64 tipo = testdata::tipoOcorrencia(c, empresa).nome(u("Advertência")).cria();
    testdata::ocorrencia(c, ana, tipo).texto(u("Atraso")).cria();
    const qint64 exame = testdata::tipoExame(c, empresa).cria();
    testdata::tipoExame(c, empresa).cria();
    testdata::exame(c, exame, ana).cria();
    const qint64 item = testdata::itemEstoque(c, empresa).cria();
    testdata::itemEstoque(c, empresa).cria();
    testdata::movimentoEstoque(c, item, 'E', 5, QDate(2024, 1, 10)).cria();
    const qint64 treino = testdata::treinamento(c, empresa).cria();
    testdata::treinamento(c, empresa).cria();
    testdata::participante(c, treino, ana).cria();
    const qint64 periodo = testdata::periodoFerias(c, ana).cria();
    testdata::gozo(c, periodo).cria();
    testdata::feriado(c, empresa, QDate(2024, 4, 21)).cria();
    testdata::feriado(c, empresa, QDate(2024, 9, 7)).cria();
    return usuario;
}

namespace {

// An evaluation criterion of a function with a knowledge and a skill item,
// weighted, and an experience: its three item lists have rows to type into.
void semeiaCriterio(data::SqlConnection& c, int empresa) {
    const QVariantMap e{{u("e"), empresa}};
    const qint64 funcao = c.scalar(
                               u("SELECT AreaAtividadeID FROM AreaAtividade WHERE EmpresaID = :e ORDER BY AreaAtividadeID"),
                               e)
                              .toLongLong();
    const qint64 criterio = testdata::linha(c, u("CriterioAvaliacao"))
                                .com(u("EmpresaID"), empresa)
                                .com(u("Titulo"), u("Atendimento ao cliente"))
                                .com(u("AreaAtividadeID"), funcao)
                                .cria();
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
    const QVariantMap e{{u("e"), empresa}};
    testdata::linha(c, u("Banco")).com(u("Numero"), u("001")).com(u("Nome"), u("Banco do Brasil")).cria();
    testdata::linha(c, u("Categoria"))
        .com(u("EmpresaID"), empresa)
        .com(u("Titulo"), u("Segurança do trabalho"))
        .com(u("Tipo"), u("C"))
        .cria();
    const qint64 tipo =
        testdata::linha(c, u("BeneficioTipo")).com(u("EmpresaID"), empresa).com(u("Titulo"), u("Transporte")).cria();
    testdata::linha(c, u("Beneficio"))
        .com(u("BeneficioTipoID"), tipo)
        .com(u("Nome"), u("Vale-transporte"))
        .com(u("CustoEmpresa"), 220.0)
        .com(u("Desconto"), 6.0)
        .cria();
    const qint64 budget = testdata::linha(c, u("Budget"))
                              .com(u("EmpresaID"), empresa)
                              .com(u("Titulo"), u("Orçamento 2024"))
                              .com(u("DataInicio"), QDate(2024, 1, 1))
                              .com(u("DataTermino"), QDate(2024, 12, 31))
                              .cria();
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
    testdata::linha(c, u("Avaliacao"))
        .com(u("EmpresaID"), empresa)
        .com(u("Titulo"), u("Desempenho 2024"))
        .com(u("Tipo"), u("D"))
        .cria();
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
    const qint64 criterio =
        c.scalar(u("SELECT CriterioAvaliacaoID FROM CriterioAvaliacao WHERE EmpresaID = :e ORDER BY CriterioAvaliacaoID"), e)
            .toLongLong();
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

// A behavioural analysis of Ana: the command of her record that leaves its
// detailed summary open beside the record has one to show. A team-development
// package seen by every user, with Ana taking part and an indicator: the
// windows of team development open their details on it. A level of a career
// plan.
void semeiaJanelasDeixadasAbertas(data::SqlConnection& c, int empresa, qint64 ana) {
    const qint64 pacote = testdata::linha(c, u("GestaoEncontro"))
                              .com(u("EmpresaID"), empresa)
                              .com(u("Titulo"), u("Integração da equipe"))
                              .com(u("Objetivo"), u("Reduzir o retrabalho entre os turnos"))
                              .com(u("DataMeta"), QDate(2030, 6, 28))
                              .com(u("EncontroFinalizado"), false)
                              .cria();
    testdata::linha(c, u("GestaoEncontroColaborador"))
        .com(u("GestaoEncontroID"), pacote)
        .com(u("ColaboradorID"), ana)
        .com(u("EmpresaID"), empresa)
        .cria();
    // A level of the career plan of the first position: its grid has a row.
    const qint64 cargo =
        c.scalar(u("SELECT MIN(TituloID) FROM Titulo WHERE EmpresaID = :e"), QVariantMap{{u("e"), empresa}}).toLongLong();
    testdata::linha(c, u("TituloPlanoCarreira"))
        .com(u("TituloID"), cargo)
        .com(u("Titulo"), u("Analista júnior"))
        .com(u("Ordem"), 1)
        .com(u("SalarioInicio"), 3000.0)
        .com(u("SalarioFim"), 4000.0)
        .com(u("ReajusteMax"), 10.0)
        .com(u("Mes"), 6)
        .com(u("MesFim"), 24)
        .cria();
    testdata::linha(c, u("GestaoEncontroIndicador"))
        .com(u("GestaoEncontroID"), pacote)
        .com(u("Indicador"), u("Retrabalho abaixo de 5%"))
        .com(u("Feito"), false)
        .cria();
    testdata::linha(c, u("HistoricoAPR"))
        .com(u("EmpresaID"), empresa)
        .com(u("ColaboradorID"), ana)
        .com(u("A"), u("2"))
        .com(u("C"), u("-1"))
        .com(u("E"), u("1"))
        .com(u("R"), u("-2"))
        .com(u("RealizadoEm"), QDateTime(QDate(2024, 4, 8), QTime(10, 0)))
        .cria();
}

} // namespace

void semeiaEmUso(data::SqlConnection& c, int empresa) {
    const QVariantMap e{{u("e"), empresa}};
    const qint64 bruno = c.scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e AND Nome = 'Bruno Lima'"), e).toLongLong();
    const qint64 ana = c.scalar(u("SELECT ColaboradorID FROM Colaborador WHERE EmpresaID = :e AND Nome = 'Ana Souza'"), e).toLongLong();
    const QDate inicio(2024, 12, 20), fim(2025, 1, 3);
    const qint64 coletiva = testdata::linha(c, u("ColaboradorFeriasColetiva"))
                                .com(u("EmpresaID"), empresa)
                                .com(u("DataInicio"), inicio)
                                .com(u("DataFim"), fim)
                                .com(u("DataRetorno"), fim.addDays(1))
                                .com(u("Obs"), u("Recesso de fim de ano"))
                                .cria();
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
    const qint64 luva =
        testdata::itemEstoque(c, empresa).titulo(u("Luva de raspa")).epi(u("CA 1234"), 90).categoria(epis).cria();
    testdata::movimentoEstoque(c, luva, 'E', 20, QDate(2024, 2, 1)).cria();
    // An open class of each training (they have no validity), with a member.
    data::SqlQuery treinos(&c, u("SELECT TreinamentoID FROM Treinamento WHERE EmpresaID = :e ORDER BY TreinamentoID"));
    treinos.bind(u("e"), empresa);
    treinos.open();
    QList<qint64> ids;
    for (; !treinos.eof(); treinos.next()) ids << treinos.value(0).toLongLong();
    treinos.close();
    for (const qint64 treino : ids) {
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
    const qint64 davi = testdata::pessoa(c, empresa).nome(u("Davi Rocha")).cargo(cargo).cria();
    testdata::vinculo(c, empresa, davi).admissao(QDate(2020, 3, 2)).rescisao(QDate(2024, 6, 28)).ativo(false).cria();
    semeiaCriterio(c, empresa);
    semeiaListasDeDetalhe(c, empresa, ana);
    semeiaJanelasDeixadasAbertas(c, empresa, ana);
    // A training with a validity, taken by Bruno, whose course is due for renewal.
    const QString nr35 = u("NR-35 Trabalho em altura");
    const qint64 treino = testdata::treinamento(c, empresa).titulo(nr35).validade(365).cria();
    testdata::participante(c, treino, bruno).cria();
    testdata::cursoTreinamento(c, treino, bruno, nr35, QDate(2024, 2, 1)).cria();
}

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

void entraComTodosOsDireitos(int empresa, int usuario) {
    dm->EmpresaID = empresa;
    dm->UsuarioID = usuario;
    dm->NomeColaborador = u("Ana Souza");
    dm->Email = u("ana@varredura.com.br");
    dm->sessao.direitos = access::DireitosAcesso(direitosDoCatalogo(4));
}

std::vector<Alvo> alvosRegistrados() {
    const auto& r = ui::RegistroJanelas::instance();
    std::vector<Alvo> v;
    for (const ui::Comando& c : r.comandos())
        if (c.cria) v.push_back({c.nome, c.cria});
    for (const QString& nome : r.nomesJanelas())
        v.push_back({nome, [nome](QWidget* dono, Sessao& s) { return ui::RegistroJanelas::instance().criaJanela(nome, dono, s); }});
    return v;
}

QWidget* criaAlvo(const Alvo& a, Sessao& sessao, QString* motivo) {
    QWidget* w = nullptr;
    try {
        w = a.cria(nullptr, sessao);
    } catch (const data::Abort&) {
        *motivo = QString::fromUtf8("recusa a abertura (data::Abort)");
        return nullptr;
    } catch (const std::exception& e) {
        *motivo = QStringLiteral("erro ao abrir: %1").arg(QString::fromUtf8(e.what()));
        return nullptr;
    }
    if (!w) *motivo = QString::fromUtf8("o comando conduz a própria janela");
    return w;
}

} // namespace talvane::test
