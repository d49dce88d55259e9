#include "people/schema_people.h"

#include "core/data/connection.h"
#include "core/data/schema.h"

namespace talvane::people {

using talvane::data::OnDelete;
using talvane::data::SchemaRegistry;

namespace {
const QString kOwner = QStringLiteral("people");
}

void registerSchema(SchemaRegistry& r) {
    // ---- Companies ------------------------------------------------------------
    // A head office has no EmpresaMatrizID; a branch names its head office
    // there. EmpresaIDPai files a company under another one (salary survey).
    r.table("Empresa", kOwner)
        .comment("A company or branch: contact data, logo, mission texts and company-wide settings.")
        .id("EmpresaID")
        .integer("EmpresaMatrizID")
        .integer("EmpresaIDPai")
        .text("RazaoSocial", 150)
        .text("NomeFantasia", 150)
        .text("CNPJ", 30)
        .text("Endereco", 250)
        .text("Numero", 100)
        .text("Complemento", 120)
        .text("Bairro", 150)
        .text("CEP", 15)
        .integer("EstadoID")
        .integer("CidadeID")
        .text("Telefone", 15)
        .text("Telefone1", 15)
        .text("Telefone2", 15)
        .text("Email", 120)
        .text("WebSite", 120)
        .text("Contato", 120)
        .blob("Logotipo")
        .memo("Observacao")
        .memo("Missao")
        .memo("Visao")
        .memo("Valores")
        .date("CriadoEm")
        .dateTime("AtualizadoEm")
        .text("CPF", 15)
        .text("RG", 15)
        .text("Tipo", 1)
        .boolean("PrimeiroAcesso")
        .text("Mercado", 1)
        .text("MercadoTipo", 1)
        .boolean("AfiliadoOrtival")
        .time("LimiteHorasExtraFalta")
        .integer("FolhaPagamentoItemExemplo")
        .integer("PesquisaSalarioID")
        .text("TipoPesquisaSalario", 1)
        .index({"EmpresaMatrizID"})
        .index({"EmpresaIDPai"});

    r.table("Banco", kOwner)
        .comment("Bank list (code and name), read only; seeded with the banks of the Brazilian payment system.")
        .id("BancoID")
        .text("Numero", 5)
        .text("Nome", 250);
    // The name carries a digest of the list, so a new list reaches databases
    // whose tables are already up to date.
    r.addSeeder(QStringLiteral("people: Banco ") + digestBancos(), seedBancos);

    // Bank accounts of a company or branch; they go with their company.
    r.table("EmpresaBanco", kOwner)
        .comment("Bank accounts of a company or branch.")
        .id("EmpresaBancoID")
        .integer("BancoID").notNull().references("Banco")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .text("Agencia", 10).notNull()
        .text("ContaCorrente", 15).notNull()
        .memo("Observacao")
        .index({"EmpresaID"})
        .index({"BancoID"});

    r.table("LocalTrabalho", kOwner)
        .comment("Work locations of a company.")
        .id("LocalTrabalhoID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .text("Titulo", 150).notNull()
        .memo("Obs")
        .index({"EmpresaID", "Titulo"});

    // ---- The person record ------------------------------------------------------
    // Every employee and candidate of a company. A person's category (active,
    // former employee, candidate) follows from ColaboradorAdmissaoRescisao and
    // is never stored. Removing the branch clears EmpresaIDFilial.
    r.table("Colaborador", kOwner)
        .comment("A person of a company: employee or candidate, with personal, address and bank data.")
        .id("ColaboradorID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .integer("EmpresaIDFilial").references("Empresa", OnDelete::SetNull)
        .integer("TituloID")
        .integer("TituloPlanoCarreiraID")
        .text("Nome", 250).notNull()
        .text("Apelido", 250)
        .text("Tipo", 120)
        .text("TipoPessoa", 1)
        .text("Email", 120)
        .text("EmailPessoal", 120)
        .text("Telefone", 30)
        .text("Celular", 30)
        .text("CelularAlternativo", 30)
        .text("TelelefoneResidencial", 30)
        .date("DataNascimento")
        .integer("EstadoID")
        .integer("CidadeID")
        .text("Nacionalidade", 150)
        .text("NomeDoPai", 250)
        .text("NomeDaMae", 250)
        .text("RacaCor", 120)
        .text("Sexo", 50)
        .boolean("Deficiente")
        .text("TipoDeficiencia", 120)
        .text("GrauInstrucao", 250)
        .text("TipoSanguineo", 20)
        .blob("Foto")
        .blob("FotoCalc")
        .integer("BancoID")
        .text("Agencia", 10)
        .text("ContaCorrente", 15)
        .text("ObservacoesContaBancaria", 250)
        .text("Endereco", 250)
        .text("Numero", 50)
        .text("Bairro", 150)
        .text("Complemento", 120)
        .integer("EnderecoEstadoID")
        .integer("EnderecoCidadeID")
        .text("CEP", 10)
        .memo("EnderecoObservacao")
        .text("EstadoCivil", 120)
        .date("DataEstadoCivil")
        .dateTime("CriadoEm")
        .dateTime("AtualizadoEm")
        .boolean("Rejeitado").defaultValue("FALSE")
        .dateTime("DataRejeitado")
        .integer("UsuarioID")
        .memo("ObsRejeitado")
        .memo("ObsPessoaFisica")
        .text("AdquiriuApr", 35)
        .boolean("CVAprPublicado")
        .text("Curriculo", 500)
        .text("TamanhoCamisa", 30)
        .text("TamanhoCalca", 30)
        .text("TamanhoTenis", 30)
        .text("TamanhoLuvas", 30)
        .memo("VestimentaObs")
        .floating("Altura")
        .floating("Peso")
        .boolean("ProcessoSelecao")
        .dateTime("DataHora")
        .integer("idUsuario")
        .integer("QtdEmailCV")
        .integer("EnviarCV")
        .dateTime("UltimoEnvio")
        .text("CodigoPonto", 15)
        .text("LivroRegistro", 100)
        .integer("PaginaLivroRegistro")
        .text("CertidaoAlistamento", 100)
        .boolean("SalarioVale")
        .time("CargaHorariaInicio")
        .time("CargaHorariaFim")
        .time("CargaHorariaInterInicio")
        .time("CargaHorariaInterFim")
        .index({"EmpresaID", "Nome"})
        .index({"EmpresaIDFilial"})
        .index({"TituloID"})
        .index({"EmpresaID", "CodigoPonto"})
        .index({"idUsuario"})
        .index({"UsuarioID"});

    // Texts without a stated length hold 20 characters.
    r.table("ColaboradorDocumento", kOwner)
        .comment("Documents of a person (one row per person is used).")
        .id("ColaboradorDocumentoID")
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .text("CPF", 15)
        .text("RGNumero", 18)
        .text("RGOrgaoExpedidor", 80)
        .integer("RGEmissaoEstadoID")
        .date("RGEmissao")
        .text("RGDocOrigem1", 100)
        .text("RGDocOrigem2", 100)
        .text("CNHNumero", 25)
        .text("CNHCategoria", 10)
        .date("CNHValidade")
        .date("CNHEmissao")
        .text("CTPSNumero", 25)
        .text("CTPSSerie", 25)
        .text("CTPSDigito", 20)
        .integer("CTPSEstadoID")
        .dateTime("CTPSEmissao")
        .text("PISTipo", 30)
        .text("PISnumero", 25)
        .date("PISDataCadastro")
        .integer("PISBancoID")
        .text("TENumero", 25)
        .text("TEZonaEleitoral", 10)
        .text("TESecao", 10)
        .integer("TEEstadoID")
        .integer("TECidadeID")
        .date("TEEmissao")
        .text("Tipo", 30)
        .text("Numero", 25)
        .date("DataCadastro")
        .integer("BancoID")
        .text("ReservistaRA", 100)
        .text("ReservistaMotivoDispensa", 700)
        .text("DocumentoMilitar", 20)
        .text("RNENumero", 100)
        .dateTime("RNEDataExpedicao")
        .text("RNEOrgaoEmissor", 20)
        .dateTime("RNEValidade")
        .text("PassaporteNumero", 100)
        .text("PassaporteOrgaoEmissor", 20)
        .text("PassaportePais", 200)
        .dateTime("PassaporteEmissao")
        .dateTime("PassaporteValidade")
        .text("CertidaoCivilTipo", 50)
        .date("CertidaoCivilData")
        .text("CertidaoCivilNum", 50)
        .text("CertidaoCivilLivro", 20)
        .text("CertidaoCivilFLS", 20)
        .text("CertidaoCivilCartorio", 100)
        .integer("CertidaoCivilEstadoID")
        .integer("CertidaoCivilCidadeID")
        .text("CartaoPonto", 50)
        .text("CartaoAssistenciaMedica", 50)
        .text("CartaoValeTransporte", 50)
        .text("CartaoFarmacia", 50)
        .text("CartaoCondominio", 50)
        .text("CartaoValeRefeicao", 50)
        .index({"ColaboradorID"})
        .index({"CPF"})
        .index({"CNHValidade"});

    r.table("ColaboradorDependente", kOwner)
        .comment("Dependants of a person, with alimony data.")
        .id("ColaboradorDependenteID")
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .text("Nome", 150).notNull()
        .text("Parentesco", 30)
        .date("DataNascimento")
        .text("Sexo", 20)
        .text("CPF", 15)
        .text("RG", 100)
        .text("TelefoneFixo", 20)
        .text("Celular", 20)
        .memo("Observacoes")
        .floating("Altura")
        .floating("Peso")
        .boolean("flag_PagaPensao")
        .money("ValorPensao")
        .text("PensaoFavorecido", 300)
        .text("PensaoFavorecidoCPF", 100)
        .text("PensaoBanco", 100)
        .text("PensaoAgencia", 100)
        .text("PensaoConta", 100)
        .text("DeclaracaoNascidosVivos", 100)
        .integer("Filiacao")
        .index({"ColaboradorID"});

    r.table("ColaboradorEmprego", kOwner)
        .comment("Previous jobs of a person.")
        .id("ColaboradorEmpregoID")
        .integer("ColaboradorID").notNull().references("Colaborador", OnDelete::Cascade)
        .text("RazaoSocial", 700)
        .text("CNPJ", 100)
        .text("MatriculaCadastro", 100)
        .text("Cargo", 300)
        .dateTime("Admissao")
        .dateTime("Demissao")
        .text("Experiencia", 100)
        .text("CargaHoraria", 100)
        .text("Intervalo", 100)
        .index({"ColaboradorID", "Admissao"});

    // Rows with TreinamentoID are written by training management; the pair
    // (ColaboradorID, TreinamentoID) finds one participant's course row.
    r.table("ColaboradorCursos", kOwner)
        .comment("Courses and education of a person, including completed trainings.")
        .id("ColaboradorCursosID")
        .integer("ColaboradorID").references("Colaborador", OnDelete::Cascade)
        .text("Titulo", 150).notNull()
        .integer("CategoriaID").references("Categoria")
        .floating("CargaHoraria")
        .text("Situacao", 50)
        .date("DataConclusao")
        .date("DataRenovacao")
        .integer("TreinamentoID")
        .dateTime("AtualizadoEm")
        .memo("Obs")
        .index({"ColaboradorID", "TreinamentoID"})
        .index({"TreinamentoID"})
        .index({"CategoriaID"});

    r.table("ColaboradorCarteiraAtualizacao", kOwner)
        .comment("Work-booklet updates of a person.")
        .id("ColaboradorCarteiraAtualizacaoID")
        .integer("ColaboradorID").references("Colaborador", OnDelete::Cascade)
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .dateTime("DataAtualizacao")
        .memo("Motivo")
        .index({"ColaboradorID", "DataAtualizacao"})
        .index({"EmpresaID"});

    // A location in use cannot be deleted: the history of the people who
    // worked there stays.
    r.table("ColaboradorLocalTrabalho", kOwner)
        .comment("Work-location history of a person.")
        .id("ColaboradorLocalTrabalhoID")
        .integer("LocalTrabalhoID").notNull().references("LocalTrabalho")
        .integer("ColaboradorID").references("Colaborador", OnDelete::Cascade)
        .date("DataInicio")
        .date("DataTermino")
        .memo("Obs")
        .index({"ColaboradorID", "DataInicio"})
        .index({"LocalTrabalhoID"});

    r.table("ColaboradorArea", kOwner)
        .comment("Functions (areas of activity) a person performs.")
        .id("ColaboradorAreaID")
        .integer("ColaboradorID").references("Colaborador", OnDelete::Cascade)
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .integer("AreaAtividadeID")
        .index({"ColaboradorID", "EmpresaID"})
        .index({"AreaAtividadeID"})
        .index({"EmpresaID"});

    r.table("ColaboradorAtividade", kOwner)
        .comment("Activities of a function assigned to a person.")
        .id("ColaboradorAtividadeID")
        .integer("ColaboradorID").references("Colaborador", OnDelete::Cascade)
        .integer("AreaAtividadeID")
        .integer("AtividadeID")
        .index({"ColaboradorID", "AreaAtividadeID"})
        .index({"AtividadeID"});

    // Expected hours per weekday, meal break and coffee allowance, as times.
    r.table("ColaboradorHorario", kOwner)
        .comment("Weekly working schedule of a person.")
        .id("ColaboradorHorarioID")
        .integer("ColaboradorID").references("Colaborador", OnDelete::Cascade)
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .time("Domingo")
        .time("Segunda")
        .time("Terca")
        .time("Quarta")
        .time("Quinta")
        .time("Sexta")
        .time("Sabado")
        .time("Almoco")
        .time("Cafe")
        .memo("Obs")
        .index({"EmpresaID"})
        .index({"ColaboradorID"});

    r.table("ColaboradorCHAGenerico", kOwner)
        .comment("Generic knowledge and skill items a person holds.")
        .id("ColaboradorCHAGenericoID")
        .integer("ColaboradorID").references("Colaborador", OnDelete::Cascade)
        .integer("GenericoCHAID")
        .index({"ColaboradorID", "GenericoCHAID"})
        .index({"GenericoCHAID"});

    // Removing a held generic item removes the specialist items under it.
    r.table("ColaboradorCHAEspecialista", kOwner)
        .comment("Specialist knowledge a person holds under one generic item.")
        .id("ColaboradorCHAEspecialistaID")
        .integer("ColaboradorCHAGenericoID").references("ColaboradorCHAGenerico", OnDelete::Cascade)
        .integer("EspecialistaCHAID")
        .index({"ColaboradorCHAGenericoID", "EspecialistaCHAID"})
        .index({"EspecialistaCHAID"});

    // ---- Employment records -------------------------------------------------------
    // A person is an active employee while one of these rows has no
    // DataRescisao. A person with employment rows cannot be deleted.
    r.table("ColaboradorAdmissaoRescisao", kOwner)
        .comment("Employment periods of a person: admission, salary, vacation-count start and termination.")
        .id("ColaboradorAdmissaoRescisaoID")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .integer("ColaboradorID").references("Colaborador")
        .money("Salario").notNull()
        .date("DataAdmissao")
        .date("DataRescisao")
        .memo("Observacao")
        .text("Tipo", 1).notNull()
        .date("DataInicioFerias").notNull()
        .money("ValorDemissao").defaultValue("0")
        .text("TipoDemissao", 1)
        .boolean("Ativo")
        .money("ValorPorFora")
        .boolean("TemValeTransporte")
        .boolean("TemExperiencia")
        .boolean("DescontaVTFolha")
        .text("TempoExperiencia", 100)
        .integer("TipoPagamento")
        .date("DataInicioFeriasOld")
        .integer("UsuarioID")
        .dateTime("DataHoraRegistro")
        // The person's rows first, the company beside: "is this person active
        // in this company" must not fall back on the company-wide index.
        .index({"ColaboradorID", "EmpresaID", "DataRescisao"})
        .index({"EmpresaID", "DataRescisao"})
        .index({"EmpresaID", "DataAdmissao"});

    // At most two probation periods per employment row; they go with it.
    r.table("ColaboradorAdmissaoRescisaoExp", kOwner)
        .comment("Probation periods of an employment record.")
        .id("CARExperienciaID")
        .integer("ColaboradorAdmissaoRescisaoID").notNull()
            .references("ColaboradorAdmissaoRescisao", OnDelete::Cascade)
        .date("DataInicio").notNull()
        .date("DataTermino").notNull()
        .index({"ColaboradorAdmissaoRescisaoID", "DataInicio"})
        .index({"DataTermino"});

    // ---- Occurrences ----------------------------------------------------------------
    // A type without EmpresaID is an old type shared by all companies.
    r.table("ColaboradorOcorrenciaTipo", kOwner)
        .comment("Occurrence types of a company (shared types have no company).")
        .id("ColaboradorOcorrenciaTipoID")
        .text("Tipo", 100)
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .boolean("Padrao").notNull().defaultValue("FALSE")
        .index({"EmpresaID", "Tipo"});

    // One row per company; JaInserido once its default types were seeded.
    r.table("ColaboradorOcorrenciaTipoControl", kOwner)
        .comment("Whether a company's default occurrence types were seeded.")
        .key("EmpresaID").references("Empresa", OnDelete::Cascade)
        .boolean("JaInserido");

    // Deleting a type deletes its occurrences (after the user confirmed twice).
    r.table("ColaboradorOcorrencia", kOwner)
        .comment("Dated notes about a person, typed, validated and with an optional e-mail reminder.")
        .id("ColaboradorOcorrenciaID")
        .integer("ColaboradorID").references("Colaborador", OnDelete::Cascade)
        .text("Ocorrencia", 400).notNull()
        .integer("ColaboradorOcorrenciaTipoID").notNull()
            .references("ColaboradorOcorrenciaTipo", OnDelete::Cascade)
        .integer("UsuarioID")
        .dateTime("DataCadastro")
        .date("DataOcorrencia")
        .date("DataFim")
        .boolean("Validado")
        .boolean("AviseMe")
        .date("DataAviso")
        .text("EmailAviso", 300)
        .memo("Obs")
        .index({"ColaboradorID", "DataOcorrencia"})
        .index({"ColaboradorOcorrenciaTipoID"})
        .index({"UsuarioID", "DataAviso"})
        .index({"DataOcorrencia"})
        .index({"DataCadastro"});

    // ---- Org chart ------------------------------------------------------------------
    // The root is the row whose TituloIDPai equals its TituloIDFilho; every
    // position stands at most once in a company's chart, and a chart has one
    // root, which the partial unique index below (made by a seeder, since a
    // table definition holds plain column indexes only) enforces.
    r.table("TituloOrganograma", kOwner)
        .comment("Org chart of positions: one parent/child edge per row.")
        .id("TituloOrganogramaID")
        .integer("TituloIDPai")
        .integer("TituloIDFilho")
        .integer("EmpresaID").references("Empresa", OnDelete::Cascade)
        .unique({"EmpresaID", "TituloIDFilho"})
        .index({"EmpresaID", "TituloIDPai"});
    r.addSeeder(QStringLiteral("people: uma raiz por organograma"), [](talvane::data::SqlConnection& c) {
        c.execute(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_tituloorganograma_raiz "
                                 "ON TituloOrganograma (EmpresaID) WHERE TituloIDPai = TituloIDFilho"));
    });
}

} // namespace talvane::people
