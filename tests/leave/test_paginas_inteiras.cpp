// Every vacation, licence, time-sheet and stock report laid out with long
// values (names of 60 characters, titles and notes at their column's length,
// the largest figures, dates, accents) prints each text whole: nothing cut
// by its box, run off the paper or printed over another text or a rule.

#include "core/report/rowsource.h"
#include "leave/ferias/feriasequipe.h"
#include "leave/ponto/folhaPontoMensal.h"
#include "leave/ferias/listasferias.h"
#include "leave/cnh/relatoriocnh.h"
#include "leave/estoque/relatoriosestoque.h"
#include "leave/ferias/relatoriosferias.h"
#include "leave/ferias/udmFerias.h"
#include "paginasinteiras.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::leave;
using report::MemoryRowSource;
using talvane::test::dataLonga;
using talvane::test::kValorMaximo;
using talvane::test::nome60;
using talvane::test::RelatorioLongo;
using talvane::test::textoLongo;

namespace {

const QString kObs = textoLongo(QStringLiteral("Férias antecipadas a pedido do colaborador para acompanhar a família em viagem."), 2000);
const QString kItem = textoLongo(QStringLiteral("Luva de Segurança Nitrílica Antiderrapante Cano Longo Tamanho Extra Grande"), 150);
const QString kCargo = textoLongo(QStringLiteral("Coordenador de Manutenção Eletromecânica Industrial"), 300);
const QString kFuncao = textoLongo(QStringLiteral("Técnico de Manutenção Eletromecânica de Equipamentos Industriais"), 150);
const QString kEmpresa = textoLongo(QStringLiteral("Indústria e Comércio de Máquinas Agrícolas São João"), 100);
const QString kEquipe = textoLongo(QStringLiteral("Equipe de Manutenção Elétrica e Automação Industrial"), 100);

MemoryRowSource planejada(ListaPlanejada lista) {
    MemoryRowSource l;
    if (lista == ListaPlanejada::EmFerias) {
        l.setFields({QStringLiteral("ColaboradorID"), QStringLiteral("Nome"), QStringLiteral("DataSaida"),
                     QStringLiteral("RetornoPrevisto"), QStringLiteral("DataPrevista")});
        for (int i = 0; i < 3; ++i) l.addRow({i + 1, nome60(), dataLonga(), dataLonga(), dataLonga()});
    } else {
        l.setFields({QStringLiteral("ColaboradorID"), QStringLiteral("Nome"), QStringLiteral("DataPrevista"),
                     lista == ListaPlanejada::Vencidas ? QStringLiteral("DiasAtraso") : QStringLiteral("FaltamDias")});
        for (int i = 0; i < 3; ++i) l.addRow({i + 1, nome60(), dataLonga(), 99999});
    }
    return l;
}

MemoryRowSource feriasAtual() {
    MemoryRowSource l(QStringList{QStringLiteral("Nome"), QStringLiteral("DataSistema"), QStringLiteral("Obs"),
                                  QStringLiteral("DataPrevista"), QStringLiteral("DataSaida"), QStringLiteral("DataRetorno"),
                                  QStringLiteral("calcDias"), QStringLiteral("calcMemo"), QStringLiteral("calcDataRetorno")});
    for (int i = 0; i < 3; ++i)
        l.addRow({nome60(), dataLonga(), kObs, dataLonga(), dataLonga(), dataLonga(), QStringLiteral("99999 Dia(s)"), 1,
                  QStringLiteral("28/11/2026")});
    return l;
}

MemoryRowSource cnhColaborador() {
    MemoryRowSource l(QStringList{QStringLiteral("Nome"), QStringLiteral("CNHNumero"), QStringLiteral("CNHCategoria"),
                                  QStringLiteral("CNHValidade"), QStringLiteral("CNHEmissao"), QStringLiteral("calcDiasParaVencer")});
    for (int i = 0; i < 3; ++i)
        l.addRow({nome60(), QStringLiteral("9999999999999999999999999"), QStringLiteral("ACC, A, B, C, D, E"), dataLonga(),
                  dataLonga(), 99999});
    return l;
}

MemoryRowSource cnhEquipe() {
    MemoryRowSource l(QStringList{QStringLiteral("Nome"), QStringLiteral("CNHValidade"), QStringLiteral("CNHCategoria"),
                                  QStringLiteral("calcStatus"), QStringLiteral("calcControleStatus")});
    for (int i = 0; i < 2; ++i)
        l.addRow({nome60(), dataLonga(), QStringLiteral("ACC, A, B, C, D, E"), QStringLiteral("Vencida há 99999 dia(s)"), 1});
    return l;
}

MemoryRowSource vencimento() {
    MemoryRowSource l(QStringList{QStringLiteral("Nome"), QStringLiteral("ColaboradorFeriasID"), QStringLiteral("ColaboradorID"),
                                  QStringLiteral("PeriodoAquisitivoInicio"), QStringLiteral("PeriodoAquisitivoFim"),
                                  QStringLiteral("DataSistema"), QStringLiteral("DataPrevista"), QStringLiteral("calcDataLimite"),
                                  QStringLiteral("calcPeriodoAquisitivo"), QStringLiteral("calcFeriasInt"),
                                  QStringLiteral("calcSaldoFerias"), QStringLiteral("calcTotalDiasGozadosInt"),
                                  QStringLiteral("calcTotalDiasGozados"), QStringLiteral("calcEstaVencida")});
    const QDate inicio(2025, 11, 28), fim(2026, 11, 27);
    for (int i = 0; i < 3; ++i)
        l.addRow({nome60(), i, i, inicio, fim, dataLonga(), dataLonga(), TdmFerias::retornaDataLimite(fim),
                  TdmFerias::formataPeriodoAquisitivo(inicio, fim), 30, QStringLiteral("30 Dia(s)"), 30,
                  QStringLiteral("30 Dia(s)"), true});
    return l;
}

void programacao(DadosProgramacao& d) {
    d.gozos.setFields({QStringLiteral("EmpresaIDFilial"), QStringLiteral("ColaboradorID"), QStringLiteral("EmpresaID"),
                       QStringLiteral("Nome"), QStringLiteral("PeriodoGozoInicio"), QStringLiteral("PeriodoGozoFim"),
                       QStringLiteral("DiasConceder"), QStringLiteral("EquipeID"), QStringLiteral("MesInicio"),
                       QStringLiteral("AnoInicio"), QStringLiteral("calcMesExtenso"), QStringLiteral("GrupoChave"),
                       QStringLiteral("GrupoTitulo"), QStringLiteral("GrupoQtd")});
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < 2; ++i)
            d.gozos.addRow({1, i, 1, nome60(), dataLonga(), dataLonga(), 30, g, 11, 2026, QStringLiteral("Novembro"),
                            QString::number(g), kEquipe, 99999});
    d.totalGozos = 99999;
    d.totalListados = 99998; // the longest total: the rows told apart from the bookings
}

DadosFeriasEquipe feriasEquipe() {
    DadosFeriasEquipe d;
    d.equipes = {{1, kEquipe}};
    for (int i = 1; i <= 3; ++i) {
        d.membros.push_back({1, i, nome60(), i == 1, dataLonga()});
        PlanoFerias p;
        p.ColaboradorID = i;
        p.DataSistema = p.DataPrevista = p.DataSaida = p.DataPrevistaSegunda = dataLonga();
        p.RetornoPrevistoPrimeira = p.RetornoPrevistoSegunda = p.DataRetorno = p.DataRetornoSegunda = dataLonga();
        p.DiasPrimeiraFerias = p.DiasSegundaFerias = 15;
        p.EmendaFeriados = 99;
        p.DiasAbonoPecuniario = 10;
        p.ValorAbono = p.ValorParcial1 = p.ValorParcial2 = kValorMaximo;
        d.planos.push_back(p);
    }
    return d;
}

DadosFolhaPonto folhaPonto() {
    DadosFolhaPonto d;
    d.RazaoSocial = d.razaoSocial = kEmpresa;
    d.cnpj = formataCNPJ(QStringLiteral("12345678000190"));
    d.endereco = textoLongo(QStringLiteral("Avenida Presidente Juscelino Kubitschek de Oliveira, 99999, Jardim das Acácias"), 200);
    SemanaHorarios semana;
    for (int i = 0; i < 7; ++i) semana[size_t(i)] = {true, QStringLiteral("08:00"), QStringLiteral("17:48"), i % 2 ? 0 : 2};
    d.horarioTrabalho = textoHorarioTrabalho(semana);
    d.sabado = textoSabado(semana[5]);
    d.descanso = textoDescanso({true, true, true, true, true, true, true});
    d.mes = 11;
    d.ano = 2026;
    d.anoTexto = QStringLiteral("2026");
    return d;
}

QList<VencimentoEPI> vencimentosEPI() {
    QList<VencimentoEPI> l;
    for (int i = 0; i < 3; ++i)
        l << VencimentoEPI{i + 1, nome60(), 7, kItem, textoLongo(QStringLiteral("CA 99999 - Certificado de Aprovação"), 50), 9999,
                           dataLonga(), 1, 999999999, -99999, dataLonga(), QStringLiteral("Vencido")};
    return l;
}

QList<ColaboradorDeclaracao> declarantes() {
    return {ColaboradorDeclaracao{1, nome60(), kCargo, dataLonga(), QStringLiteral("9999999999999999999999999"),
                                  QStringLiteral("9999999999999999999999999"), QStringLiteral("SP"),
                                  QStringLiteral("999.999.999-99"), QStringLiteral("99.999.999-9 SSP/SP")}};
}

QList<ItemRelatorio> itensEstoque() {
    QList<ItemRelatorio> l;
    for (int i = 0; i < 3; ++i)
        l << ItemRelatorio{i + 1, textoLongo(QStringLiteral("PAT-0000000000000000000099 - "), 28) + kItem, true, 999999,
                           999999999, 999999999, -999999999, dataLonga(), QStringLiteral("Unidade(s)"), 1};
    return l;
}

QHash<int, QList<MovimentoEstoque>> movimentos() {
    QHash<int, QList<MovimentoEstoque>> m;
    for (int i = 1; i <= 3; ++i)
        for (int k = 0; k < 2; ++k)
            m[i] << MovimentoEstoque{k, i, dataLonga(), QDateTime(dataLonga(), QTime(23, 59)), k == 1, 999999999,
                                     nome60(), nome60(QStringLiteral("José")), kValorMaximo, kObs};
    return m;
}

} // namespace

TEST(PaginasInteiras, RelatoriosDeFeriasPontoEEstoqueImprimemCadaTextoInteiro) {
    QImage logo(800, 200, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    const EmpresaRelatorio empresa{kEmpresa, kEmpresa, QStringLiteral("12.345.678/0001-90"), QStringLiteral("Mato Grosso do Sul")};
    const QList<ColaboradorEPI> comEPI{{1, nome60(), kCargo, dataLonga()}};
    const QList<EntregaEPI> entregas{{1, 7, kItem, textoLongo(QStringLiteral("CA 99999 - Certificado de Aprovação"), 50), 999999,
                                      dataLonga(), nome60(QStringLiteral("José"))}};
    const QList<ItemDeclaracao> uniformes{{7, kItem, QStringLiteral("Unidade(s)"), 999999}};

    std::vector<RelatorioLongo> relatorios;
    for (ListaPlanejada lista : {ListaPlanejada::Vencidas, ListaPlanejada::EsteMes, ListaPlanejada::OutrasAVencer,
                                 ListaPlanejada::EmFerias})
        relatorios.push_back({"lista planejada", [=] {
                                  MemoryRowSource l = planejada(lista);
                                  return relatorioListaPlanejada(l, lista, logo);
                              },
                              {nome60()}});
    relatorios.push_back({"em férias", [&] {
                              MemoryRowSource l = feriasAtual();
                              return relatorioFeriasAtual(l, logo, 99999);
                          },
                          {nome60(), kObs}});
    for (OpcaoCNH o : {OpcaoCNH::Vencidas, OpcaoCNH::VencidasMesAno, OpcaoCNH::AVencer})
        relatorios.push_back({"CNH por colaborador", [=] {
                                  MemoryRowSource l = cnhColaborador();
                                  return relatorioCNHColaborador(l, logo, o, 12, 2026);
                              },
                              {nome60()}});
    relatorios.push_back({"CNH por equipe", [&] {
                              MemoryRowSource m = cnhEquipe(), l = cnhEquipe();
                              return relatorioCNHEquipe(m, l, logo, kEquipe,
                                                        tituloCNHEquipe(false, dataLonga(), dataLonga(), dataLonga()), 99999);
                          },
                          {nome60(), kEquipe}});
    relatorios.push_back({"vencimento de férias", [&] {
                              MemoryRowSource l = vencimento();
                              return relatorioVencimento(l, logo, tituloVencimento(1));
                          },
                          {nome60()}});
    for (Agrupamento a : {Agrupamento::Listagem, Agrupamento::Equipe, Agrupamento::Empresa, Agrupamento::Mes})
        relatorios.push_back({"programação de férias", [=] {
                                  DadosProgramacao d;
                                  programacao(d);
                                  return relatorioProgramacao(d, a, logo, textoPeriodoProgramacao(dataLonga(), dataLonga()),
                                                              textoEquipesProgramacao(false, {kEquipe, kEquipe, kEquipe}));
                              },
                              {nome60()}});
    relatorios.push_back({"férias da equipe", [&] {
                              report::Document doc;
                              QString msg;
                              relatorioFeriasEquipe(feriasEquipe(), 0, QDate(2026, 11, 1), QDate(2026, 12, 31), logo, doc, &msg);
                              return doc;
                          },
                          {nome60(), kEquipe}});
    relatorios.push_back({"folha de ponto mensal", [&] {
                              return relatorioFolhaPontoMensal(folhaPonto(), {{1, nome60(), QStringLiteral("9999999 série 99999-SP"),
                                                                               dataLonga(), kFuncao}});
                          },
                          {nome60(), kFuncao, kEmpresa}});
    relatorios.push_back({"entrega de EPI", [&] {
                              return relatorioEntregaEPI(kEmpresa, comEPI, entregas, {{1, 7}}, logo, QStringLiteral("28/11/2026"));
                          },
                          {nome60(), kItem}});
    for (int tipo : {0, 1}) {
        relatorios.push_back({"vencimento de EPI por item", [=] {
                                  return relatorioVencimentoEPIItem(vencimentosEPI(), logo,
                                                                    textoGeradoEm(QDateTime(dataLonga(), QTime(23, 59))), tipo);
                              },
                              {nome60(), kItem}});
        for (int ordem : {0, 1, 2})
            relatorios.push_back({"vencimento de EPI em lista", [=] {
                                      return relatorioVencimentoEPILista(vencimentosEPI(), logo,
                                                                         textoGeradoEm(QDateTime(dataLonga(), QTime(23, 59))), tipo,
                                                                         ordem);
                                  },
                                  {nome60(), kItem}});
    }
    relatorios.push_back({"comprovante de EPI", [&] { return relatorioComprovanteEPI(empresa, declarantes(), logo); },
                          {nome60(), kEmpresa}});
    relatorios.push_back({"declaração de uniforme", [&] { return relatorioDeclaracaoUniforme(empresa, declarantes(), uniformes, logo); },
                          {nome60(), kItem, kEmpresa}});
    for (bool detalhes : {false, true})
        relatorios.push_back({"movimentação de estoque",
                              [=] { return relatorioMovimentacao(itensEstoque(), movimentos(), detalhes, logo); }, {kItem}});
    relatorios.push_back({"abaixo do mínimo", [&] {
                              return relatorioAbaixoMinimo(itensEstoque(), QStringLiteral("Total de itens: 99999"), logo);
                          },
                          {kItem}});

    talvane::test::confereRelatorios(relatorios);
}
