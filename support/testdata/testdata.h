#pragma once
// Rows for tests and benchmarks, written on a given connection (SQLite or
// PostgreSQL) with every value bound:
//
//   const qint64 e = testdata::empresa(c).nome("Acme").cria();
//   const qint64 p = testdata::pessoa(c, e).nome("Ana").nascimento(QDate(1990, 5, 17)).cria();
//   testdata::vinculo(c, e, p).admissao(QDate(2020, 3, 2)).salario(3500).cria();
//
// Each builder starts with the columns a valid row needs (with plain
// defaults) and writes only those and the ones set; cria() returns the new
// key. com() sets any other column. For many rows, Lote writes rows of one
// table through prepared multi-row statements (call it inside a
// transaction):
//
//   testdata::Lote lote(c);
//   for (...) lote.add(testdata::pessoa(c, e).nome(n));
//   lote.fecha();

#include "core/data/connection.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

namespace talvane::testdata {

// Settings for `database` on the PostgreSQL server a libpq connection string
// ("host=... port=... user=... password=...") names, as the test and
// benchmark environments give it.
data::ConnectionSettings servidorPostgres(const QString& conexao, const QString& database);

// A date, or a typed null for an invalid one.
inline QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// ---- One row ---------------------------------------------------------------------

// The table, columns and values of a row about to be written, in the order set.
class Linha {
public:
    Linha(data::SqlConnection& c, QString tabela) : c_(&c), tabela_(std::move(tabela)) {
        colunas_.reserve(8);
        valores_.reserve(8);
    }

    const QString& tabela() const { return tabela_; }
    const QStringList& colunas() const { return colunas_; }
    const QVariantList& valores() const { return valores_; }

    // INSERT of the row, every value bound; returns the generated key (0 for a
    // table without one). Throws data::DatabaseError.
    qint64 cria() const;

protected:
    void poe(const QString& coluna, const QVariant& valor);

private:
    data::SqlConnection* c_;
    QString tabela_;
    QStringList colunas_;
    QVariantList valores_;
};

// Base of the typed builders: setters return the builder itself.
template <class Self>
class LinhaDe : public Linha {
public:
    using Linha::Linha;
    // Any column, for what the typed setters do not cover.
    Self& com(const QString& coluna, const QVariant& valor) { poe(coluna, valor); return self(); }

protected:
    Self& self() { return static_cast<Self&>(*this); }
};

// A row of any table, all columns set with com().
class LinhaLivre : public LinhaDe<LinhaLivre> {
public:
    using LinhaDe::LinhaDe;
};
inline LinhaLivre linha(data::SqlConnection& c, const QString& tabela) { return LinhaLivre(c, tabela); }

// ---- Companies -------------------------------------------------------------------

// Empresa: "Empresa Teste", "Empresa Teste Ltda". The trade name also gives
// the legal name ("<name> Ltda") unless that is set.
class Empresa : public LinhaDe<Empresa> {
public:
    explicit Empresa(data::SqlConnection& c);
    Empresa& nome(const QString& fantasia);
    Empresa& razaoSocial(const QString& razao) { razaoDada_ = true; return com(QStringLiteral("RazaoSocial"), razao); }
    Empresa& matriz(const QVariant& empresaMatriz) { return com(QStringLiteral("EmpresaMatrizID"), empresaMatriz); }
    Empresa& cnpj(const QString& v) { return com(QStringLiteral("CNPJ"), v); }
    Empresa& primeiroAcesso(bool v) { return com(QStringLiteral("PrimeiroAcesso"), v); }
    Empresa& mercado(const QVariant& v) { return com(QStringLiteral("Mercado"), v); }
    Empresa& mercadoTipo(const QVariant& v) { return com(QStringLiteral("MercadoTipo"), v); }
    Empresa& afiliado(bool v) { return com(QStringLiteral("AfiliadoOrtival"), v); }

private:
    bool razaoDada_ = false;
};
inline Empresa empresa(data::SqlConnection& c) { return Empresa(c); }

// LocalTrabalho of a company.
class LocalTrabalho : public LinhaDe<LocalTrabalho> {
public:
    LocalTrabalho(data::SqlConnection& c, const QVariant& empresa);
    LocalTrabalho& titulo(const QString& v) { return com(QStringLiteral("Titulo"), v); }
};
inline LocalTrabalho localTrabalho(data::SqlConnection& c, const QVariant& empresa) { return LocalTrabalho(c, empresa); }

// Feriado of a company on a date ("Feriado").
class Feriado : public LinhaDe<Feriado> {
public:
    Feriado(data::SqlConnection& c, const QVariant& empresa, const QDate& data);
    Feriado& nome(const QString& v) { return com(QStringLiteral("Feriado"), v); }
    Feriado& ano(int v) { return com(QStringLiteral("Ano"), v); }
    Feriado& tipo(const QString& v) { return com(QStringLiteral("Tipo"), v); }
};
inline Feriado feriado(data::SqlConnection& c, const QVariant& empresa, const QDate& data) { return Feriado(c, empresa, data); }

// ---- Positions -------------------------------------------------------------------

// Familia of positions ("Geral").
class Familia : public LinhaDe<Familia> {
public:
    Familia(data::SqlConnection& c, const QVariant& empresa);
    Familia& nome(const QString& v) { return com(QStringLiteral("Familia"), v); }
    Familia& codigo(const QString& v) { return com(QStringLiteral("Codigo"), v); }
    Familia& exibir(bool v) { return com(QStringLiteral("flag_Exibir"), v); }
};
inline Familia familia(data::SqlConnection& c, const QVariant& empresa) { return Familia(c, empresa); }

// Titulo, a position of a family ("Analista").
class Cargo : public LinhaDe<Cargo> {
public:
    Cargo(data::SqlConnection& c, const QVariant& empresa, const QVariant& familia);
    Cargo& nome(const QString& v) { return com(QStringLiteral("Titulo"), v); }
    Cargo& codigo(const QString& v) { return com(QStringLiteral("Codigo"), v); }
};
inline Cargo cargo(data::SqlConnection& c, const QVariant& empresa, const QVariant& familia) { return Cargo(c, empresa, familia); }

// AreaAtividade, a function of a family ("Geral").
class Funcao : public LinhaDe<Funcao> {
public:
    Funcao(data::SqlConnection& c, const QVariant& empresa, const QVariant& familia);
    Funcao& nome(const QString& v) { return com(QStringLiteral("Area"), v); }
};
inline Funcao funcao(data::SqlConnection& c, const QVariant& empresa, const QVariant& familia) { return Funcao(c, empresa, familia); }

// ---- People ----------------------------------------------------------------------

// Colaborador of a company ("Pessoa"); with no employment row, a candidate.
class Pessoa : public LinhaDe<Pessoa> {
public:
    Pessoa(data::SqlConnection& c, const QVariant& empresa);
    Pessoa& chave(qint64 colaboradorID) { return com(QStringLiteral("ColaboradorID"), colaboradorID); }
    Pessoa& nome(const QString& v) { return com(QStringLiteral("Nome"), v); }
    Pessoa& apelido(const QVariant& v) { return com(QStringLiteral("Apelido"), v); }
    Pessoa& filial(const QVariant& empresaFilial) { return com(QStringLiteral("EmpresaIDFilial"), empresaFilial); }
    Pessoa& cargo(const QVariant& titulo) { return com(QStringLiteral("TituloID"), titulo); }
    Pessoa& nascimento(const QDate& d) { return com(QStringLiteral("DataNascimento"), dataOuNulo(d)); }
    Pessoa& rejeitado(bool v) { return com(QStringLiteral("Rejeitado"), v); }
    Pessoa& email(const QString& v) { return com(QStringLiteral("Email"), v); }
    Pessoa& telefone(const QString& v) { return com(QStringLiteral("Telefone"), v); }
    Pessoa& celular(const QString& v) { return com(QStringLiteral("Celular"), v); }
    Pessoa& sexo(const QString& v) { return com(QStringLiteral("Sexo"), v); }
    Pessoa& estadoCivil(const QString& v) { return com(QStringLiteral("EstadoCivil"), v); }
    Pessoa& tipo(const QString& v) { return com(QStringLiteral("Tipo"), v); }
};
inline Pessoa pessoa(data::SqlConnection& c, const QVariant& empresa) { return Pessoa(c, empresa); }

// ColaboradorDocumento of a person.
class Documento : public LinhaDe<Documento> {
public:
    Documento(data::SqlConnection& c, const QVariant& pessoa);
    Documento& cpf(const QString& v) { return com(QStringLiteral("CPF"), v); }
    Documento& rg(const QString& v) { return com(QStringLiteral("RGNumero"), v); }
    Documento& ctps(const QString& v) { return com(QStringLiteral("CTPSNumero"), v); }
};
inline Documento documento(data::SqlConnection& c, const QVariant& pessoa) { return Documento(c, pessoa); }

// ColaboradorDependente of a person ("Dependente").
class Dependente : public LinhaDe<Dependente> {
public:
    Dependente(data::SqlConnection& c, const QVariant& pessoa);
    Dependente& nome(const QString& v) { return com(QStringLiteral("Nome"), v); }
    Dependente& parentesco(const QString& v) { return com(QStringLiteral("Parentesco"), v); }
    Dependente& nascimento(const QDate& d) { return com(QStringLiteral("DataNascimento"), dataOuNulo(d)); }
};
inline Dependente dependente(data::SqlConnection& c, const QVariant& pessoa) { return Dependente(c, pessoa); }

// ColaboradorAdmissaoRescisao, an employment row: salary 1000, type 'M',
// admitted on 2 January 2020, open. The vacation-count start follows the
// admission unless set.
class Vinculo : public LinhaDe<Vinculo> {
public:
    Vinculo(data::SqlConnection& c, const QVariant& empresa, const QVariant& pessoa);
    Vinculo& salario(double v) { return com(QStringLiteral("Salario"), v); }
    Vinculo& tipo(const QString& v) { return com(QStringLiteral("Tipo"), v); }
    Vinculo& admissao(const QDate& d);
    Vinculo& inicioFerias(const QDate& d) { inicioDado_ = true; return com(QStringLiteral("DataInicioFerias"), dataOuNulo(d)); }
    Vinculo& rescisao(const QDate& d) { return com(QStringLiteral("DataRescisao"), dataOuNulo(d)); }
    Vinculo& ativo(bool v) { return com(QStringLiteral("Ativo"), v); }

private:
    bool inicioDado_ = false;
};
inline Vinculo vinculo(data::SqlConnection& c, const QVariant& empresa, const QVariant& pessoa) { return Vinculo(c, empresa, pessoa); }

// ColaboradorOcorrenciaTipo of a company ("Outras").
class TipoOcorrencia : public LinhaDe<TipoOcorrencia> {
public:
    TipoOcorrencia(data::SqlConnection& c, const QVariant& empresa);
    TipoOcorrencia& nome(const QString& v) { return com(QStringLiteral("Tipo"), v); }
    TipoOcorrencia& padrao(bool v) { return com(QStringLiteral("Padrao"), v); }
};
inline TipoOcorrencia tipoOcorrencia(data::SqlConnection& c, const QVariant& empresa) { return TipoOcorrencia(c, empresa); }

// ColaboradorOcorrencia of a person ("Nota").
class Ocorrencia : public LinhaDe<Ocorrencia> {
public:
    Ocorrencia(data::SqlConnection& c, const QVariant& pessoa, const QVariant& tipo);
    Ocorrencia& texto(const QString& v) { return com(QStringLiteral("Ocorrencia"), v); }
    Ocorrencia& cadastro(const QVariant& quando) { return com(QStringLiteral("DataCadastro"), quando); }
    Ocorrencia& data(const QVariant& d) { return com(QStringLiteral("DataOcorrencia"), d); }
    Ocorrencia& validado(bool v) { return com(QStringLiteral("Validado"), v); }
};
inline Ocorrencia ocorrencia(data::SqlConnection& c, const QVariant& pessoa, const QVariant& tipo) { return Ocorrencia(c, pessoa, tipo); }

// HistoricoAPR, a behavioural analysis of a person.
class Analise : public LinhaDe<Analise> {
public:
    Analise(data::SqlConnection& c, const QVariant& empresa, const QVariant& pessoa);
    Analise& fatores(const QString& a, const QString& c, const QString& e, const QString& r);
    Analise& realizadaEm(const QDateTime& v) { return com(QStringLiteral("RealizadoEm"), v); }
};
inline Analise analise(data::SqlConnection& c, const QVariant& empresa, const QVariant& pessoa) { return Analise(c, empresa, pessoa); }

// AreaAtividadePerfilIdeal: the ideal profile of a function, released for
// review (PermitirValidar) and not reviewed yet.
class PerfilIdealFuncao : public LinhaDe<PerfilIdealFuncao> {
public:
    PerfilIdealFuncao(data::SqlConnection& c, const QVariant& empresa, const QVariant& familia, const QVariant& funcao);
    // The class words of each factor's positive and negative side, A, C, E, R.
    PerfilIdealFuncao& classes(const QStringList& posNeg8);
    PerfilIdealFuncao& liberado(bool v) { return com(QStringLiteral("PermitirValidar"), v); }
    // Reviewed: approved or rejected.
    PerfilIdealFuncao& revisado(bool aprovado) {
        return com(QStringLiteral("ValidadoCliente"), true).com(QStringLiteral("AprovadoCliente"), aprovado);
    }
};
inline PerfilIdealFuncao perfilIdeal(data::SqlConnection& c, const QVariant& empresa, const QVariant& familia,
                                     const QVariant& funcao) {
    return PerfilIdealFuncao(c, empresa, familia, funcao);
}

// PerfilIdealCargo: a numbered option of an ideal profile with its four ideal values.
class OpcaoPerfil : public LinhaDe<OpcaoPerfil> {
public:
    OpcaoPerfil(data::SqlConnection& c, const QVariant& perfil, int opcao);
    OpcaoPerfil& fatores(int a, int c, int e, int r);
};
inline OpcaoPerfil opcaoPerfil(data::SqlConnection& c, const QVariant& perfil, int opcao) { return OpcaoPerfil(c, perfil, opcao); }

// ---- Teams -----------------------------------------------------------------------

// Equipe of a company ("Equipe").
class Equipe : public LinhaDe<Equipe> {
public:
    Equipe(data::SqlConnection& c, const QVariant& empresa);
    Equipe& nome(const QString& v) { return com(QStringLiteral("Nome"), v); }
    Equipe& lider(const QVariant& pessoa) { return com(QStringLiteral("ColaboradorID"), pessoa); }
};
inline Equipe equipe(data::SqlConnection& c, const QVariant& empresa) { return Equipe(c, empresa); }

// EquipeMembro: a person in a team.
inline LinhaLivre membro(data::SqlConnection& c, const QVariant& equipe, const QVariant& pessoa) {
    return linha(c, QStringLiteral("EquipeMembro")).com(QStringLiteral("EquipeID"), equipe).com(QStringLiteral("ColaboradorID"), pessoa);
}

// ---- Users and access ------------------------------------------------------------

// GrupoAcesso of a company ("Geral").
class GrupoAcesso : public LinhaDe<GrupoAcesso> {
public:
    GrupoAcesso(data::SqlConnection& c, const QVariant& empresa);
    GrupoAcesso& nome(const QString& v) { return com(QStringLiteral("Grupo"), v); }
};
inline GrupoAcesso grupoAcesso(data::SqlConnection& c, const QVariant& empresa) { return GrupoAcesso(c, empresa); }

// Item of the access catalogue with a fixed key.
class ItemAcesso : public LinhaDe<ItemAcesso> {
public:
    ItemAcesso(data::SqlConnection& c, int itemID, const QString& nome);
    ItemAcesso& formularioPai(const QVariant& v) { return com(QStringLiteral("FormularioPai"), v); }
    ItemAcesso& nomeFormPai(const QVariant& v) { return com(QStringLiteral("NomeFormPai"), v); }
    ItemAcesso& recurso(const QVariant& v) { return com(QStringLiteral("Recurso"), v); }
    ItemAcesso& descricao(const QVariant& v) { return com(QStringLiteral("Descricao"), v); }
    ItemAcesso& logico(bool v) { return com(QStringLiteral("CampoLogico"), v); }
    ItemAcesso& tipo(const QVariant& v) { return com(QStringLiteral("Tipo"), v); }
    ItemAcesso& tipoSys(const QVariant& v) { return com(QStringLiteral("TipoSys"), v); }
};
inline ItemAcesso itemAcesso(data::SqlConnection& c, int itemID, const QString& nome) { return ItemAcesso(c, itemID, nome); }

// GrupoAcessoItem: the level a group has on an item.
inline LinhaLivre nivelAcesso(data::SqlConnection& c, const QVariant& grupo, int itemID, int nivel) {
    return linha(c, QStringLiteral("GrupoAcessoItem"))
        .com(QStringLiteral("GrupoAcessoID"), grupo)
        .com(QStringLiteral("ItemID"), itemID)
        .com(QStringLiteral("NivelAcesso"), nivel);
}

// Usuario of a company, a person's account in a group: "Pessoa",
// "pessoa@exemplo.com.br", password (hash) "x".
class Usuario : public LinhaDe<Usuario> {
public:
    Usuario(data::SqlConnection& c, const QVariant& empresa, const QVariant& pessoa, const QVariant& grupo);
    Usuario& nome(const QString& v) { return com(QStringLiteral("Nome"), v); }
    Usuario& email(const QString& v) { return com(QStringLiteral("Email"), v); }
    Usuario& senha(const QString& hash) { return com(QStringLiteral("Senha"), hash); }
    Usuario& criadoEm(const QDate& d) { return com(QStringLiteral("CriadoEm"), d); }
    Usuario& ativo(bool v) { return com(QStringLiteral("Ativo"), v); }
    Usuario& diretor(bool v) { return com(QStringLiteral("Diretor"), v); }
};
inline Usuario usuario(data::SqlConnection& c, const QVariant& empresa, const QVariant& pessoa, const QVariant& grupo) {
    return Usuario(c, empresa, pessoa, grupo);
}

// ---- Vacations -------------------------------------------------------------------

// ColaboradorFerias, an acquisition period of a person: a year from its start,
// falling due (DataSistema) the day after its end. Set the start or the due date.
class PeriodoFerias : public LinhaDe<PeriodoFerias> {
public:
    PeriodoFerias(data::SqlConnection& c, const QVariant& pessoa);
    PeriodoFerias& inicio(const QDate& d) { return periodo(d, d.addMonths(12)); }
    PeriodoFerias& vencimento(const QDate& d) { return periodo(d.addMonths(-12), d); }
    PeriodoFerias& prevista(const QDate& d) { return com(QStringLiteral("DataPrevista"), dataOuNulo(d)); }
    PeriodoFerias& coletiva(const QVariant& v) { return com(QStringLiteral("ColaboradorFeriasColetivaID"), v); }

private:
    PeriodoFerias& periodo(const QDate& inicio, const QDate& vence);
};
inline PeriodoFerias periodoFerias(data::SqlConnection& c, const QVariant& pessoa) { return PeriodoFerias(c, pessoa); }

// ColaboradorFeriasGozo, a booking on a period: 30 days granted, none sold or
// deducted, issued and paid today.
class Gozo : public LinhaDe<Gozo> {
public:
    Gozo(data::SqlConnection& c, const QVariant& periodo);
    Gozo& dias(int v) { return com(QStringLiteral("DiasConceder"), v); }
    Gozo& diasAbono(int v) { return com(QStringLiteral("DiasAbonoPecuniario"), v); }
    Gozo& descontar(int v) { return com(QStringLiteral("DiasDescontar"), v); }
    Gozo& inicio(const QDate& d) { return com(QStringLiteral("PeriodoGozoInicio"), dataOuNulo(d)); }
    Gozo& fim(const QDate& d) { return com(QStringLiteral("PeriodoGozoFim"), dataOuNulo(d)); }
    Gozo& retorno(const QDate& d) { return com(QStringLiteral("DataRetorno"), dataOuNulo(d)); }
    Gozo& emissao(const QDate& d) { return com(QStringLiteral("DataEmissao"), d); }
    Gozo& pagamento(const QDate& d) { return com(QStringLiteral("DataPagamento"), d); }
    Gozo& valor(const QVariant& v) { return com(QStringLiteral("ValorPagamento"), v); }
    Gozo& coletiva(const QVariant& v) { return com(QStringLiteral("ColaboradorFeriasColetivaID"), v); }
};
inline Gozo gozo(data::SqlConnection& c, const QVariant& periodo) { return Gozo(c, periodo); }

// ---- Occupational health ---------------------------------------------------------

// MedicinaOcupacional, an exam type of a company ("Exame Periódico").
class TipoExame : public LinhaDe<TipoExame> {
public:
    TipoExame(data::SqlConnection& c, const QVariant& empresa);
    TipoExame& titulo(const QString& v) { return com(QStringLiteral("Titulo"), v); }
    TipoExame& validade(int dias) { return com(QStringLiteral("DiasValidade"), dias); }
    TipoExame& mudaCargo(bool v) { return com(QStringLiteral("MudaCargo"), v); }
};
inline TipoExame tipoExame(data::SqlConnection& c, const QVariant& empresa) { return TipoExame(c, empresa); }

// Clinicas, a clinic of a company: its trade name is its legal name too.
class Clinica : public LinhaDe<Clinica> {
public:
    Clinica(data::SqlConnection& c, const QVariant& empresa);
    Clinica& nome(const QString& v) { return com(QStringLiteral("NomeFantasia"), v).com(QStringLiteral("RazaoSocial"), v); }
};
inline Clinica clinica(data::SqlConnection& c, const QVariant& empresa) { return Clinica(c, empresa); }

// MedicinaOcupacionalExam, an exam of a person (scheduled until performed).
class Exame : public LinhaDe<Exame> {
public:
    Exame(data::SqlConnection& c, const QVariant& tipo, const QVariant& pessoa);
    Exame& realizado(const QVariant& d) { return com(QStringLiteral("DataRealizado"), d); }
    Exame& medico(const QString& nome, const QString& crm) {
        return com(QStringLiteral("NomeMedico"), nome).com(QStringLiteral("CRM"), crm);
    }
};
inline Exame exame(data::SqlConnection& c, const QVariant& tipo, const QVariant& pessoa) { return Exame(c, tipo, pessoa); }

// ---- Stock -----------------------------------------------------------------------

// EstoqueItem of a company: "Item", minimum 1, unit "UN", not PPE.
class ItemEstoque : public LinhaDe<ItemEstoque> {
public:
    ItemEstoque(data::SqlConnection& c, const QVariant& empresa);
    ItemEstoque& titulo(const QString& v) { return com(QStringLiteral("Titulo"), v); }
    ItemEstoque& minimo(int v) { return com(QStringLiteral("EstoqueMinimo"), v); }
    ItemEstoque& unidade(const QString& v) { return com(QStringLiteral("Unidade"), v); }
    // A PPE item with its code and useful life in days.
    ItemEstoque& epi(const QString& codigo, int vidaDias) {
        return com(QStringLiteral("EPI"), true).com(QStringLiteral("CodigoEPI"), codigo).com(QStringLiteral("VidaEPI"), vidaDias);
    }
    ItemEstoque& categoria(const QVariant& v) { return com(QStringLiteral("CategoriaID"), v); }
    ItemEstoque& patrimonio(const QString& v) { return com(QStringLiteral("Patrimonio"), v); }
};
inline ItemEstoque itemEstoque(data::SqlConnection& c, const QVariant& empresa) { return ItemEstoque(c, empresa); }

// EstoqueItemOperacao: an entry ('E', unit price 10) or an issue ('S') of
// `qtd` on `data`, recorded at noon of that day unless set.
class MovimentoEstoque : public LinhaDe<MovimentoEstoque> {
public:
    MovimentoEstoque(data::SqlConnection& c, const QVariant& item, char operacao, int qtd, const QDate& data);
    MovimentoEstoque& colaborador(const QVariant& v) { return com(QStringLiteral("ColaboradorID"), v); }
    MovimentoEstoque& usuario(const QVariant& v) { return com(QStringLiteral("UsuarioID"), v); }
    MovimentoEstoque& registradoEm(const QDateTime& v) { return com(QStringLiteral("DataHora"), v); }
    MovimentoEstoque& obs(const QString& v) { return com(QStringLiteral("Obs"), v); }
};
inline MovimentoEstoque movimentoEstoque(data::SqlConnection& c, const QVariant& item, char operacao, int qtd, const QDate& data) {
    return MovimentoEstoque(c, item, operacao, qtd, data);
}

// Categoria of a company for stock items (Tipo 'E').
class CategoriaEstoque : public LinhaDe<CategoriaEstoque> {
public:
    CategoriaEstoque(data::SqlConnection& c, const QVariant& empresa, const QString& titulo);
};
inline CategoriaEstoque categoriaEstoque(data::SqlConnection& c, const QVariant& empresa, const QString& titulo) {
    return CategoriaEstoque(c, empresa, titulo);
}

// ---- Trainings ----------------------------------------------------------------------

// Treinamento of a company ("Treinamento"), open, without validity.
class Treinamento : public LinhaDe<Treinamento> {
public:
    Treinamento(data::SqlConnection& c, const QVariant& empresa);
    Treinamento& titulo(const QString& v) { return com(QStringLiteral("Titulo"), v); }
    Treinamento& codigo(const QString& v) { return com(QStringLiteral("Codigo"), v); }
    // `tipo` "D", "M" or "A"; a null count leaves the training without validity.
    Treinamento& validade(const QVariant& n, const QString& tipo = QStringLiteral("D")) {
        return com(QStringLiteral("Validade"), n).com(QStringLiteral("TipoValidade"), tipo);
    }
    Treinamento& concluido(bool v) { return com(QStringLiteral("Concluido"), v); }
};
inline Treinamento treinamento(data::SqlConnection& c, const QVariant& empresa) { return Treinamento(c, empresa); }

// TreinamentoColaborador: a person enrolled in a training.
inline LinhaLivre participante(data::SqlConnection& c, const QVariant& treinamento, const QVariant& pessoa) {
    return linha(c, QStringLiteral("TreinamentoColaborador"))
        .com(QStringLiteral("TreinamentoID"), treinamento)
        .com(QStringLiteral("ColaboradorID"), pessoa);
}

// ColaboradorCursos written by a training: "Concluído", renewed on `renovacao`.
inline LinhaLivre cursoTreinamento(data::SqlConnection& c, const QVariant& treinamento, const QVariant& pessoa,
                                   const QString& titulo, const QDate& renovacao) {
    return linha(c, QStringLiteral("ColaboradorCursos"))
        .com(QStringLiteral("TreinamentoID"), treinamento)
        .com(QStringLiteral("ColaboradorID"), pessoa)
        .com(QStringLiteral("Titulo"), titulo)
        .com(QStringLiteral("Situacao"), QStringLiteral("Concluído"))
        .com(QStringLiteral("DataRenovacao"), dataOuNulo(renovacao));
}

// ---- Many rows -------------------------------------------------------------------

// Rows written in batches of up to `porComando` rows through one prepared
// multi-row INSERT per batch size. Rows of another table or with other
// columns than the batch's start a new batch. fecha() writes what is left;
// the owner runs it all in one transaction.
class Lote {
public:
    explicit Lote(data::SqlConnection& c, int porComando = 200);
    Lote(const Lote&) = delete;
    Lote& operator=(const Lote&) = delete;

    void add(const Linha& linha);
    // Rows of this batch refer to rows of `outro` (written with reserved
    // keys): they are written only after the rows added to `outro` before
    // them, in full batches each time `outro` writes one.
    void depoisDe(Lote& outro);
    void fecha();
    int total() const { return total_; }

private:
    void gravaTudo();           // the rows of the batches this one follows first
    void gravaCheios();         // full batches, once the batches this one follows hold nothing
    void grava(int linhas);     // the first `linhas` pending rows

    data::SqlConnection& c_;
    int porComando_;
    QString tabela_;
    QStringList colunas_;
    std::vector<Lote*> antes_, depois_;
    std::vector<QVariant> pendentes_;   // values of the rows not written yet, row after row
    size_t inicio_ = 0;                 // the first of them
    int linhas_ = 0;
    QSqlQuery cheio_, resto_;
    int nResto_ = 0;
    bool cheioPronto_ = false;
    int total_ = 0;
};

// ---- Keys ------------------------------------------------------------------------

// The first column of each row a query gives, as keys.
std::vector<qint64> chaves(data::SqlConnection& c, const QString& sql, const QVariantMap& params = {});

// Reserves `n` consecutive keys of a table's generated key and returns the
// first, so that rows written with explicit keys (and the rows that refer to
// them) go out in one pass; later rows of the table get keys after them.
// Call it in the transaction that writes the rows.
qint64 reservaChaves(data::SqlConnection& c, const QString& tabela, int n);

} // namespace talvane::testdata
