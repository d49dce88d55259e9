-- The central schema as version 2.0.202 of the program created a new database on
-- SQLite, statement by statement: what the upgrade test starts from.
CREATE TABLE SchemaVersao (Versao INTEGER NOT NULL, Assinatura VARCHAR(64), AtualizadoEm VARCHAR(30));
CREATE TABLE Estado (
  EstadoID INTEGER PRIMARY KEY AUTOINCREMENT,
  Estado VARCHAR(80),
  Sigla VARCHAR(2)
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_estado_sigla ON Estado (Sigla);
CREATE TABLE Cidade (
  CidadeID INTEGER PRIMARY KEY AUTOINCREMENT,
  EstadoID INTEGER,
  Cidade VARCHAR(120),
  CodigoIBGE INTEGER,
  FOREIGN KEY (EstadoID) REFERENCES Estado (EstadoID)
);
CREATE INDEX IF NOT EXISTS ix_cidade_estadoid_cidade ON Cidade (EstadoID, Cidade);
CREATE UNIQUE INDEX IF NOT EXISTS ix_cidade_codigoibge ON Cidade (CodigoIBGE);
CREATE TABLE Empresa (
  EmpresaID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaMatrizID INTEGER,
  EmpresaIDPai INTEGER,
  RazaoSocial VARCHAR(150),
  NomeFantasia VARCHAR(150),
  CNPJ VARCHAR(30),
  Endereco VARCHAR(250),
  Numero VARCHAR(100),
  Complemento VARCHAR(120),
  Bairro VARCHAR(150),
  CEP VARCHAR(15),
  EstadoID INTEGER,
  CidadeID INTEGER,
  Telefone VARCHAR(15),
  Telefone1 VARCHAR(15),
  Telefone2 VARCHAR(15),
  Email VARCHAR(120),
  WebSite VARCHAR(120),
  Contato VARCHAR(120),
  Logotipo BLOB,
  Observacao TEXT,
  Missao TEXT,
  Visao TEXT,
  Valores TEXT,
  CriadoEm DATE,
  AtualizadoEm DATETIME,
  CPF VARCHAR(15),
  RG VARCHAR(15),
  Tipo VARCHAR(1),
  PrimeiroAcesso BOOLEAN,
  Mercado VARCHAR(1),
  MercadoTipo VARCHAR(1),
  AfiliadoOrtival BOOLEAN,
  LimiteHorasExtraFalta TIME,
  FolhaPagamentoItemExemplo INTEGER,
  PesquisaSalarioID INTEGER,
  TipoPesquisaSalario VARCHAR(1)
);
CREATE INDEX IF NOT EXISTS ix_empresa_empresamatrizid ON Empresa (EmpresaMatrizID);
CREATE INDEX IF NOT EXISTS ix_empresa_empresaidpai ON Empresa (EmpresaIDPai);
CREATE TABLE GrupoAcesso (
  GrupoAcessoID INTEGER PRIMARY KEY AUTOINCREMENT,
  Grupo VARCHAR(50) NOT NULL,
  EmpresaID INTEGER,
  Descricao TEXT,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_grupoacesso_empresaid ON GrupoAcesso (EmpresaID);
CREATE TABLE Item (
  ItemID INTEGER NOT NULL,
  Nome VARCHAR(50),
  Recurso VARCHAR(50),
  Descricao VARCHAR(100),
  Observacao TEXT,
  FormularioPai VARCHAR(50),
  NomeFormPai VARCHAR(50),
  CampoLogico BOOLEAN,
  Tipo VARCHAR(50),
  TipoSys VARCHAR(1),
  PRIMARY KEY (ItemID)
);
CREATE INDEX IF NOT EXISTS ix_item_nome ON Item (Nome);
CREATE INDEX IF NOT EXISTS ix_item_formulariopai ON Item (FormularioPai);
CREATE INDEX IF NOT EXISTS ix_item_nomeformpai ON Item (NomeFormPai);
CREATE TABLE GrupoAcessoItem (
  GrupoAcessoItemID INTEGER PRIMARY KEY AUTOINCREMENT,
  GrupoAcessoID INTEGER NOT NULL,
  ItemID INTEGER NOT NULL,
  NivelAcesso INTEGER,
  FOREIGN KEY (GrupoAcessoID) REFERENCES GrupoAcesso (GrupoAcessoID) ON DELETE CASCADE,
  FOREIGN KEY (ItemID) REFERENCES Item (ItemID)
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_grupoacessoitem_grupoacessoid_itemid ON GrupoAcessoItem (GrupoAcessoID, ItemID);
CREATE INDEX IF NOT EXISTS ix_grupoacessoitem_itemid ON GrupoAcessoItem (ItemID);
CREATE TABLE Colaborador (
  ColaboradorID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  EmpresaIDFilial INTEGER,
  TituloID INTEGER,
  TituloPlanoCarreiraID INTEGER,
  Nome VARCHAR(250) NOT NULL,
  Apelido VARCHAR(250),
  Tipo VARCHAR(120),
  TipoPessoa VARCHAR(1),
  Email VARCHAR(120),
  EmailPessoal VARCHAR(120),
  Telefone VARCHAR(30),
  Celular VARCHAR(30),
  CelularAlternativo VARCHAR(30),
  TelelefoneResidencial VARCHAR(30),
  DataNascimento DATE,
  EstadoID INTEGER,
  CidadeID INTEGER,
  Nacionalidade VARCHAR(150),
  NomeDoPai VARCHAR(250),
  NomeDaMae VARCHAR(250),
  RacaCor VARCHAR(120),
  Sexo VARCHAR(50),
  Deficiente BOOLEAN,
  TipoDeficiencia VARCHAR(120),
  GrauInstrucao VARCHAR(250),
  TipoSanguineo VARCHAR(20),
  Foto BLOB,
  FotoCalc BLOB,
  BancoID INTEGER,
  Agencia VARCHAR(10),
  ContaCorrente VARCHAR(15),
  ObservacoesContaBancaria VARCHAR(250),
  Endereco VARCHAR(250),
  Numero VARCHAR(50),
  Bairro VARCHAR(150),
  Complemento VARCHAR(120),
  EnderecoEstadoID INTEGER,
  EnderecoCidadeID INTEGER,
  CEP VARCHAR(10),
  EnderecoObservacao TEXT,
  EstadoCivil VARCHAR(120),
  DataEstadoCivil DATE,
  CriadoEm DATETIME,
  AtualizadoEm DATETIME,
  Rejeitado BOOLEAN DEFAULT FALSE,
  DataRejeitado DATETIME,
  UsuarioID INTEGER,
  ObsRejeitado TEXT,
  ObsPessoaFisica TEXT,
  AdquiriuApr VARCHAR(35),
  CVAprPublicado BOOLEAN,
  Curriculo VARCHAR(500),
  TamanhoCamisa VARCHAR(30),
  TamanhoCalca VARCHAR(30),
  TamanhoTenis VARCHAR(30),
  TamanhoLuvas VARCHAR(30),
  VestimentaObs TEXT,
  Altura DOUBLE,
  Peso DOUBLE,
  ProcessoSelecao BOOLEAN,
  DataHora DATETIME,
  idUsuario INTEGER,
  QtdEmailCV INTEGER,
  EnviarCV INTEGER,
  UltimoEnvio DATETIME,
  CodigoPonto VARCHAR(15),
  LivroRegistro VARCHAR(100),
  PaginaLivroRegistro INTEGER,
  CertidaoAlistamento VARCHAR(100),
  SalarioVale BOOLEAN,
  CargaHorariaInicio TIME,
  CargaHorariaFim TIME,
  CargaHorariaInterInicio TIME,
  CargaHorariaInterFim TIME,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE,
  FOREIGN KEY (EmpresaIDFilial) REFERENCES Empresa (EmpresaID) ON DELETE SET NULL
);
CREATE INDEX IF NOT EXISTS ix_colaborador_empresaid_nome ON Colaborador (EmpresaID, Nome);
CREATE INDEX IF NOT EXISTS ix_colaborador_empresaidfilial ON Colaborador (EmpresaIDFilial);
CREATE INDEX IF NOT EXISTS ix_colaborador_tituloid ON Colaborador (TituloID);
CREATE INDEX IF NOT EXISTS ix_colaborador_empresaid_codigoponto ON Colaborador (EmpresaID, CodigoPonto);
CREATE INDEX IF NOT EXISTS ix_colaborador_idusuario ON Colaborador (idUsuario);
CREATE INDEX IF NOT EXISTS ix_colaborador_usuarioid ON Colaborador (UsuarioID);
CREATE TABLE Usuario (
  UsuarioID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  ColaboradorID INTEGER NOT NULL,
  GrupoAcessoID INTEGER NOT NULL,
  Nome VARCHAR(150),
  Email VARCHAR(150) NOT NULL,
  Senha VARCHAR(255) NOT NULL,
  CriadoEm DATE,
  Ativo BOOLEAN,
  GrupoPermissaoID INTEGER,
  Diretor BOOLEAN,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID),
  FOREIGN KEY (GrupoAcessoID) REFERENCES GrupoAcesso (GrupoAcessoID)
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_usuario_email ON Usuario (Email);
CREATE INDEX IF NOT EXISTS ix_usuario_empresaid ON Usuario (EmpresaID);
CREATE INDEX IF NOT EXISTS ix_usuario_colaboradorid ON Usuario (ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_usuario_grupoacessoid ON Usuario (GrupoAcessoID);
CREATE TABLE LogAcesso (
  LogAcessoID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  UsuarioID INTEGER,
  VersaoAplicativo VARCHAR(50),
  VersaoUpdate INTEGER,
  ultimoAcesso DATETIME,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE,
  FOREIGN KEY (UsuarioID) REFERENCES Usuario (UsuarioID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_logacesso_empresaid_usuarioid ON LogAcesso (EmpresaID, UsuarioID);
CREATE INDEX IF NOT EXISTS ix_logacesso_usuarioid ON LogAcesso (UsuarioID);
CREATE TABLE AtualizacaoErroLog (
  AtualizacaoErroLogID INTEGER PRIMARY KEY AUTOINCREMENT,
  Validado INTEGER,
  EmpresaID INTEGER,
  UsuarioID INTEGER,
  Modulo VARCHAR(1),
  DataHora DATETIME
);
CREATE INDEX IF NOT EXISTS ix_atualizacaoerrolog_empresaid ON AtualizacaoErroLog (EmpresaID);
CREATE TABLE EmpresaNotificacaoConfig (
  EmpresaNotificacaoConfigID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Ferias BOOLEAN DEFAULT FALSE,
  FeriasDiasAntes INTEGER DEFAULT 0,
  FeriasEmails TEXT,
  CNH BOOLEAN DEFAULT FALSE,
  CNHDiasAntes INTEGER DEFAULT 0,
  CNHEmails TEXT,
  AniverCasa BOOLEAN DEFAULT FALSE,
  AniverCasaDiasAntes INTEGER DEFAULT 0,
  AniverCasaEmails TEXT,
  Aniver BOOLEAN,
  AniverDiasAntes INTEGER,
  AniverEmails TEXT,
  Exp1 BOOLEAN DEFAULT FALSE,
  Exp1De INTEGER DEFAULT 0,
  Exp1Ate INTEGER DEFAULT 45,
  Exp1Emails TEXT,
  Exp2 BOOLEAN DEFAULT FALSE,
  Exp2De INTEGER DEFAULT 46,
  Exp2Ate INTEGER DEFAULT 90,
  Exp2Emails TEXT,
  Exp3 BOOLEAN DEFAULT FALSE,
  Exp3De INTEGER DEFAULT 150,
  Exp3Ate INTEGER DEFAULT 195,
  Exp3Emails TEXT,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_empresanotificacaoconfig_empresaid ON EmpresaNotificacaoConfig (EmpresaID);
CREATE TABLE Categoria (
  CategoriaID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Titulo VARCHAR(150) NOT NULL,
  Obs TEXT,
  Tipo VARCHAR(1),
  CategoriaIDPai INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_categoria_empresaid_tipo ON Categoria (EmpresaID, Tipo);
CREATE TABLE EnviarEmail (
  EnviarEmailID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Para TEXT,
  CC TEXT,
  CCO TEXT,
  Enviado INTEGER DEFAULT 0 NOT NULL,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_enviaremail_enviado ON EnviarEmail (Enviado);
CREATE INDEX IF NOT EXISTS ix_enviaremail_empresaid ON EnviarEmail (EmpresaID);
CREATE TABLE BancoDadosOutro (
  Ordem INTEGER NOT NULL,
  Script TEXT,
  PRIMARY KEY (Ordem)
);
CREATE TABLE BancoDadosProjetos (
  Ordem INTEGER NOT NULL,
  Script TEXT,
  PRIMARY KEY (Ordem)
);
CREATE TABLE BancoDadosRelacionamento (
  Ordem INTEGER NOT NULL,
  Script TEXT,
  PRIMARY KEY (Ordem)
);
CREATE TABLE prjContato (
  prjContatoID INTEGER PRIMARY KEY AUTOINCREMENT,
  Tipo VARCHAR(50)
);
CREATE TABLE prjProjetoNecessidades (
  prjProjetoNecessidadesID INTEGER PRIMARY KEY AUTOINCREMENT,
  Status VARCHAR(1),
  DataConclusao DATETIME,
  Processo BOOLEAN
);
CREATE TABLE Banco (
  BancoID INTEGER PRIMARY KEY AUTOINCREMENT,
  Numero VARCHAR(5),
  Nome VARCHAR(250)
);
CREATE TABLE EmpresaBanco (
  EmpresaBancoID INTEGER PRIMARY KEY AUTOINCREMENT,
  BancoID INTEGER NOT NULL,
  EmpresaID INTEGER,
  Agencia VARCHAR(10) NOT NULL,
  ContaCorrente VARCHAR(15) NOT NULL,
  Observacao TEXT,
  FOREIGN KEY (BancoID) REFERENCES Banco (BancoID),
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_empresabanco_empresaid ON EmpresaBanco (EmpresaID);
CREATE TABLE LocalTrabalho (
  LocalTrabalhoID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Titulo VARCHAR(150) NOT NULL,
  Obs TEXT,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_localtrabalho_empresaid_titulo ON LocalTrabalho (EmpresaID, Titulo);
CREATE TABLE ColaboradorDocumento (
  ColaboradorDocumentoID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER NOT NULL,
  CPF VARCHAR(15),
  RGNumero VARCHAR(18),
  RGOrgaoExpedidor VARCHAR(80),
  RGEmissaoEstadoID INTEGER,
  RGEmissao DATE,
  RGDocOrigem1 VARCHAR(100),
  RGDocOrigem2 VARCHAR(100),
  CNHNumero VARCHAR(25),
  CNHCategoria VARCHAR(10),
  CNHValidade DATE,
  CNHEmissao DATE,
  CTPSNumero VARCHAR(25),
  CTPSSerie VARCHAR(25),
  CTPSDigito VARCHAR(20),
  CTPSEstadoID INTEGER,
  CTPSEmissao DATETIME,
  PISTipo VARCHAR(30),
  PISnumero VARCHAR(25),
  PISDataCadastro DATE,
  PISBancoID INTEGER,
  TENumero VARCHAR(25),
  TEZonaEleitoral VARCHAR(10),
  TESecao VARCHAR(10),
  TEEstadoID INTEGER,
  TECidadeID INTEGER,
  TEEmissao DATE,
  Tipo VARCHAR(30),
  Numero VARCHAR(25),
  DataCadastro DATE,
  BancoID INTEGER,
  ReservistaRA VARCHAR(100),
  ReservistaMotivoDispensa VARCHAR(700),
  DocumentoMilitar VARCHAR(20),
  RNENumero VARCHAR(100),
  RNEDataExpedicao DATETIME,
  RNEOrgaoEmissor VARCHAR(20),
  RNEValidade DATETIME,
  PassaporteNumero VARCHAR(100),
  PassaporteOrgaoEmissor VARCHAR(20),
  PassaportePais VARCHAR(200),
  PassaporteEmissao DATETIME,
  PassaporteValidade DATETIME,
  CertidaoCivilTipo VARCHAR(50),
  CertidaoCivilData DATE,
  CertidaoCivilNum VARCHAR(50),
  CertidaoCivilLivro VARCHAR(20),
  CertidaoCivilFLS VARCHAR(20),
  CertidaoCivilCartorio VARCHAR(100),
  CertidaoCivilEstadoID INTEGER,
  CertidaoCivilCidadeID INTEGER,
  CartaoPonto VARCHAR(50),
  CartaoAssistenciaMedica VARCHAR(50),
  CartaoValeTransporte VARCHAR(50),
  CartaoFarmacia VARCHAR(50),
  CartaoCondominio VARCHAR(50),
  CartaoValeRefeicao VARCHAR(50),
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradordocumento_colaboradorid ON ColaboradorDocumento (ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_colaboradordocumento_cpf ON ColaboradorDocumento (CPF);
CREATE INDEX IF NOT EXISTS ix_colaboradordocumento_cnhvalidade ON ColaboradorDocumento (CNHValidade);
CREATE TABLE ColaboradorDependente (
  ColaboradorDependenteID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER NOT NULL,
  Nome VARCHAR(150) NOT NULL,
  Parentesco VARCHAR(30),
  DataNascimento DATE,
  Sexo VARCHAR(20),
  CPF VARCHAR(15),
  RG VARCHAR(100),
  TelefoneFixo VARCHAR(20),
  Celular VARCHAR(20),
  Observacoes TEXT,
  Altura DOUBLE,
  Peso DOUBLE,
  flag_PagaPensao BOOLEAN,
  ValorPensao MONEY,
  PensaoFavorecido VARCHAR(300),
  PensaoFavorecidoCPF VARCHAR(100),
  PensaoBanco VARCHAR(100),
  PensaoAgencia VARCHAR(100),
  PensaoConta VARCHAR(100),
  DeclaracaoNascidosVivos VARCHAR(100),
  Filiacao INTEGER,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradordependente_colaboradorid ON ColaboradorDependente (ColaboradorID);
CREATE TABLE ColaboradorEmprego (
  ColaboradorEmpregoID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER NOT NULL,
  RazaoSocial VARCHAR(700),
  CNPJ VARCHAR(100),
  MatriculaCadastro VARCHAR(100),
  Cargo VARCHAR(300),
  Admissao DATETIME,
  Demissao DATETIME,
  Experiencia VARCHAR(100),
  CargaHoraria VARCHAR(100),
  Intervalo VARCHAR(100),
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradoremprego_colaboradorid_admissao ON ColaboradorEmprego (ColaboradorID, Admissao);
CREATE TABLE ColaboradorCursos (
  ColaboradorCursosID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER,
  Titulo VARCHAR(150) NOT NULL,
  CategoriaID INTEGER,
  CargaHoraria DOUBLE,
  Situacao VARCHAR(50),
  DataConclusao DATE,
  DataRenovacao DATE,
  TreinamentoID INTEGER,
  AtualizadoEm DATETIME,
  Obs TEXT,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE,
  FOREIGN KEY (CategoriaID) REFERENCES Categoria (CategoriaID)
);
CREATE INDEX IF NOT EXISTS ix_colaboradorcursos_colaboradorid_treinamentoid ON ColaboradorCursos (ColaboradorID, TreinamentoID);
CREATE INDEX IF NOT EXISTS ix_colaboradorcursos_treinamentoid ON ColaboradorCursos (TreinamentoID);
CREATE INDEX IF NOT EXISTS ix_colaboradorcursos_categoriaid ON ColaboradorCursos (CategoriaID);
CREATE TABLE ColaboradorCarteiraAtualizacao (
  ColaboradorCarteiraAtualizacaoID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER,
  EmpresaID INTEGER,
  DataAtualizacao DATETIME,
  Motivo TEXT,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradorcarteiraatualizacao_colaboradorid_da_22103 ON ColaboradorCarteiraAtualizacao (ColaboradorID, DataAtualizacao);
CREATE INDEX IF NOT EXISTS ix_colaboradorcarteiraatualizacao_empresaid ON ColaboradorCarteiraAtualizacao (EmpresaID);
CREATE TABLE ColaboradorLocalTrabalho (
  ColaboradorLocalTrabalhoID INTEGER PRIMARY KEY AUTOINCREMENT,
  LocalTrabalhoID INTEGER NOT NULL,
  ColaboradorID INTEGER,
  DataInicio DATE,
  DataTermino DATE,
  Obs TEXT,
  FOREIGN KEY (LocalTrabalhoID) REFERENCES LocalTrabalho (LocalTrabalhoID),
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradorlocaltrabalho_colaboradorid_datainicio ON ColaboradorLocalTrabalho (ColaboradorID, DataInicio);
CREATE INDEX IF NOT EXISTS ix_colaboradorlocaltrabalho_localtrabalhoid ON ColaboradorLocalTrabalho (LocalTrabalhoID);
CREATE TABLE ColaboradorArea (
  ColaboradorAreaID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER,
  EmpresaID INTEGER,
  AreaAtividadeID INTEGER,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradorarea_colaboradorid_empresaid ON ColaboradorArea (ColaboradorID, EmpresaID);
CREATE INDEX IF NOT EXISTS ix_colaboradorarea_areaatividadeid ON ColaboradorArea (AreaAtividadeID);
CREATE TABLE ColaboradorAtividade (
  ColaboradorAtividadeID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER,
  AreaAtividadeID INTEGER,
  AtividadeID INTEGER,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradoratividade_colaboradorid_areaatividadeid ON ColaboradorAtividade (ColaboradorID, AreaAtividadeID);
CREATE INDEX IF NOT EXISTS ix_colaboradoratividade_atividadeid ON ColaboradorAtividade (AtividadeID);
CREATE TABLE ColaboradorHorario (
  ColaboradorHorarioID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER,
  EmpresaID INTEGER,
  Domingo TIME,
  Segunda TIME,
  Terca TIME,
  Quarta TIME,
  Quinta TIME,
  Sexta TIME,
  Sabado TIME,
  Almoco TIME,
  Cafe TIME,
  Obs TEXT,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradorhorario_empresaid ON ColaboradorHorario (EmpresaID);
CREATE INDEX IF NOT EXISTS ix_colaboradorhorario_colaboradorid ON ColaboradorHorario (ColaboradorID);
CREATE TABLE ColaboradorCHAGenerico (
  ColaboradorCHAGenericoID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER,
  GenericoCHAID INTEGER,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradorchagenerico_colaboradorid_genericochaid ON ColaboradorCHAGenerico (ColaboradorID, GenericoCHAID);
CREATE INDEX IF NOT EXISTS ix_colaboradorchagenerico_genericochaid ON ColaboradorCHAGenerico (GenericoCHAID);
CREATE TABLE ColaboradorCHAEspecialista (
  ColaboradorCHAEspecialistaID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorCHAGenericoID INTEGER,
  EspecialistaCHAID INTEGER,
  FOREIGN KEY (ColaboradorCHAGenericoID) REFERENCES ColaboradorCHAGenerico (ColaboradorCHAGenericoID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradorchaespecialista_colaboradorchageneri_49145 ON ColaboradorCHAEspecialista (ColaboradorCHAGenericoID, EspecialistaCHAID);
CREATE INDEX IF NOT EXISTS ix_colaboradorchaespecialista_especialistachaid ON ColaboradorCHAEspecialista (EspecialistaCHAID);
CREATE TABLE ColaboradorAdmissaoRescisao (
  ColaboradorAdmissaoRescisaoID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  ColaboradorID INTEGER,
  Salario MONEY NOT NULL,
  DataAdmissao DATE,
  DataRescisao DATE,
  Observacao TEXT,
  Tipo VARCHAR(1) NOT NULL,
  DataInicioFerias DATE NOT NULL,
  ValorDemissao MONEY DEFAULT 0,
  TipoDemissao VARCHAR(1),
  Ativo BOOLEAN,
  ValorPorFora MONEY,
  TemValeTransporte BOOLEAN,
  TemExperiencia BOOLEAN,
  DescontaVTFolha BOOLEAN,
  TempoExperiencia VARCHAR(100),
  TipoPagamento INTEGER,
  DataInicioFeriasOld DATE,
  UsuarioID INTEGER,
  DataHoraRegistro DATETIME,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID)
);
CREATE INDEX IF NOT EXISTS ix_colaboradoradmissaorescisao_colaboradorid_empre_61218 ON ColaboradorAdmissaoRescisao (ColaboradorID, EmpresaID, DataRescisao);
CREATE INDEX IF NOT EXISTS ix_colaboradoradmissaorescisao_empresaid_datarescisao ON ColaboradorAdmissaoRescisao (EmpresaID, DataRescisao);
CREATE INDEX IF NOT EXISTS ix_colaboradoradmissaorescisao_empresaid_dataadmissao ON ColaboradorAdmissaoRescisao (EmpresaID, DataAdmissao);
CREATE TABLE ColaboradorAdmissaoRescisaoExp (
  CARExperienciaID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorAdmissaoRescisaoID INTEGER NOT NULL,
  DataInicio DATE NOT NULL,
  DataTermino DATE NOT NULL,
  FOREIGN KEY (ColaboradorAdmissaoRescisaoID) REFERENCES ColaboradorAdmissaoRescisao (ColaboradorAdmissaoRescisaoID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradoradmissaorescisaoexp_colaboradoradmis_18910 ON ColaboradorAdmissaoRescisaoExp (ColaboradorAdmissaoRescisaoID, DataInicio);
CREATE INDEX IF NOT EXISTS ix_colaboradoradmissaorescisaoexp_datatermino ON ColaboradorAdmissaoRescisaoExp (DataTermino);
CREATE TABLE ColaboradorOcorrenciaTipo (
  ColaboradorOcorrenciaTipoID INTEGER PRIMARY KEY AUTOINCREMENT,
  Tipo VARCHAR(100),
  EmpresaID INTEGER,
  Padrao BOOLEAN DEFAULT FALSE NOT NULL,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradorocorrenciatipo_empresaid_tipo ON ColaboradorOcorrenciaTipo (EmpresaID, Tipo);
CREATE TABLE ColaboradorOcorrenciaTipoControl (
  EmpresaID INTEGER NOT NULL,
  JaInserido BOOLEAN,
  PRIMARY KEY (EmpresaID),
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE TABLE ColaboradorOcorrencia (
  ColaboradorOcorrenciaID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER,
  Ocorrencia VARCHAR(400) NOT NULL,
  ColaboradorOcorrenciaTipoID INTEGER NOT NULL,
  UsuarioID INTEGER,
  DataCadastro DATETIME,
  DataOcorrencia DATE,
  DataFim DATE,
  Validado BOOLEAN,
  AviseMe BOOLEAN,
  DataAviso DATE,
  EmailAviso VARCHAR(300),
  Obs TEXT,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE,
  FOREIGN KEY (ColaboradorOcorrenciaTipoID) REFERENCES ColaboradorOcorrenciaTipo (ColaboradorOcorrenciaTipoID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradorocorrencia_colaboradorid_dataocorrencia ON ColaboradorOcorrencia (ColaboradorID, DataOcorrencia);
CREATE INDEX IF NOT EXISTS ix_colaboradorocorrencia_colaboradorocorrenciatipoid ON ColaboradorOcorrencia (ColaboradorOcorrenciaTipoID);
CREATE INDEX IF NOT EXISTS ix_colaboradorocorrencia_usuarioid_dataaviso ON ColaboradorOcorrencia (UsuarioID, DataAviso);
CREATE INDEX IF NOT EXISTS ix_colaboradorocorrencia_dataocorrencia ON ColaboradorOcorrencia (DataOcorrencia);
CREATE INDEX IF NOT EXISTS ix_colaboradorocorrencia_datacadastro ON ColaboradorOcorrencia (DataCadastro);
CREATE TABLE TituloOrganograma (
  TituloOrganogramaID INTEGER PRIMARY KEY AUTOINCREMENT,
  TituloIDPai INTEGER,
  TituloIDFilho INTEGER,
  EmpresaID INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_tituloorganograma_empresaid_tituloidfilho ON TituloOrganograma (EmpresaID, TituloIDFilho);
CREATE INDEX IF NOT EXISTS ix_tituloorganograma_empresaid_tituloidpai ON TituloOrganograma (EmpresaID, TituloIDPai);
CREATE TABLE AnalistaVorstico (
  AnalistaVorsticoID INTEGER PRIMARY KEY AUTOINCREMENT,
  Nome VARCHAR(120),
  Email VARCHAR(120),
  Telefone VARCHAR(30)
);
CREATE TABLE HistoricoAPR (
  HistoricoAPRID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  ColaboradorID INTEGER,
  PessoaFisicaID INTEGER,
  AnalistaVorsticoID INTEGER,
  A VARCHAR(3),
  C VARCHAR(3),
  E VARCHAR(3),
  R VARCHAR(3),
  IF_A DOUBLE,
  IF_C DOUBLE,
  IF_E DOUBLE,
  IF_R DOUBLE,
  ECP INTEGER,
  ENS INTEGER,
  ED INTEGER,
  EDMAX INTEGER,
  EDMIN INTEGER,
  RealizadoEm DATETIME,
  Observacao TEXT,
  UsuarioID INTEGER,
  DataHora DATETIME,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID),
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE RESTRICT,
  FOREIGN KEY (AnalistaVorsticoID) REFERENCES AnalistaVorstico (AnalistaVorsticoID) ON DELETE SET NULL
);
CREATE INDEX IF NOT EXISTS ix_historicoapr_empresaid_colaboradorid_realizadoem ON HistoricoAPR (EmpresaID, ColaboradorID, RealizadoEm);
CREATE INDEX IF NOT EXISTS ix_historicoapr_colaboradorid ON HistoricoAPR (ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_historicoapr_analistavorsticoid ON HistoricoAPR (AnalistaVorsticoID);
CREATE TABLE HistoricoAprArquivo (
  HistoricoAprArquivoID INTEGER PRIMARY KEY AUTOINCREMENT,
  HistoricoAPRID INTEGER NOT NULL,
  Arquivo VARCHAR(120),
  Tipo VARCHAR(80),
  Liberado BOOLEAN,
  FOREIGN KEY (HistoricoAPRID) REFERENCES HistoricoAPR (HistoricoAPRID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_historicoaprarquivo_historicoaprid ON HistoricoAprArquivo (HistoricoAPRID);
CREATE TABLE EquipeVorstica (
  EquipeVorsticaID INTEGER PRIMARY KEY AUTOINCREMENT,
  TCReferencia VARCHAR(150),
  A VARCHAR(5),
  C VARCHAR(5),
  E VARCHAR(5),
  R VARCHAR(5),
  AC VARCHAR(10),
  AR VARCHAR(10),
  ER VARCHAR(10),
  ResumoGeralResumido TEXT,
  ResumoGeralCompleto TEXT,
  NecessidadeGerenciais TEXT,
  AspectoRiscoResumido TEXT,
  AspectoRiscoCompleto TEXT,
  EstiloLideranca TEXT,
  Motivadores TEXT,
  FormasMotivar TEXT,
  Desmotivadores TEXT
);
CREATE INDEX IF NOT EXISTS ix_equipevorstica_tcreferencia ON EquipeVorstica (TCReferencia);
CREATE TABLE FatorPIF (
  FatorPIFID INTEGER PRIMARY KEY AUTOINCREMENT,
  Fator VARCHAR(2) NOT NULL,
  NomeFator VARCHAR(30),
  Resumo TEXT,
  Descritivo TEXT,
  Risco TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_fatorpif_fator ON FatorPIF (Fator);
CREATE TABLE PalavraChavePerfil (
  PalavraChavePerfilID INTEGER PRIMARY KEY AUTOINCREMENT,
  Fator VARCHAR(250) NOT NULL,
  F_0_10 TEXT,
  F_11_20 TEXT,
  F_21_30 TEXT,
  F_31_40 TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_palavrachaveperfil_fator ON PalavraChavePerfil (Fator);
CREATE TABLE TratativaComportamental (
  TratativaComportamentalID INTEGER PRIMARY KEY AUTOINCREMENT,
  InovacaoAltoR TEXT,
  InovacaoBaixoR TEXT,
  PassarTarefaGeneralista TEXT,
  PassarTarefaEspecialista TEXT,
  ReferenciaPlanejador TEXT,
  ReferenciaInovador TEXT,
  FollowUpLivre TEXT,
  FollowUpPreocupado TEXT
);
CREATE TABLE Parametros (
  ParametrosID INTEGER PRIMARY KEY AUTOINCREMENT,
  Tipo VARCHAR(3),
  Host VARCHAR(50),
  Porta INTEGER,
  Senha VARCHAR(50),
  Email VARCHAR(50),
  Msg_CurriculoIncompleto TEXT,
  Msg_CurriculoCompleto TEXT,
  UltimoEnvio DATETIME,
  EnviarACadaDias INTEGER,
  EnviarHora TIME
);
CREATE TABLE Familia (
  FamiliaID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Codigo VARCHAR(6),
  Familia VARCHAR(120) NOT NULL,
  Descricao TEXT,
  FamiliaIDPai INTEGER,
  Matriz BOOLEAN,
  UltimaAtualizacao DATETIME,
  UltimaAtualizacaoCliente DATETIME,
  flag_Exibir BOOLEAN,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID)
);
CREATE INDEX IF NOT EXISTS ix_familia_empresaid ON Familia (EmpresaID);
CREATE INDEX IF NOT EXISTS ix_familia_familiaidpai ON Familia (FamiliaIDPai);
CREATE TABLE Titulo (
  TituloID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  FamiliaID INTEGER NOT NULL,
  Codigo VARCHAR(15),
  Titulo VARCHAR(120),
  Descricao TEXT,
  TituloIDPai INTEGER,
  Ocultar BOOLEAN,
  Revisao VARCHAR(10),
  DataUltimaRevisao DATETIME,
  UltimaAtualizacao DATETIME,
  Visible INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID),
  FOREIGN KEY (FamiliaID) REFERENCES Familia (FamiliaID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_titulo_empresaid_titulo ON Titulo (EmpresaID, Titulo);
CREATE INDEX IF NOT EXISTS ix_titulo_familiaid ON Titulo (FamiliaID);
CREATE INDEX IF NOT EXISTS ix_titulo_tituloidpai ON Titulo (TituloIDPai);
CREATE TABLE TituloPlanoCarreira (
  TituloPlanoCarreiraID INTEGER PRIMARY KEY AUTOINCREMENT,
  TituloID INTEGER NOT NULL,
  Titulo VARCHAR(300) NOT NULL,
  Ordem INTEGER NOT NULL,
  SalarioInicio MONEY,
  SalarioFim MONEY,
  ReajusteMax DOUBLE,
  Mes INTEGER,
  MesFim INTEGER,
  Tipo VARCHAR(1),
  IDPai INTEGER,
  FOREIGN KEY (TituloID) REFERENCES Titulo (TituloID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_tituloplanocarreira_tituloid_ordem ON TituloPlanoCarreira (TituloID, Ordem);
CREATE TABLE TituloPlanoCarreiraTreinamento (
  TituloPlanoCarreiraTreinamentoID INTEGER PRIMARY KEY AUTOINCREMENT,
  TituloPlanoCarreiraID INTEGER NOT NULL,
  TreinamentoID INTEGER,
  FOREIGN KEY (TituloPlanoCarreiraID) REFERENCES TituloPlanoCarreira (TituloPlanoCarreiraID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_tituloplanocarreiratreinamento_tituloplanocarreiraid ON TituloPlanoCarreiraTreinamento (TituloPlanoCarreiraID);
CREATE INDEX IF NOT EXISTS ix_tituloplanocarreiratreinamento_treinamentoid ON TituloPlanoCarreiraTreinamento (TreinamentoID);
CREATE TABLE TituloPlanoCarreiraInstrucao (
  TituloPlanoCarreiraInstrucaoID INTEGER PRIMARY KEY AUTOINCREMENT,
  TituloPlanoCarreiraID INTEGER NOT NULL,
  CategoriaID INTEGER,
  Status VARCHAR(15),
  FOREIGN KEY (TituloPlanoCarreiraID) REFERENCES TituloPlanoCarreira (TituloPlanoCarreiraID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_tituloplanocarreirainstrucao_tituloplanocarreiraid ON TituloPlanoCarreiraInstrucao (TituloPlanoCarreiraID);
CREATE INDEX IF NOT EXISTS ix_tituloplanocarreirainstrucao_categoriaid ON TituloPlanoCarreiraInstrucao (CategoriaID);
CREATE TABLE BaseExperiencia (
  BaseExperienciaID INTEGER PRIMARY KEY AUTOINCREMENT,
  Experiencia VARCHAR(200),
  Descricao TEXT,
  EmpresaID INTEGER NOT NULL,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID)
);
CREATE INDEX IF NOT EXISTS ix_baseexperiencia_empresaid_experiencia ON BaseExperiencia (EmpresaID, Experiencia);
CREATE TABLE TituloPlanoCarreiraBE (
  TituloPlanoCarreiraBEID INTEGER PRIMARY KEY AUTOINCREMENT,
  TituloPlanoCarreiraID INTEGER NOT NULL,
  BaseExperienciaID INTEGER NOT NULL,
  FOREIGN KEY (TituloPlanoCarreiraID) REFERENCES TituloPlanoCarreira (TituloPlanoCarreiraID) ON DELETE CASCADE,
  FOREIGN KEY (BaseExperienciaID) REFERENCES BaseExperiencia (BaseExperienciaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_tituloplanocarreirabe_tituloplanocarreiraid ON TituloPlanoCarreiraBE (TituloPlanoCarreiraID);
CREATE INDEX IF NOT EXISTS ix_tituloplanocarreirabe_baseexperienciaid ON TituloPlanoCarreiraBE (BaseExperienciaID);
CREATE TABLE AreaAtividade (
  AreaAtividadeID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  FamiliaID INTEGER NOT NULL,
  Area VARCHAR(250) NOT NULL,
  Objetivo VARCHAR(500),
  AreaAtividadeIDPai INTEGER,
  UltimaAtualizacao DATETIME,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID),
  FOREIGN KEY (FamiliaID) REFERENCES Familia (FamiliaID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_areaatividade_empresaid_area ON AreaAtividade (EmpresaID, Area);
CREATE INDEX IF NOT EXISTS ix_areaatividade_familiaid ON AreaAtividade (FamiliaID);
CREATE INDEX IF NOT EXISTS ix_areaatividade_areaatividadeidpai ON AreaAtividade (AreaAtividadeIDPai);
CREATE TABLE Atividade (
  AtividadeID INTEGER PRIMARY KEY AUTOINCREMENT,
  AreaAtividadeID INTEGER NOT NULL,
  Atividade VARCHAR(1000) NOT NULL,
  Ordem INTEGER,
  AtividadeIDPai INTEGER,
  UltimaAtualizacao DATETIME,
  FOREIGN KEY (AreaAtividadeID) REFERENCES AreaAtividade (AreaAtividadeID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_atividade_areaatividadeid ON Atividade (AreaAtividadeID);
CREATE INDEX IF NOT EXISTS ix_atividade_atividadeidpai ON Atividade (AtividadeIDPai);
CREATE TABLE AreaAtividadeResultadoE (
  AreaAtividadeResultadoID INTEGER PRIMARY KEY AUTOINCREMENT,
  AreaAtividadeID INTEGER NOT NULL,
  ResultadoEsperado VARCHAR(500),
  FOREIGN KEY (AreaAtividadeID) REFERENCES AreaAtividade (AreaAtividadeID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_areaatividaderesultadoe_areaatividadeid ON AreaAtividadeResultadoE (AreaAtividadeID);
CREATE TABLE AreaAtividadeRecurso (
  AreaAtividadeRecursoID INTEGER PRIMARY KEY AUTOINCREMENT,
  AreaAtividadeID INTEGER NOT NULL,
  RecursoNecessario VARCHAR(350),
  FOREIGN KEY (AreaAtividadeID) REFERENCES AreaAtividade (AreaAtividadeID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_areaatividaderecurso_areaatividadeid ON AreaAtividadeRecurso (AreaAtividadeID);
CREATE TABLE AreaAtividadeDesafios (
  AreaAtividadeDesafiosID INTEGER PRIMARY KEY AUTOINCREMENT,
  AreaAtividadeID INTEGER NOT NULL,
  PrincipaisDesafios VARCHAR(500),
  FOREIGN KEY (AreaAtividadeID) REFERENCES AreaAtividade (AreaAtividadeID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_areaatividadedesafios_areaatividadeid ON AreaAtividadeDesafios (AreaAtividadeID);
CREATE TABLE AreaAtividadeContato (
  AreaAtividadeContatoID INTEGER PRIMARY KEY AUTOINCREMENT,
  AreaAtividadeID INTEGER NOT NULL,
  ContatoExigido VARCHAR(350) NOT NULL,
  Tipo VARCHAR(1) NOT NULL,
  FOREIGN KEY (AreaAtividadeID) REFERENCES AreaAtividade (AreaAtividadeID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_areaatividadecontato_areaatividadeid_tipo ON AreaAtividadeContato (AreaAtividadeID, Tipo);
CREATE TABLE TituloAreaAtividade (
  TituloAreaAtividadeID INTEGER PRIMARY KEY AUTOINCREMENT,
  TituloID INTEGER,
  AreaAtividadeID INTEGER,
  TituloPlanoCarreiraID INTEGER,
  FOREIGN KEY (TituloID) REFERENCES Titulo (TituloID) ON DELETE CASCADE,
  FOREIGN KEY (AreaAtividadeID) REFERENCES AreaAtividade (AreaAtividadeID) ON DELETE RESTRICT,
  FOREIGN KEY (TituloPlanoCarreiraID) REFERENCES TituloPlanoCarreira (TituloPlanoCarreiraID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_tituloareaatividade_tituloid ON TituloAreaAtividade (TituloID);
CREATE INDEX IF NOT EXISTS ix_tituloareaatividade_areaatividadeid ON TituloAreaAtividade (AreaAtividadeID);
CREATE INDEX IF NOT EXISTS ix_tituloareaatividade_tituloplanocarreiraid ON TituloAreaAtividade (TituloPlanoCarreiraID);
CREATE TABLE TituloAreaAtividadeAtividade (
  TAAAtividadeID INTEGER PRIMARY KEY AUTOINCREMENT,
  TituloAreaAtividadeID INTEGER NOT NULL,
  AtividadeID INTEGER NOT NULL,
  Ordem INTEGER,
  FOREIGN KEY (TituloAreaAtividadeID) REFERENCES TituloAreaAtividade (TituloAreaAtividadeID) ON DELETE CASCADE,
  FOREIGN KEY (AtividadeID) REFERENCES Atividade (AtividadeID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_tituloareaatividadeatividade_tituloareaatividadeid ON TituloAreaAtividadeAtividade (TituloAreaAtividadeID);
CREATE INDEX IF NOT EXISTS ix_tituloareaatividadeatividade_atividadeid ON TituloAreaAtividadeAtividade (AtividadeID);
CREATE TABLE GrupoCHA (
  GrupoCHAID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Nome VARCHAR(50),
  UltimaAtualizacao DATETIME,
  UltimaAtualizacaoCliente DATETIME,
  GrupoCHAIDPai INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID)
);
CREATE INDEX IF NOT EXISTS ix_grupocha_empresaid_nome ON GrupoCHA (EmpresaID, Nome);
CREATE INDEX IF NOT EXISTS ix_grupocha_grupochaidpai ON GrupoCHA (GrupoCHAIDPai);
CREATE TABLE GenericoCHA (
  GenericoCHAID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  GrupoCHAID INTEGER,
  Descricao VARCHAR(500),
  Tipo VARCHAR(1),
  UltimaAtualizacao DATETIME,
  GenericoCHAIDPai INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID),
  FOREIGN KEY (GrupoCHAID) REFERENCES GrupoCHA (GrupoCHAID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_genericocha_grupochaid_tipo ON GenericoCHA (GrupoCHAID, Tipo);
CREATE INDEX IF NOT EXISTS ix_genericocha_empresaid ON GenericoCHA (EmpresaID);
CREATE INDEX IF NOT EXISTS ix_genericocha_genericochaidpai ON GenericoCHA (GenericoCHAIDPai);
CREATE TABLE AreaAtividadeCHAGenerico (
  AreaAtividadeCHAGenericoID INTEGER PRIMARY KEY AUTOINCREMENT,
  AreaAtividadeID INTEGER NOT NULL,
  GenericoCHAID INTEGER NOT NULL,
  AreaAtividadeCHAGenericoIDPai INTEGER,
  FOREIGN KEY (AreaAtividadeID) REFERENCES AreaAtividade (AreaAtividadeID) ON DELETE CASCADE,
  FOREIGN KEY (GenericoCHAID) REFERENCES GenericoCHA (GenericoCHAID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_areaatividadechagenerico_areaatividadeid ON AreaAtividadeCHAGenerico (AreaAtividadeID);
CREATE INDEX IF NOT EXISTS ix_areaatividadechagenerico_genericochaid ON AreaAtividadeCHAGenerico (GenericoCHAID);
CREATE INDEX IF NOT EXISTS ix_areaatividadechagenerico_areaatividadechagenericoidpai ON AreaAtividadeCHAGenerico (AreaAtividadeCHAGenericoIDPai);
CREATE TABLE TAAAACHAGenerico (
  TAAAACHAGenericoID INTEGER PRIMARY KEY AUTOINCREMENT,
  TituloAreaAtividadeID INTEGER NOT NULL,
  AreaAtividadeCHAGenericoID INTEGER NOT NULL,
  FOREIGN KEY (TituloAreaAtividadeID) REFERENCES TituloAreaAtividade (TituloAreaAtividadeID) ON DELETE CASCADE,
  FOREIGN KEY (AreaAtividadeCHAGenericoID) REFERENCES AreaAtividadeCHAGenerico (AreaAtividadeCHAGenericoID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_taaaachagenerico_tituloareaatividadeid ON TAAAACHAGenerico (TituloAreaAtividadeID);
CREATE INDEX IF NOT EXISTS ix_taaaachagenerico_areaatividadechagenericoid ON TAAAACHAGenerico (AreaAtividadeCHAGenericoID);
CREATE TABLE EspecialistaCHA (
  EspecialistaCHAID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  GenericoCHAID INTEGER,
  Descricao VARCHAR(500),
  UltimaAtualizacao DATETIME,
  EspecialistaCHAIDPai INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID),
  FOREIGN KEY (GenericoCHAID) REFERENCES GenericoCHA (GenericoCHAID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_especialistacha_genericochaid ON EspecialistaCHA (GenericoCHAID);
CREATE INDEX IF NOT EXISTS ix_especialistacha_empresaid ON EspecialistaCHA (EmpresaID);
CREATE INDEX IF NOT EXISTS ix_especialistacha_especialistachaidpai ON EspecialistaCHA (EspecialistaCHAIDPai);
CREATE TABLE AreaAtividadeCHAEspecialista (
  AreaAtividadeCHAEspecialistaID INTEGER PRIMARY KEY AUTOINCREMENT,
  AreaAtividadeCHAGenericoID INTEGER NOT NULL,
  EspecialistaCHAID INTEGER NOT NULL,
  AreaAtividadeCHAEspecialistaIDPai INTEGER,
  FOREIGN KEY (AreaAtividadeCHAGenericoID) REFERENCES AreaAtividadeCHAGenerico (AreaAtividadeCHAGenericoID) ON DELETE CASCADE,
  FOREIGN KEY (EspecialistaCHAID) REFERENCES EspecialistaCHA (EspecialistaCHAID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_areaatividadechaespecialista_areaatividadechagenericoid ON AreaAtividadeCHAEspecialista (AreaAtividadeCHAGenericoID);
CREATE INDEX IF NOT EXISTS ix_areaatividadechaespecialista_especialistachaid ON AreaAtividadeCHAEspecialista (EspecialistaCHAID);
CREATE INDEX IF NOT EXISTS ix_areaatividadechaespecialista_areaatividadechaes_67623 ON AreaAtividadeCHAEspecialista (AreaAtividadeCHAEspecialistaIDPai);
CREATE TABLE TAAAACHAEspecialista (
  TituloAreaAtividadeID INTEGER NOT NULL,
  AreaAtividadeCHAEspecialistaID INTEGER NOT NULL,
  FOREIGN KEY (TituloAreaAtividadeID) REFERENCES TituloAreaAtividade (TituloAreaAtividadeID) ON DELETE CASCADE,
  FOREIGN KEY (AreaAtividadeCHAEspecialistaID) REFERENCES AreaAtividadeCHAEspecialista (AreaAtividadeCHAEspecialistaID) ON DELETE CASCADE
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_taaaachaespecialista_tituloareaatividadeid_area_90501 ON TAAAACHAEspecialista (TituloAreaAtividadeID, AreaAtividadeCHAEspecialistaID);
CREATE INDEX IF NOT EXISTS ix_taaaachaespecialista_areaatividadechaespecialistaid ON TAAAACHAEspecialista (AreaAtividadeCHAEspecialistaID);
CREATE TABLE TituloReporte (
  TituloID INTEGER NOT NULL,
  TituloIDReporte INTEGER NOT NULL,
  FOREIGN KEY (TituloID) REFERENCES Titulo (TituloID) ON DELETE CASCADE,
  FOREIGN KEY (TituloIDReporte) REFERENCES Titulo (TituloID) ON DELETE CASCADE
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_tituloreporte_tituloid_tituloidreporte ON TituloReporte (TituloID, TituloIDReporte);
CREATE INDEX IF NOT EXISTS ix_tituloreporte_tituloidreporte ON TituloReporte (TituloIDReporte);
CREATE TABLE Equipe (
  EquipeID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Nome VARCHAR(150) NOT NULL,
  Descricao TEXT,
  ColaboradorID INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID),
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE SET NULL
);
CREATE INDEX IF NOT EXISTS ix_equipe_empresaid_nome ON Equipe (EmpresaID, Nome);
CREATE INDEX IF NOT EXISTS ix_equipe_colaboradorid ON Equipe (ColaboradorID);
CREATE TABLE EquipeTitulo (
  EquipeTituloID INTEGER PRIMARY KEY AUTOINCREMENT,
  EquipeID INTEGER NOT NULL,
  TituloID INTEGER NOT NULL,
  FOREIGN KEY (EquipeID) REFERENCES Equipe (EquipeID) ON DELETE CASCADE,
  FOREIGN KEY (TituloID) REFERENCES Titulo (TituloID) ON DELETE CASCADE
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_equipetitulo_tituloid_equipeid ON EquipeTitulo (TituloID, EquipeID);
CREATE INDEX IF NOT EXISTS ix_equipetitulo_equipeid ON EquipeTitulo (EquipeID);
CREATE TABLE PlanoCarreiraAjuste (
  PlanoCarreiraAjusteID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  TituloID INTEGER,
  TituloPlanoCarreiraID INTEGER,
  DataAjuste DATETIME,
  Motivo VARCHAR(700),
  Percentual DOUBLE,
  SalarioInicioAnterior MONEY,
  SalarioFimAnterior MONEY,
  SalarioInicioAtualizado MONEY,
  SalarioFimAtualizado MONEY,
  Revisao INTEGER,
  UsuarioID INTEGER,
  Gerado BOOLEAN,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID),
  FOREIGN KEY (TituloID) REFERENCES Titulo (TituloID) ON DELETE CASCADE,
  FOREIGN KEY (TituloPlanoCarreiraID) REFERENCES TituloPlanoCarreira (TituloPlanoCarreiraID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_planocarreiraajuste_empresaid_dataajuste ON PlanoCarreiraAjuste (EmpresaID, DataAjuste);
CREATE INDEX IF NOT EXISTS ix_planocarreiraajuste_tituloid ON PlanoCarreiraAjuste (TituloID);
CREATE INDEX IF NOT EXISTS ix_planocarreiraajuste_tituloplanocarreiraid ON PlanoCarreiraAjuste (TituloPlanoCarreiraID);
CREATE TABLE AreaAtividadePerfilIdeal (
  AreaAtividadePerfilIdealID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  FamiliaID INTEGER,
  AreaAtividadeID INTEGER,
  AnalistaVorsticoID INTEGER,
  PermitirValidar BOOLEAN,
  ValidadoCliente BOOLEAN,
  UsuarioIDValidado INTEGER,
  ValidadoNaData DATETIME,
  AprovadoCliente BOOLEAN,
  ObsAprovadoCliente TEXT,
  Orientacao VARCHAR(120),
  Estilo VARCHAR(120),
  FollowUp VARCHAR(120),
  ObsParaCliente TEXT,
  ObsParaAdmin TEXT,
  APos INTEGER,
  ANeg INTEGER,
  CPos INTEGER,
  CNeg INTEGER,
  EPos INTEGER,
  ENeg INTEGER,
  RPos INTEGER,
  RNeg INTEGER,
  ATipoPos VARCHAR(50),
  ATipoNeg VARCHAR(50),
  CTipoPos VARCHAR(50),
  CTipoNeg VARCHAR(50),
  ETipoPos VARCHAR(50),
  ETipoNeg VARCHAR(50),
  RTipoPos VARCHAR(50),
  RTipoNeg VARCHAR(50),
  AAPIIDPai INTEGER,
  UltimaAtualizacao DATETIME,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID),
  FOREIGN KEY (FamiliaID) REFERENCES Familia (FamiliaID) ON DELETE RESTRICT,
  FOREIGN KEY (AreaAtividadeID) REFERENCES AreaAtividade (AreaAtividadeID) ON DELETE RESTRICT,
  FOREIGN KEY (AnalistaVorsticoID) REFERENCES AnalistaVorstico (AnalistaVorsticoID) ON DELETE SET NULL,
  FOREIGN KEY (UsuarioIDValidado) REFERENCES Usuario (UsuarioID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_areaatividadeperfilideal_empresaid_areaatividadeid ON AreaAtividadePerfilIdeal (EmpresaID, AreaAtividadeID);
CREATE INDEX IF NOT EXISTS ix_areaatividadeperfilideal_areaatividadeid ON AreaAtividadePerfilIdeal (AreaAtividadeID);
CREATE INDEX IF NOT EXISTS ix_areaatividadeperfilideal_familiaid ON AreaAtividadePerfilIdeal (FamiliaID);
CREATE INDEX IF NOT EXISTS ix_areaatividadeperfilideal_usuarioidvalidado ON AreaAtividadePerfilIdeal (UsuarioIDValidado);
CREATE TABLE PerfilIdealCargo (
  PerfilIdealCargoID INTEGER PRIMARY KEY AUTOINCREMENT,
  AreaAtividadePerfilIdealID INTEGER NOT NULL,
  Opcao INTEGER,
  A INTEGER,
  C INTEGER,
  E INTEGER,
  R INTEGER,
  Observacao TEXT,
  RelatorioPerfil TEXT,
  UltimaAtualizacao DATETIME,
  PerfilIdealCargoIDPai INTEGER,
  FOREIGN KEY (AreaAtividadePerfilIdealID) REFERENCES AreaAtividadePerfilIdeal (AreaAtividadePerfilIdealID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_perfilidealcargo_areaatividadeperfilidealid_opcao ON PerfilIdealCargo (AreaAtividadePerfilIdealID, Opcao);
CREATE TABLE PesquisaSalario (
  PesquisaSalarioID INTEGER PRIMARY KEY AUTOINCREMENT,
  Referente VARCHAR(30)
);
CREATE TABLE PesquisaSalarioGrupo (
  PesquisaSalarioGrupoID INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE TABLE PesquisaSalarioGrupoEmpresa (
  PesquisaSalarioGrupoID INTEGER NOT NULL,
  EmpresaID INTEGER NOT NULL,
  FOREIGN KEY (PesquisaSalarioGrupoID) REFERENCES PesquisaSalarioGrupo (PesquisaSalarioGrupoID) ON DELETE CASCADE,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID)
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_pesquisasalariogrupoempresa_pesquisasalariogrup_47543 ON PesquisaSalarioGrupoEmpresa (PesquisaSalarioGrupoID, EmpresaID);
CREATE INDEX IF NOT EXISTS ix_pesquisasalariogrupoempresa_empresaid ON PesquisaSalarioGrupoEmpresa (EmpresaID);
CREATE TABLE UsuarioPCWeb (
  EmpresaID INTEGER,
  Etapa INTEGER,
  md5config INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID)
);
CREATE INDEX IF NOT EXISTS ix_usuariopcweb_empresaid ON UsuarioPCWeb (EmpresaID);
CREATE TABLE PesquisaSalarioBeneficio (
  PesquisaSalarioBeneficioID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Beneficio VARCHAR(250),
  BeneficioAcento VARCHAR(250),
  Visible INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID)
);
CREATE INDEX IF NOT EXISTS ix_pesquisasalariobeneficio_empresaid ON PesquisaSalarioBeneficio (EmpresaID);
CREATE INDEX IF NOT EXISTS ix_pesquisasalariobeneficio_beneficio ON PesquisaSalarioBeneficio (Beneficio);
CREATE TABLE LogOcupacao (
  LogOcupacaoID INTEGER PRIMARY KEY AUTOINCREMENT,
  FamiliaID INTEGER,
  TituloID INTEGER,
  AreaAtividadeID INTEGER,
  AtividadeID INTEGER,
  Tipo VARCHAR(1),
  UsuarioID INTEGER,
  DataHora DATETIME,
  Acao VARCHAR(1000),
  TipoCHA VARCHAR(1),
  GenericoCHAID INTEGER,
  EspecialistaCHAID INTEGER
);
CREATE INDEX IF NOT EXISTS ix_logocupacao_datahora ON LogOcupacao (DataHora);
CREATE TABLE EquipeMembro (
  EquipeID INTEGER NOT NULL,
  ColaboradorID INTEGER NOT NULL,
  FOREIGN KEY (EquipeID) REFERENCES Equipe (EquipeID) ON DELETE CASCADE,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_equipemembro_equipeid_colaboradorid ON EquipeMembro (EquipeID, ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_equipemembro_colaboradorid ON EquipeMembro (ColaboradorID);
CREATE TABLE EquipeIdeal (
  EquipeIdealID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Titulo VARCHAR(200),
  Observacao TEXT,
  DataHora DATETIME,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID)
);
CREATE INDEX IF NOT EXISTS ix_equipeideal_empresaid ON EquipeIdeal (EmpresaID);
CREATE TABLE EquipeIdealPerfil (
  EquipeIdealPerfilID INTEGER PRIMARY KEY AUTOINCREMENT,
  EquipeIdealID INTEGER NOT NULL,
  AAPIID INTEGER,
  PerfilIdealCargoID INTEGER,
  Qtd INTEGER,
  FOREIGN KEY (EquipeIdealID) REFERENCES EquipeIdeal (EquipeIdealID) ON DELETE CASCADE,
  FOREIGN KEY (AAPIID) REFERENCES AreaAtividadePerfilIdeal (AreaAtividadePerfilIdealID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_equipeidealperfil_equipeidealid ON EquipeIdealPerfil (EquipeIdealID);
CREATE INDEX IF NOT EXISTS ix_equipeidealperfil_aapiid ON EquipeIdealPerfil (AAPIID);
CREATE TABLE EquipeEquipeIdeal (
  EquipeEquipeIdealID INTEGER PRIMARY KEY AUTOINCREMENT,
  EquipeID INTEGER NOT NULL,
  EquipeIdealID INTEGER NOT NULL,
  FOREIGN KEY (EquipeID) REFERENCES Equipe (EquipeID) ON DELETE CASCADE,
  FOREIGN KEY (EquipeIdealID) REFERENCES EquipeIdeal (EquipeIdealID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_equipeequipeideal_equipeid ON EquipeEquipeIdeal (EquipeID);
CREATE INDEX IF NOT EXISTS ix_equipeequipeideal_equipeidealid ON EquipeEquipeIdeal (EquipeIdealID);
CREATE TABLE GestaoEncontro (
  GestaoEncontroID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Titulo VARCHAR(100) NOT NULL,
  Objetivo TEXT,
  DataMeta DATE NOT NULL,
  EncontroFinalizado BOOLEAN DEFAULT FALSE,
  AnalistaVorsticoID INTEGER,
  UsuarioID INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID),
  FOREIGN KEY (AnalistaVorsticoID) REFERENCES AnalistaVorstico (AnalistaVorsticoID) ON DELETE SET NULL
);
CREATE INDEX IF NOT EXISTS ix_gestaoencontro_empresaid ON GestaoEncontro (EmpresaID);
CREATE INDEX IF NOT EXISTS ix_gestaoencontro_usuarioid ON GestaoEncontro (UsuarioID);
CREATE TABLE GestaoEncontroColaborador (
  GestaoEncontroColaboradorID INTEGER PRIMARY KEY AUTOINCREMENT,
  GestaoEncontroID INTEGER NOT NULL,
  ColaboradorID INTEGER NOT NULL,
  EmpresaID INTEGER,
  FOREIGN KEY (GestaoEncontroID) REFERENCES GestaoEncontro (GestaoEncontroID) ON DELETE CASCADE,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID)
);
CREATE INDEX IF NOT EXISTS ix_gestaoencontrocolaborador_gestaoencontroid_colaboradorid ON GestaoEncontroColaborador (GestaoEncontroID, ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_gestaoencontrocolaborador_colaboradorid ON GestaoEncontroColaborador (ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_gestaoencontrocolaborador_empresaid ON GestaoEncontroColaborador (EmpresaID);
CREATE TABLE GestaoEncontroIndicador (
  GestaoEncontroIndicadorID INTEGER PRIMARY KEY AUTOINCREMENT,
  GestaoEncontroID INTEGER NOT NULL,
  Indicador VARCHAR(500) NOT NULL,
  Feito BOOLEAN DEFAULT FALSE,
  FOREIGN KEY (GestaoEncontroID) REFERENCES GestaoEncontro (GestaoEncontroID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_gestaoencontroindicador_gestaoencontroid ON GestaoEncontroIndicador (GestaoEncontroID);
CREATE TABLE GestaoEncontroEncontro (
  GestaoEncontroEncontroID INTEGER PRIMARY KEY AUTOINCREMENT,
  GestaoEncontroID INTEGER NOT NULL,
  EncontroNum INTEGER,
  Data DATE,
  HoraInicio TIME,
  HoraFim TIME,
  Passos INTEGER DEFAULT 0,
  Tema VARCHAR(100),
  Detalhes TEXT,
  Script TEXT,
  Efetivado BOOLEAN,
  Preparar BOOLEAN,
  FOREIGN KEY (GestaoEncontroID) REFERENCES GestaoEncontro (GestaoEncontroID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_gestaoencontroencontro_gestaoencontroid_encontronum ON GestaoEncontroEncontro (GestaoEncontroID, EncontroNum);
CREATE TABLE GestaoEncontroEncontroTarefa (
  GestaoEncontroEncontroTarefaID INTEGER PRIMARY KEY AUTOINCREMENT,
  GestaoEncontroEncontroID INTEGER NOT NULL,
  Tarefa VARCHAR(500) NOT NULL,
  Feita BOOLEAN DEFAULT FALSE,
  FOREIGN KEY (GestaoEncontroEncontroID) REFERENCES GestaoEncontroEncontro (GestaoEncontroEncontroID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_gestaoencontroencontrotarefa_gestaoencontroencontroid ON GestaoEncontroEncontroTarefa (GestaoEncontroEncontroID);
CREATE TABLE GestaoEncontroEncontroLicao (
  GestaoEncontroEncontroLicaoID INTEGER PRIMARY KEY AUTOINCREMENT,
  GestaoEncontroEncontroID INTEGER NOT NULL,
  Licao VARCHAR(200) NOT NULL,
  FOREIGN KEY (GestaoEncontroEncontroID) REFERENCES GestaoEncontroEncontro (GestaoEncontroEncontroID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_gestaoencontroencontrolicao_gestaoencontroencontroid ON GestaoEncontroEncontroLicao (GestaoEncontroEncontroID);
CREATE TABLE CriterioAvaliacao (
  CriterioAvaliacaoID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Titulo VARCHAR(200) NOT NULL,
  Obs TEXT,
  DataHora DATETIME,
  Habilidades INTEGER DEFAULT 40,
  Experiencias INTEGER DEFAULT 60,
  AreaAtividadeID INTEGER,
  TituloID INTEGER,
  TituloPlanoCarreiraID INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID),
  FOREIGN KEY (AreaAtividadeID) REFERENCES AreaAtividade (AreaAtividadeID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_criterioavaliacao_empresaid_titulo ON CriterioAvaliacao (EmpresaID, Titulo);
CREATE INDEX IF NOT EXISTS ix_criterioavaliacao_areaatividadeid ON CriterioAvaliacao (AreaAtividadeID);
CREATE TABLE CriterioAvaliacaoCH (
  CriterioAvaliacaoCHID INTEGER PRIMARY KEY AUTOINCREMENT,
  CriterioAvaliacaoID INTEGER NOT NULL,
  GenericoCHAID INTEGER,
  Peso INTEGER,
  FOREIGN KEY (CriterioAvaliacaoID) REFERENCES CriterioAvaliacao (CriterioAvaliacaoID) ON DELETE CASCADE,
  FOREIGN KEY (GenericoCHAID) REFERENCES GenericoCHA (GenericoCHAID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_criterioavaliacaoch_criterioavaliacaoid ON CriterioAvaliacaoCH (CriterioAvaliacaoID);
CREATE INDEX IF NOT EXISTS ix_criterioavaliacaoch_genericochaid ON CriterioAvaliacaoCH (GenericoCHAID);
CREATE TABLE CriterioAvaliacaoBE (
  CriterioAvaliacaoBEID INTEGER PRIMARY KEY AUTOINCREMENT,
  CriterioAvaliacaoID INTEGER NOT NULL,
  BaseExperienciaID INTEGER,
  Peso INTEGER,
  FOREIGN KEY (CriterioAvaliacaoID) REFERENCES CriterioAvaliacao (CriterioAvaliacaoID) ON DELETE CASCADE,
  FOREIGN KEY (BaseExperienciaID) REFERENCES BaseExperiencia (BaseExperienciaID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_criterioavaliacaobe_criterioavaliacaoid ON CriterioAvaliacaoBE (CriterioAvaliacaoID);
CREATE INDEX IF NOT EXISTS ix_criterioavaliacaobe_baseexperienciaid ON CriterioAvaliacaoBE (BaseExperienciaID);
CREATE TABLE CriterioAvaliacaoItem (
  CriterioAvaliacaoItemID INTEGER PRIMARY KEY AUTOINCREMENT,
  CriterioAvaliacaoID INTEGER,
  Criterio VARCHAR(100),
  Peso INTEGER,
  FOREIGN KEY (CriterioAvaliacaoID) REFERENCES CriterioAvaliacao (CriterioAvaliacaoID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_criterioavaliacaoitem_criterioavaliacaoid ON CriterioAvaliacaoItem (CriterioAvaliacaoID);
CREATE TABLE CriterioAvaliacaoColaborador (
  CriterioAvaliacaoColaboradorID INTEGER PRIMARY KEY AUTOINCREMENT,
  CriterioAvaliacaoID INTEGER NOT NULL,
  ColaboradorID INTEGER NOT NULL,
  PontuacaoRanking DOUBLE,
  DataCadastro DATETIME,
  DataAtualizacao DATETIME,
  Validado BOOLEAN DEFAULT FALSE,
  UsuarioIDResp INTEGER,
  token VARCHAR(30),
  FOREIGN KEY (CriterioAvaliacaoID) REFERENCES CriterioAvaliacao (CriterioAvaliacaoID) ON DELETE RESTRICT,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_criterioavaliacaocolaborador_colaboradorid_crit_30932 ON CriterioAvaliacaoColaborador (ColaboradorID, CriterioAvaliacaoID);
CREATE INDEX IF NOT EXISTS ix_criterioavaliacaocolaborador_criterioavaliacaoid_token ON CriterioAvaliacaoColaborador (CriterioAvaliacaoID, token);
CREATE TABLE CriterioAvaliacaoColaboradorItem (
  CriterioAvaliacaoColaboradorItemID INTEGER PRIMARY KEY AUTOINCREMENT,
  CriterioAvaliacaoColaboradorID INTEGER NOT NULL,
  CriterioAvaliacaoCHID INTEGER,
  CriterioAvaliacaoBEID INTEGER,
  Ativo BOOLEAN,
  FOREIGN KEY (CriterioAvaliacaoColaboradorID) REFERENCES CriterioAvaliacaoColaborador (CriterioAvaliacaoColaboradorID) ON DELETE CASCADE,
  FOREIGN KEY (CriterioAvaliacaoCHID) REFERENCES CriterioAvaliacaoCH (CriterioAvaliacaoCHID) ON DELETE CASCADE,
  FOREIGN KEY (CriterioAvaliacaoBEID) REFERENCES CriterioAvaliacaoBE (CriterioAvaliacaoBEID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_criterioavaliacaocolaboradoritem_criterioavalia_61435 ON CriterioAvaliacaoColaboradorItem (CriterioAvaliacaoColaboradorID);
CREATE INDEX IF NOT EXISTS ix_criterioavaliacaocolaboradoritem_criterioavaliacaochid ON CriterioAvaliacaoColaboradorItem (CriterioAvaliacaoCHID);
CREATE INDEX IF NOT EXISTS ix_criterioavaliacaocolaboradoritem_criterioavaliacaobeid ON CriterioAvaliacaoColaboradorItem (CriterioAvaliacaoBEID);
CREATE TABLE ProcessoSelecao (
  ProcessoSelecaoID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Titulo VARCHAR(200) NOT NULL,
  Obs TEXT,
  DataInicio DATE,
  DataTermino DATE,
  Status VARCHAR(1),
  DataHora DATETIME,
  Salario MONEY NOT NULL,
  Periodo VARCHAR(50) NOT NULL,
  AreaAtividadeID INTEGER NOT NULL,
  CriterioAvaliacaoID INTEGER NOT NULL,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID),
  FOREIGN KEY (AreaAtividadeID) REFERENCES AreaAtividade (AreaAtividadeID) ON DELETE RESTRICT,
  FOREIGN KEY (CriterioAvaliacaoID) REFERENCES CriterioAvaliacao (CriterioAvaliacaoID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_processoselecao_empresaid_titulo ON ProcessoSelecao (EmpresaID, Titulo);
CREATE INDEX IF NOT EXISTS ix_processoselecao_areaatividadeid ON ProcessoSelecao (AreaAtividadeID);
CREATE INDEX IF NOT EXISTS ix_processoselecao_criterioavaliacaoid ON ProcessoSelecao (CriterioAvaliacaoID);
CREATE TABLE ProcessoSelecaoRequisitos (
  ProcessoSelecaoRequisitosID INTEGER PRIMARY KEY AUTOINCREMENT,
  ProcessoSelecaoID INTEGER NOT NULL,
  Requisito VARCHAR(300),
  FOREIGN KEY (ProcessoSelecaoID) REFERENCES ProcessoSelecao (ProcessoSelecaoID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_processoselecaorequisitos_processoselecaoid ON ProcessoSelecaoRequisitos (ProcessoSelecaoID);
CREATE TABLE ProcessoSelecaoColaborador (
  ProcessoSelecaoColaboradorID INTEGER PRIMARY KEY AUTOINCREMENT,
  ProcessoSelecaoID INTEGER NOT NULL,
  ColaboradorID INTEGER NOT NULL,
  FOREIGN KEY (ProcessoSelecaoID) REFERENCES ProcessoSelecao (ProcessoSelecaoID) ON DELETE CASCADE,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_processoselecaocolaborador_processoselecaoid_co_50142 ON ProcessoSelecaoColaborador (ProcessoSelecaoID, ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_processoselecaocolaborador_colaboradorid ON ProcessoSelecaoColaborador (ColaboradorID);
CREATE TABLE ColaboradorEntrevista (
  ColaboradorEntrevistaID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER NOT NULL,
  Data DATE,
  Participantes VARCHAR(100) NOT NULL,
  Discritivo VARCHAR(100) NOT NULL,
  Observacoes TEXT,
  ProcessoSelecaoID INTEGER,
  UsuarioID INTEGER,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE,
  FOREIGN KEY (ProcessoSelecaoID) REFERENCES ProcessoSelecao (ProcessoSelecaoID) ON DELETE SET NULL
);
CREATE INDEX IF NOT EXISTS ix_colaboradorentrevista_colaboradorid_data ON ColaboradorEntrevista (ColaboradorID, Data);
CREATE INDEX IF NOT EXISTS ix_colaboradorentrevista_processoselecaoid ON ColaboradorEntrevista (ProcessoSelecaoID);
CREATE TABLE PreMapeamento (
  EmpresaID INTEGER NOT NULL,
  ColaboradorID INTEGER NOT NULL,
  UsuarioID INTEGER NOT NULL,
  A INTEGER,
  C INTEGER,
  E INTEGER,
  R INTEGER,
  DataHora DATETIME,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID),
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_premapeamento_empresaid_colaboradorid_usuarioid ON PreMapeamento (EmpresaID, ColaboradorID, UsuarioID);
CREATE INDEX IF NOT EXISTS ix_premapeamento_empresaid_colaboradorid_datahora ON PreMapeamento (EmpresaID, ColaboradorID, DataHora);
CREATE INDEX IF NOT EXISTS ix_premapeamento_colaboradorid ON PreMapeamento (ColaboradorID);
CREATE TABLE FormatoResposta (
  FormatoRespostaID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Titulo VARCHAR(150) NOT NULL,
  Observacao TEXT,
  DataHora DATETIME,
  FormatoRespostaIDPai INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_formatoresposta_empresaid ON FormatoResposta (EmpresaID);
CREATE INDEX IF NOT EXISTS ix_formatoresposta_formatorespostaidpai ON FormatoResposta (FormatoRespostaIDPai);
CREATE TABLE FormatoRespostaResposta (
  FormatoRespostaRespostaID INTEGER PRIMARY KEY AUTOINCREMENT,
  FormatoRespostaID INTEGER NOT NULL,
  Ordem INTEGER NOT NULL,
  Titulo VARCHAR(500) NOT NULL,
  TituloPHP VARCHAR(4000),
  FormatoRespostaRespostaIDPai INTEGER,
  FOREIGN KEY (FormatoRespostaID) REFERENCES FormatoResposta (FormatoRespostaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_formatorespostaresposta_formatorespostaid_ordem ON FormatoRespostaResposta (FormatoRespostaID, Ordem);
CREATE INDEX IF NOT EXISTS ix_formatorespostaresposta_formatorespostarespostaidpai ON FormatoRespostaResposta (FormatoRespostaRespostaIDPai);
CREATE TABLE Avaliacao (
  AvaliacaoID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Titulo VARCHAR(150) NOT NULL,
  TituloPHP VARCHAR(1200),
  Obs TEXT,
  TextoIniciar TEXT,
  TextoFinalizar TEXT,
  TextoIniciarPHP TEXT,
  TextoFinalizarPHP TEXT,
  Tipo VARCHAR(1) DEFAULT 'D',
  AutoAvaliar BOOLEAN DEFAULT TRUE,
  Iniciado BOOLEAN DEFAULT FALSE,
  DataHora DATETIME,
  DataIniciado DATE,
  AvaliacaoIDPai INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_avaliacao_empresaid_iniciado ON Avaliacao (EmpresaID, Iniciado);
CREATE INDEX IF NOT EXISTS ix_avaliacao_avaliacaoidpai ON Avaliacao (AvaliacaoIDPai);
CREATE TABLE AvaliacaoQuestaoTitulo (
  AvaliacaoQuestaoTituloID INTEGER PRIMARY KEY AUTOINCREMENT,
  AvaliacaoID INTEGER NOT NULL,
  Ordem INTEGER,
  Titulo TEXT NOT NULL,
  TituloPHP TEXT,
  AvaliacaoQuestaoTituloIDPai INTEGER,
  FOREIGN KEY (AvaliacaoID) REFERENCES Avaliacao (AvaliacaoID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_avaliacaoquestaotitulo_avaliacaoid_ordem ON AvaliacaoQuestaoTitulo (AvaliacaoID, Ordem);
CREATE INDEX IF NOT EXISTS ix_avaliacaoquestaotitulo_avaliacaoquestaotituloidpai ON AvaliacaoQuestaoTitulo (AvaliacaoQuestaoTituloIDPai);
CREATE TABLE AvaliacaoQuestao (
  AvaliacaoQuestaoID INTEGER PRIMARY KEY AUTOINCREMENT,
  AvaliacaoQuestaoTituloID INTEGER NOT NULL,
  Ordem INTEGER,
  Questao VARCHAR(300) NOT NULL,
  QuestaoPHP VARCHAR(2400),
  TipoResposta VARCHAR(1) DEFAULT 'U',
  FormatoRespostaID INTEGER,
  FormatoRespostaRespostaID INTEGER,
  Obrigatorio BOOLEAN DEFAULT TRUE,
  CalcularAceitacao BOOLEAN,
  PermitirJustificativa BOOLEAN DEFAULT FALSE,
  AvaliacaoQuestaoIDPai INTEGER,
  FOREIGN KEY (AvaliacaoQuestaoTituloID) REFERENCES AvaliacaoQuestaoTitulo (AvaliacaoQuestaoTituloID) ON DELETE CASCADE,
  FOREIGN KEY (FormatoRespostaID) REFERENCES FormatoResposta (FormatoRespostaID),
  FOREIGN KEY (FormatoRespostaRespostaID) REFERENCES FormatoRespostaResposta (FormatoRespostaRespostaID)
);
CREATE INDEX IF NOT EXISTS ix_avaliacaoquestao_avaliacaoquestaotituloid_ordem ON AvaliacaoQuestao (AvaliacaoQuestaoTituloID, Ordem);
CREATE INDEX IF NOT EXISTS ix_avaliacaoquestao_formatorespostaid ON AvaliacaoQuestao (FormatoRespostaID);
CREATE INDEX IF NOT EXISTS ix_avaliacaoquestao_formatorespostarespostaid ON AvaliacaoQuestao (FormatoRespostaRespostaID);
CREATE INDEX IF NOT EXISTS ix_avaliacaoquestao_avaliacaoquestaoidpai ON AvaliacaoQuestao (AvaliacaoQuestaoIDPai);
CREATE TABLE AvaliacaoCampanha (
  AvaliacaoCampanhaID INTEGER PRIMARY KEY AUTOINCREMENT,
  AvaliacaoID INTEGER NOT NULL,
  Titulo VARCHAR(200) NOT NULL,
  Obs TEXT,
  DataInicio DATE,
  Iniciada BOOLEAN DEFAULT FALSE,
  FOREIGN KEY (AvaliacaoID) REFERENCES Avaliacao (AvaliacaoID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_avaliacaocampanha_avaliacaoid ON AvaliacaoCampanha (AvaliacaoID);
CREATE INDEX IF NOT EXISTS ix_avaliacaocampanha_datainicio ON AvaliacaoCampanha (DataInicio);
CREATE TABLE AvaliacaoAvaliados (
  AvaliacaoAvaliadosID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER NOT NULL,
  AvaliacaoID INTEGER NOT NULL,
  AvaliacaoCampanhaID INTEGER NOT NULL,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE,
  FOREIGN KEY (AvaliacaoID) REFERENCES Avaliacao (AvaliacaoID) ON DELETE CASCADE,
  FOREIGN KEY (AvaliacaoCampanhaID) REFERENCES AvaliacaoCampanha (AvaliacaoCampanhaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_avaliacaoavaliados_avaliacaocampanhaid_colaboradorid ON AvaliacaoAvaliados (AvaliacaoCampanhaID, ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_avaliacaoavaliados_avaliacaoid ON AvaliacaoAvaliados (AvaliacaoID);
CREATE INDEX IF NOT EXISTS ix_avaliacaoavaliados_colaboradorid ON AvaliacaoAvaliados (ColaboradorID);
CREATE TABLE AvaliacaoAvaliadores (
  AvaliacaoAvaliadoresID INTEGER PRIMARY KEY AUTOINCREMENT,
  AvaliacaoID INTEGER NOT NULL,
  AvaliacaoCampanhaID INTEGER NOT NULL,
  ColaboradorID INTEGER,
  Nome VARCHAR(100),
  Email VARCHAR(100),
  FOREIGN KEY (AvaliacaoID) REFERENCES Avaliacao (AvaliacaoID) ON DELETE CASCADE,
  FOREIGN KEY (AvaliacaoCampanhaID) REFERENCES AvaliacaoCampanha (AvaliacaoCampanhaID) ON DELETE CASCADE,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_avaliacaoavaliadores_avaliacaocampanhaid_colaboradorid ON AvaliacaoAvaliadores (AvaliacaoCampanhaID, ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_avaliacaoavaliadores_avaliacaoid ON AvaliacaoAvaliadores (AvaliacaoID);
CREATE INDEX IF NOT EXISTS ix_avaliacaoavaliadores_colaboradorid ON AvaliacaoAvaliadores (ColaboradorID);
CREATE TABLE AvaliacaoAvaliadoresLogin (
  AvaliacaoAvaliadoresLoginID INTEGER PRIMARY KEY AUTOINCREMENT,
  AvaliacaoAvaliadoresID INTEGER NOT NULL,
  AvaliacaoAvaliadosID INTEGER,
  Login VARCHAR(15),
  Senha VARCHAR(15),
  Bloqueado BOOLEAN DEFAULT FALSE,
  Contador INTEGER DEFAULT 0,
  Enviado BOOLEAN,
  DataRespondido DATETIME,
  IDUnico VARCHAR(120),
  FOREIGN KEY (AvaliacaoAvaliadoresID) REFERENCES AvaliacaoAvaliadores (AvaliacaoAvaliadoresID) ON DELETE CASCADE,
  FOREIGN KEY (AvaliacaoAvaliadosID) REFERENCES AvaliacaoAvaliados (AvaliacaoAvaliadosID) ON DELETE CASCADE
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_avaliacaoavaliadoreslogin_login_senha ON AvaliacaoAvaliadoresLogin (Login, Senha);
CREATE UNIQUE INDEX IF NOT EXISTS ix_avaliacaoavaliadoreslogin_idunico ON AvaliacaoAvaliadoresLogin (IDUnico);
CREATE INDEX IF NOT EXISTS ix_avaliacaoavaliadoreslogin_avaliacaoavaliadoresid ON AvaliacaoAvaliadoresLogin (AvaliacaoAvaliadoresID);
CREATE INDEX IF NOT EXISTS ix_avaliacaoavaliadoreslogin_avaliacaoavaliadosid ON AvaliacaoAvaliadoresLogin (AvaliacaoAvaliadosID);
CREATE TABLE AvaliacaoQuestaoResposta (
  AvaliacaoQuestaoRespostaID INTEGER PRIMARY KEY AUTOINCREMENT,
  AvaliacaoQuestaoID INTEGER NOT NULL,
  AvaliacaoAvaliadoresLoginID INTEGER NOT NULL,
  FormatoRespostaRespostaID INTEGER,
  TextoSimples VARCHAR(300),
  TextoLongo TEXT,
  FOREIGN KEY (AvaliacaoQuestaoID) REFERENCES AvaliacaoQuestao (AvaliacaoQuestaoID) ON DELETE RESTRICT,
  FOREIGN KEY (AvaliacaoAvaliadoresLoginID) REFERENCES AvaliacaoAvaliadoresLogin (AvaliacaoAvaliadoresLoginID) ON DELETE RESTRICT,
  FOREIGN KEY (FormatoRespostaRespostaID) REFERENCES FormatoRespostaResposta (FormatoRespostaRespostaID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_avaliacaoquestaoresposta_avaliacaoquestaoid ON AvaliacaoQuestaoResposta (AvaliacaoQuestaoID);
CREATE INDEX IF NOT EXISTS ix_avaliacaoquestaoresposta_avaliacaoavaliadoresloginid ON AvaliacaoQuestaoResposta (AvaliacaoAvaliadoresLoginID);
CREATE INDEX IF NOT EXISTS ix_avaliacaoquestaoresposta_formatorespostarespostaid ON AvaliacaoQuestaoResposta (FormatoRespostaRespostaID);
CREATE TABLE Treinamento (
  TreinamentoID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER NOT NULL,
  Codigo VARCHAR(40),
  Titulo VARCHAR(300) NOT NULL,
  Descricao TEXT,
  Local VARCHAR(300),
  DataHora DATETIME,
  Concluido BOOLEAN DEFAULT FALSE,
  Validade INTEGER,
  TipoValidade VARCHAR(1),
  EmpresaIDFilial INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_treinamento_empresaid_datahora ON Treinamento (EmpresaID, DataHora);
CREATE TABLE TreinamentoData (
  TreinamentoDataID INTEGER PRIMARY KEY AUTOINCREMENT,
  TreinamentoID INTEGER NOT NULL,
  Data DATE NOT NULL,
  Inicio TIME,
  Termino TIME,
  Intervalo TIME,
  FOREIGN KEY (TreinamentoID) REFERENCES Treinamento (TreinamentoID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_treinamentodata_treinamentoid_data ON TreinamentoData (TreinamentoID, Data);
CREATE INDEX IF NOT EXISTS ix_treinamentodata_data ON TreinamentoData (Data);
CREATE TABLE TreinamentoColaborador (
  TreinamentoColaboradorID INTEGER PRIMARY KEY AUTOINCREMENT,
  TreinamentoID INTEGER NOT NULL,
  ColaboradorID INTEGER NOT NULL,
  FOREIGN KEY (TreinamentoID) REFERENCES Treinamento (TreinamentoID) ON DELETE CASCADE,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_treinamentocolaborador_treinamentoid_colaboradorid ON TreinamentoColaborador (TreinamentoID, ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_treinamentocolaborador_colaboradorid ON TreinamentoColaborador (ColaboradorID);
CREATE TABLE TreinamentoTurma (
  TreinamentoTurmaID INTEGER PRIMARY KEY AUTOINCREMENT,
  TreinamentoID INTEGER NOT NULL,
  Titulo VARCHAR(300) NOT NULL,
  DataCadastro DATE,
  Concluido BOOLEAN DEFAULT FALSE,
  Obs TEXT,
  DataConclusao DATETIME,
  FOREIGN KEY (TreinamentoID) REFERENCES Treinamento (TreinamentoID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_treinamentoturma_treinamentoid ON TreinamentoTurma (TreinamentoID);
CREATE TABLE TreinamentoTurmaColaborador (
  TreinamentoTurmaColaboradorID INTEGER PRIMARY KEY AUTOINCREMENT,
  TreinamentoTurmaID INTEGER NOT NULL,
  ColaboradorID INTEGER NOT NULL,
  FOREIGN KEY (TreinamentoTurmaID) REFERENCES TreinamentoTurma (TreinamentoTurmaID) ON DELETE CASCADE,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_treinamentoturmacolaborador_treinamentoturmaid__94761 ON TreinamentoTurmaColaborador (TreinamentoTurmaID, ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_treinamentoturmacolaborador_colaboradorid ON TreinamentoTurmaColaborador (ColaboradorID);
CREATE TABLE TreinamentoEmail (
  TreinamentoEmailID INTEGER PRIMARY KEY AUTOINCREMENT,
  TreinamentoID INTEGER NOT NULL,
  Data DATE,
  Hora TIME,
  CC TEXT,
  CCO TEXT,
  Assunto VARCHAR(200),
  Mensagem TEXT,
  Descricao TEXT,
  Enviado BOOLEAN DEFAULT FALSE,
  DataEnvio DATETIME,
  FOREIGN KEY (TreinamentoID) REFERENCES Treinamento (TreinamentoID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_treinamentoemail_treinamentoid ON TreinamentoEmail (TreinamentoID);
CREATE INDEX IF NOT EXISTS ix_treinamentoemail_enviado_data ON TreinamentoEmail (Enviado, Data);
CREATE TABLE TreinamentoEmailColaborador (
  TreinamentoEmailColaborador INTEGER PRIMARY KEY AUTOINCREMENT,
  TreinamentoEmailID INTEGER NOT NULL,
  ColaboradorID INTEGER NOT NULL,
  FOREIGN KEY (TreinamentoEmailID) REFERENCES TreinamentoEmail (TreinamentoEmailID) ON DELETE CASCADE,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_treinamentoemailcolaborador_treinamentoemailid__72754 ON TreinamentoEmailColaborador (TreinamentoEmailID, ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_treinamentoemailcolaborador_colaboradorid ON TreinamentoEmailColaborador (ColaboradorID);
CREATE TABLE Arquivos (
  ArquivosID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER NOT NULL,
  TreinamentoID INTEGER NOT NULL,
  Titulo VARCHAR(100) NOT NULL,
  NomeArquivo VARCHAR(100) NOT NULL,
  Bytes BIGINT NOT NULL,
  Obs TEXT,
  DataHora DATETIME,
  UsuarioID INTEGER,
  Arquivo BLOB NOT NULL,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE,
  FOREIGN KEY (TreinamentoID) REFERENCES Treinamento (TreinamentoID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_arquivos_treinamentoid ON Arquivos (TreinamentoID);
CREATE INDEX IF NOT EXISTS ix_arquivos_empresaid ON Arquivos (EmpresaID);
CREATE TABLE INSS (
  INSSID INTEGER PRIMARY KEY AUTOINCREMENT,
  Ano INTEGER,
  ValorInicio MONEY,
  ValorFinal MONEY,
  Aliquota DOUBLE,
  MesInicio INTEGER
);
CREATE INDEX IF NOT EXISTS ix_inss_ano ON INSS (Ano);
CREATE TABLE FGTS (
  FGTSID INTEGER PRIMARY KEY AUTOINCREMENT,
  Ano INTEGER NOT NULL,
  Aliquota DOUBLE NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_fgts_ano ON FGTS (Ano);
CREATE TABLE IRRF (
  IRPFID INTEGER PRIMARY KEY AUTOINCREMENT,
  DataInicio DATE,
  DataTermino DATE,
  ValorInicio MONEY,
  ValorFinal MONEY,
  Aliquota DOUBLE,
  DeduzirIR MONEY,
  DescontoDependente MONEY,
  DescontoSimplificado MONEY
);
CREATE INDEX IF NOT EXISTS ix_irrf_datainicio_datatermino ON IRRF (DataInicio, DataTermino);
CREATE TABLE FolhaPagamentoItem (
  FolhaPagamentoItemID INTEGER PRIMARY KEY AUTOINCREMENT,
  Codigo INTEGER NOT NULL,
  Descricao VARCHAR(100) NOT NULL,
  Bonificacao BOOLEAN DEFAULT FALSE,
  TipoValor VARCHAR(1) NOT NULL,
  TipoDesconto VARCHAR(1) NOT NULL,
  ValorReferencia DOUBLE NOT NULL,
  EmpresaID INTEGER,
  Padrao BOOLEAN DEFAULT FALSE,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_folhapagamentoitem_empresaid ON FolhaPagamentoItem (EmpresaID);
CREATE INDEX IF NOT EXISTS ix_folhapagamentoitem_padrao ON FolhaPagamentoItem (Padrao);
CREATE TABLE FolhaPagamento (
  FolhaPagamentoID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER NOT NULL,
  Referencia DATE,
  TituloID INTEGER,
  ColaboradorAdmissaoRescisaoID INTEGER,
  SalarioBase MONEY,
  HashNum VARCHAR(20),
  TotalVencimento MONEY,
  TotalDesconto MONEY,
  SalarioLiquido MONEY,
  BaseFGTS MONEY,
  BaseINSS MONEY,
  BaseIRRF MONEY,
  FGTS MONEY,
  FaixaIRRF DOUBLE,
  Validado BOOLEAN DEFAULT FALSE,
  Demissao BOOLEAN DEFAULT FALSE,
  AvisoPrevio MONEY,
  MultaFGTS MONEY,
  FeriasProporcional MONEY,
  DecimoTerceiroProporcional MONEY,
  Multa MONEY,
  OutrosEncargos MONEY,
  Descricao TEXT,
  UsuarioID INTEGER,
  DataHoraRegistro DATETIME,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID),
  FOREIGN KEY (ColaboradorAdmissaoRescisaoID) REFERENCES ColaboradorAdmissaoRescisao (ColaboradorAdmissaoRescisaoID)
);
CREATE INDEX IF NOT EXISTS ix_folhapagamento_colaboradorid_referencia ON FolhaPagamento (ColaboradorID, Referencia);
CREATE INDEX IF NOT EXISTS ix_folhapagamento_colaboradoradmissaorescisaoid ON FolhaPagamento (ColaboradorAdmissaoRescisaoID);
CREATE INDEX IF NOT EXISTS ix_folhapagamento_referencia ON FolhaPagamento (Referencia);
CREATE INDEX IF NOT EXISTS ix_folhapagamento_hashnum ON FolhaPagamento (HashNum);
CREATE TABLE FolhaPagamentoDetalhe (
  FolhaPagamentoDetalheID INTEGER PRIMARY KEY AUTOINCREMENT,
  FolhaPagamentoID INTEGER NOT NULL,
  FolhaPagamentoItemID INTEGER,
  Codigo INTEGER,
  Descricao VARCHAR(200),
  ValorReferencia DOUBLE,
  Vencimento MONEY,
  Desconto MONEY,
  Porcentagem BOOLEAN,
  Desconta BOOLEAN,
  Bonificacao BOOLEAN,
  Agregar BOOLEAN,
  FOREIGN KEY (FolhaPagamentoID) REFERENCES FolhaPagamento (FolhaPagamentoID) ON DELETE CASCADE,
  FOREIGN KEY (FolhaPagamentoItemID) REFERENCES FolhaPagamentoItem (FolhaPagamentoItemID) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_folhapagamentodetalhe_folhapagamentoid_codigo ON FolhaPagamentoDetalhe (FolhaPagamentoID, Codigo);
CREATE INDEX IF NOT EXISTS ix_folhapagamentodetalhe_folhapagamentoitemid ON FolhaPagamentoDetalhe (FolhaPagamentoItemID);
CREATE TABLE BeneficioTipo (
  BeneficioTipoID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Titulo VARCHAR(150) NOT NULL,
  Obs TEXT,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_beneficiotipo_empresaid ON BeneficioTipo (EmpresaID);
CREATE TABLE Beneficio (
  BeneficioID INTEGER PRIMARY KEY AUTOINCREMENT,
  BeneficioTipoID INTEGER NOT NULL,
  Nome VARCHAR(150),
  CustoEmpresa MONEY,
  Desconto DOUBLE,
  ValorDesconto MONEY,
  Obs TEXT,
  AgregarSalario BOOLEAN DEFAULT FALSE,
  TipoValor VARCHAR(6),
  VidasInicio INTEGER,
  VidasFim INTEGER,
  FOREIGN KEY (BeneficioTipoID) REFERENCES BeneficioTipo (BeneficioTipoID)
);
CREATE INDEX IF NOT EXISTS ix_beneficio_beneficiotipoid ON Beneficio (BeneficioTipoID);
CREATE TABLE BeneficioVariavel (
  BeneficioVariavelID INTEGER PRIMARY KEY AUTOINCREMENT,
  BeneficioID INTEGER NOT NULL,
  Ano INTEGER NOT NULL,
  Mes INTEGER NOT NULL,
  CustoEmpresa MONEY,
  Desconto DOUBLE,
  ValorDesconto MONEY,
  FOREIGN KEY (BeneficioID) REFERENCES Beneficio (BeneficioID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_beneficiovariavel_beneficioid_ano_mes ON BeneficioVariavel (BeneficioID, Ano, Mes);
CREATE TABLE PlanoSaude (
  PlanoSaudeID INTEGER PRIMARY KEY AUTOINCREMENT,
  BeneficioID INTEGER NOT NULL,
  Plano VARCHAR(10),
  Acomodacao VARCHAR(20),
  IdadeInicio INTEGER,
  IdadeFim INTEGER,
  Valor MONEY,
  FOREIGN KEY (BeneficioID) REFERENCES Beneficio (BeneficioID) ON DELETE CASCADE
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_planosaude_beneficioid_plano_acomodacao_idadein_95197 ON PlanoSaude (BeneficioID, Plano, Acomodacao, IdadeInicio, IdadeFim);
CREATE TABLE ColaboradorBeneficio (
  ColaboradorBeneficioID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER NOT NULL,
  BeneficioID INTEGER NOT NULL,
  Desconto DOUBLE,
  ValorDesconto MONEY,
  CustoEmpresa MONEY,
  Obs TEXT,
  AgregarSalario BOOLEAN,
  TipoValor VARCHAR(6),
  BeneficioVariavelID INTEGER,
  PlanoSaudeID INTEGER,
  ColaboradorDependenteID INTEGER,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE,
  FOREIGN KEY (BeneficioID) REFERENCES Beneficio (BeneficioID),
  FOREIGN KEY (PlanoSaudeID) REFERENCES PlanoSaude (PlanoSaudeID) ON DELETE RESTRICT,
  FOREIGN KEY (ColaboradorDependenteID) REFERENCES ColaboradorDependente (ColaboradorDependenteID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradorbeneficio_colaboradorid ON ColaboradorBeneficio (ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_colaboradorbeneficio_beneficioid ON ColaboradorBeneficio (BeneficioID);
CREATE INDEX IF NOT EXISTS ix_colaboradorbeneficio_planosaudeid ON ColaboradorBeneficio (PlanoSaudeID);
CREATE INDEX IF NOT EXISTS ix_colaboradorbeneficio_colaboradordependenteid ON ColaboradorBeneficio (ColaboradorDependenteID);
CREATE TABLE ColaboradorReajuste (
  ColaboradorReajusteID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorAdmissaoRescisaoID INTEGER,
  ColaboradorID INTEGER NOT NULL,
  SalarioAnterior MONEY,
  PorcentReajuste DOUBLE,
  TipoAnterior VARCHAR(1),
  TipoPosterior VARCHAR(1),
  SalarioPosterior MONEY,
  Motivo VARCHAR(1),
  Obs TEXT,
  DataReajuste DATE,
  TituloIDDe INTEGER,
  TituloIDPara INTEGER,
  TituloPlanoCarreiraIDDe INTEGER,
  TituloPlanoCarreiraIDPara INTEGER,
  FOREIGN KEY (ColaboradorAdmissaoRescisaoID) REFERENCES ColaboradorAdmissaoRescisao (ColaboradorAdmissaoRescisaoID) ON DELETE RESTRICT,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID)
);
CREATE INDEX IF NOT EXISTS ix_colaboradorreajuste_colaboradorid_colaboradorad_59808 ON ColaboradorReajuste (ColaboradorID, ColaboradorAdmissaoRescisaoID);
CREATE INDEX IF NOT EXISTS ix_colaboradorreajuste_colaboradoradmissaorescisao_3939 ON ColaboradorReajuste (ColaboradorAdmissaoRescisaoID, DataReajuste);
CREATE TABLE ReajusteLog (
  UsuarioIDResp INTEGER,
  DataReajuste DATETIME,
  Porcentagem DOUBLE,
  TipoReajuste VARCHAR(1),
  EmpresaID INTEGER
);
CREATE INDEX IF NOT EXISTS ix_reajustelog_empresaid_tiporeajuste_datareajuste ON ReajusteLog (EmpresaID, TipoReajuste, DataReajuste);
CREATE TABLE Budget (
  BudgetID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER NOT NULL,
  Titulo VARCHAR(300) NOT NULL,
  Obs TEXT,
  DataInicio DATE,
  DataTermino DATE,
  EquipeID INTEGER,
  DataHora DATETIME,
  UsuarioIDAlter INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE,
  FOREIGN KEY (EquipeID) REFERENCES Equipe (EquipeID) ON DELETE SET NULL
);
CREATE INDEX IF NOT EXISTS ix_budget_empresaid_titulo ON Budget (EmpresaID, Titulo);
CREATE INDEX IF NOT EXISTS ix_budget_equipeid ON Budget (EquipeID);
CREATE TABLE BudgetCategoria (
  BudgetCategoriaID INTEGER PRIMARY KEY AUTOINCREMENT,
  BudgetID INTEGER NOT NULL,
  CategoriaID INTEGER NOT NULL,
  Orcamento MONEY,
  UsuarioIDAlter INTEGER,
  FOREIGN KEY (BudgetID) REFERENCES Budget (BudgetID) ON DELETE CASCADE,
  FOREIGN KEY (CategoriaID) REFERENCES Categoria (CategoriaID) ON DELETE RESTRICT
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_budgetcategoria_budgetid_categoriaid ON BudgetCategoria (BudgetID, CategoriaID);
CREATE INDEX IF NOT EXISTS ix_budgetcategoria_categoriaid ON BudgetCategoria (CategoriaID);
CREATE TABLE BudgetOperacao (
  BudgetOperacaoID INTEGER PRIMARY KEY AUTOINCREMENT,
  BudgetID INTEGER NOT NULL,
  CategoriaID INTEGER NOT NULL,
  Valor MONEY,
  Data DATE,
  Titulo VARCHAR(200) NOT NULL,
  Obs TEXT,
  UsuarioID INTEGER,
  FOREIGN KEY (BudgetID) REFERENCES Budget (BudgetID) ON DELETE CASCADE,
  FOREIGN KEY (CategoriaID) REFERENCES Categoria (CategoriaID)
);
CREATE INDEX IF NOT EXISTS ix_budgetoperacao_budgetid_categoriaid ON BudgetOperacao (BudgetID, CategoriaID);
CREATE INDEX IF NOT EXISTS ix_budgetoperacao_budgetid_data ON BudgetOperacao (BudgetID, Data);
CREATE INDEX IF NOT EXISTS ix_budgetoperacao_categoriaid ON BudgetOperacao (CategoriaID);
CREATE TABLE BudgetOperacaoCol (
  BudgetOperacaoColID INTEGER PRIMARY KEY AUTOINCREMENT,
  BudgetOperacaoID INTEGER NOT NULL,
  ColaboradorID INTEGER NOT NULL,
  FOREIGN KEY (BudgetOperacaoID) REFERENCES BudgetOperacao (BudgetOperacaoID) ON DELETE CASCADE,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_budgetoperacaocol_budgetoperacaoid ON BudgetOperacaoCol (BudgetOperacaoID);
CREATE INDEX IF NOT EXISTS ix_budgetoperacaocol_colaboradorid ON BudgetOperacaoCol (ColaboradorID);
CREATE TABLE BudgetLog (
  BudgetLogID INTEGER PRIMARY KEY AUTOINCREMENT,
  BudgetID INTEGER,
  UsuarioID INTEGER,
  Comentario VARCHAR(150),
  DataHora DATETIME,
  Acao VARCHAR(1),
  Descricao TEXT,
  CategoriaID INTEGER
);
CREATE INDEX IF NOT EXISTS ix_budgetlog_budgetid ON BudgetLog (BudgetID);
CREATE INDEX IF NOT EXISTS ix_budgetlog_acao_datahora ON BudgetLog (Acao, DataHora);
CREATE TABLE Emprestimo (
  EmprestimoID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  ColaboradorID INTEGER NOT NULL,
  Titulo VARCHAR(100) NOT NULL,
  Obs TEXT,
  DataCadastro DATETIME,
  UltimaAlteracao DATETIME,
  UsuarioIDAlteracao INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID)
);
CREATE INDEX IF NOT EXISTS ix_emprestimo_empresaid_datacadastro ON Emprestimo (EmpresaID, DataCadastro);
CREATE INDEX IF NOT EXISTS ix_emprestimo_colaboradorid ON Emprestimo (ColaboradorID);
CREATE TABLE EmprestimoParcela (
  EmprestimoParcelaID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmprestimoID INTEGER NOT NULL,
  Descricao VARCHAR(100),
  Valor MONEY,
  DataVencimento DATE NOT NULL,
  DataPagamento DATE,
  FormaPag VARCHAR(200),
  Obs VARCHAR(500),
  FOREIGN KEY (EmprestimoID) REFERENCES Emprestimo (EmprestimoID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_emprestimoparcela_emprestimoid_datavencimento ON EmprestimoParcela (EmprestimoID, DataVencimento);
CREATE INDEX IF NOT EXISTS ix_emprestimoparcela_datavencimento ON EmprestimoParcela (DataVencimento);
CREATE TABLE ColaboradorFeriasColetiva (
  ColaboradorFeriasColetivaID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER NOT NULL,
  DataInicio DATE NOT NULL,
  DataFim DATE NOT NULL,
  DataRetorno DATE,
  Obs TEXT,
  Hash VARCHAR(14),
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradorferiascoletiva_empresaid_datainicio ON ColaboradorFeriasColetiva (EmpresaID, DataInicio);
CREATE INDEX IF NOT EXISTS ix_colaboradorferiascoletiva_empresaid_hash ON ColaboradorFeriasColetiva (EmpresaID, Hash);
CREATE TABLE ColaboradorFerias (
  ColaboradorFeriasID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER NOT NULL,
  PeriodoAquisitivoInicio DATE,
  PeriodoAquisitivoFim DATE,
  DataSistema DATE,
  DataPrevista DATE,
  ColaboradorFeriasColetivaID INTEGER,
  DataSaida DATE,
  DataRetorno DATE,
  Obs TEXT,
  EmendaFeriados INTEGER,
  DiasPrimeiraFerias INTEGER,
  DiasSegundaFerias INTEGER,
  DataPrevistaSegunda DATE,
  DataSaidaSegunda DATE,
  DataRetornoSegunda DATE,
  ValorParcial1 MONEY,
  ValorParcial2 MONEY,
  DiasAbonoPecuniario INTEGER,
  ValorAbono MONEY,
  RetornoPrevistoPrimeira DATE,
  RetornoPrevistoSegunda DATE,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID),
  FOREIGN KEY (ColaboradorFeriasColetivaID) REFERENCES ColaboradorFeriasColetiva (ColaboradorFeriasColetivaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradorferias_colaboradorid_datasistema ON ColaboradorFerias (ColaboradorID, DataSistema);
CREATE INDEX IF NOT EXISTS ix_colaboradorferias_colaboradorferiascoletivaid ON ColaboradorFerias (ColaboradorFeriasColetivaID);
CREATE INDEX IF NOT EXISTS ix_colaboradorferias_datasistema ON ColaboradorFerias (DataSistema);
CREATE INDEX IF NOT EXISTS ix_colaboradorferias_dataprevista ON ColaboradorFerias (DataPrevista);
CREATE INDEX IF NOT EXISTS ix_colaboradorferias_datasaida ON ColaboradorFerias (DataSaida);
CREATE TABLE ColaboradorFeriasGozo (
  ColaboradorFeriasGozoID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorFeriasID INTEGER NOT NULL,
  DiasConceder INTEGER NOT NULL,
  DiasAbonoPecuniario INTEGER NOT NULL,
  AbonoPecuniario INTEGER NOT NULL,
  DiasDescontar INTEGER NOT NULL,
  PeriodoGozoInicio DATE,
  PeriodoGozoFim DATE,
  AbonoPecuniarioInicio DATE,
  AbonoPecuniarioFim DATE,
  DataRetorno DATE,
  DataEmissao DATE NOT NULL,
  DataPagamento DATE NOT NULL,
  ValorPagamento MONEY,
  obs TEXT,
  ColaboradorFeriasColetivaID INTEGER,
  FOREIGN KEY (ColaboradorFeriasID) REFERENCES ColaboradorFerias (ColaboradorFeriasID) ON DELETE CASCADE,
  FOREIGN KEY (ColaboradorFeriasColetivaID) REFERENCES ColaboradorFeriasColetiva (ColaboradorFeriasColetivaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_colaboradorferiasgozo_colaboradorferiasid ON ColaboradorFeriasGozo (ColaboradorFeriasID);
CREATE INDEX IF NOT EXISTS ix_colaboradorferiasgozo_colaboradorferiascoletivaid ON ColaboradorFeriasGozo (ColaboradorFeriasColetivaID);
CREATE INDEX IF NOT EXISTS ix_colaboradorferiasgozo_periodogozoinicio ON ColaboradorFeriasGozo (PeriodoGozoInicio);
CREATE INDEX IF NOT EXISTS ix_colaboradorferiasgozo_dataretorno ON ColaboradorFeriasGozo (DataRetorno);
CREATE TABLE MotivoRelogioPonto (
  MotivoRelogioPontoID INTEGER PRIMARY KEY AUTOINCREMENT,
  Titulo VARCHAR(25),
  Acao VARCHAR(1),
  EmpresaID INTEGER NOT NULL,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_motivorelogioponto_empresaid ON MotivoRelogioPonto (EmpresaID);
CREATE TABLE ColaboradorPonto (
  ColaboradorPontoID INTEGER PRIMARY KEY AUTOINCREMENT,
  ColaboradorID INTEGER NOT NULL,
  Data DATE,
  Horario TIME,
  MotivoRelogioPontoID INTEGER,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID) ON DELETE CASCADE,
  FOREIGN KEY (MotivoRelogioPontoID) REFERENCES MotivoRelogioPonto (MotivoRelogioPontoID)
);
CREATE INDEX IF NOT EXISTS ix_colaboradorponto_colaboradorid_data ON ColaboradorPonto (ColaboradorID, Data);
CREATE INDEX IF NOT EXISTS ix_colaboradorponto_motivorelogiopontoid ON ColaboradorPonto (MotivoRelogioPontoID);
CREATE TABLE Feriado (
  FeriadoID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER NOT NULL,
  Feriado VARCHAR(200),
  Data DATE,
  Obs TEXT,
  Ano INTEGER,
  Tipo VARCHAR(1),
  EstadoID INTEGER,
  CidadeID INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE,
  FOREIGN KEY (EstadoID) REFERENCES Estado (EstadoID),
  FOREIGN KEY (CidadeID) REFERENCES Cidade (CidadeID)
);
CREATE INDEX IF NOT EXISTS ix_feriado_empresaid_ano ON Feriado (EmpresaID, Ano);
CREATE INDEX IF NOT EXISTS ix_feriado_empresaid_data ON Feriado (EmpresaID, Data);
CREATE TABLE EstoqueItem (
  EstoqueItemID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Titulo VARCHAR(150) NOT NULL,
  Obs TEXT,
  EstoqueMinimo INTEGER NOT NULL,
  Unidade VARCHAR(10) NOT NULL,
  EPI BOOLEAN DEFAULT FALSE,
  CodigoEPI VARCHAR(50),
  VidaEPI INTEGER,
  CategoriaID INTEGER,
  Patrimonio VARCHAR(25),
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE,
  FOREIGN KEY (CategoriaID) REFERENCES Categoria (CategoriaID) ON DELETE SET NULL
);
CREATE INDEX IF NOT EXISTS ix_estoqueitem_empresaid ON EstoqueItem (EmpresaID);
CREATE INDEX IF NOT EXISTS ix_estoqueitem_categoriaid ON EstoqueItem (CategoriaID);
CREATE TABLE EstoqueItemOperacao (
  EstoqueItemOperacaoID INTEGER PRIMARY KEY AUTOINCREMENT,
  EstoqueItemID INTEGER NOT NULL,
  Operacao VARCHAR(1),
  Qtd INTEGER,
  ColaboradorID INTEGER,
  UsuarioID INTEGER,
  DataHora DATETIME,
  Titulo VARCHAR(100),
  Obs TEXT,
  ValorUnitario MONEY,
  Data DATE,
  FOREIGN KEY (EstoqueItemID) REFERENCES EstoqueItem (EstoqueItemID) ON DELETE CASCADE,
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID)
);
CREATE INDEX IF NOT EXISTS ix_estoqueitemoperacao_estoqueitemid_operacao_qtd ON EstoqueItemOperacao (EstoqueItemID, Operacao, Qtd);
CREATE INDEX IF NOT EXISTS ix_estoqueitemoperacao_colaboradorid ON EstoqueItemOperacao (ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_estoqueitemoperacao_datahora ON EstoqueItemOperacao (DataHora);
CREATE TABLE Clinicas (
  ClinicasID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  RazaoSocial VARCHAR(100) NOT NULL,
  NomeFantasia VARCHAR(100) NOT NULL,
  CNPJ VARCHAR(15),
  WebSite VARCHAR(50),
  Email VARCHAR(100),
  Telefone1 VARCHAR(15),
  Telefone2 VARCHAR(15),
  Endereco VARCHAR(100),
  Numero INTEGER,
  Complemento VARCHAR(100),
  Bairro VARCHAR(100),
  CEP VARCHAR(10),
  EstadoID INTEGER,
  CidadeID INTEGER,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE,
  FOREIGN KEY (EstadoID) REFERENCES Estado (EstadoID),
  FOREIGN KEY (CidadeID) REFERENCES Cidade (CidadeID)
);
CREATE INDEX IF NOT EXISTS ix_clinicas_empresaid ON Clinicas (EmpresaID);
CREATE TABLE MedicinaOcupacional (
  MedicinaOcupacionalID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpresaID INTEGER,
  Titulo VARCHAR(100) NOT NULL,
  Obs TEXT,
  DiasValidade INTEGER DEFAULT 0,
  MudaCargo BOOLEAN DEFAULT FALSE,
  FOREIGN KEY (EmpresaID) REFERENCES Empresa (EmpresaID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_medicinaocupacional_empresaid_titulo ON MedicinaOcupacional (EmpresaID, Titulo);
CREATE TABLE MedicinaOcupacionalExam (
  MedicinaOcupacionalExamID INTEGER PRIMARY KEY AUTOINCREMENT,
  MedicinaOcupacionalID INTEGER NOT NULL,
  ColaboradorID INTEGER NOT NULL,
  ClinicasID INTEGER,
  CRM VARCHAR(15),
  DataRealizado DATE,
  NomeMedico VARCHAR(100),
  TituloID INTEGER,
  FOREIGN KEY (MedicinaOcupacionalID) REFERENCES MedicinaOcupacional (MedicinaOcupacionalID),
  FOREIGN KEY (ColaboradorID) REFERENCES Colaborador (ColaboradorID),
  FOREIGN KEY (ClinicasID) REFERENCES Clinicas (ClinicasID)
);
CREATE INDEX IF NOT EXISTS ix_medicinaocupacionalexam_colaboradorid ON MedicinaOcupacionalExam (ColaboradorID);
CREATE INDEX IF NOT EXISTS ix_medicinaocupacionalexam_medicinaocupacionalid_d_83697 ON MedicinaOcupacionalExam (MedicinaOcupacionalID, DataRealizado);
CREATE INDEX IF NOT EXISTS ix_medicinaocupacionalexam_clinicasid ON MedicinaOcupacionalExam (ClinicasID);
CREATE TABLE MedicinaOcupacionalExamLog (
  MedicinaOcupacionalExamLogID INTEGER PRIMARY KEY AUTOINCREMENT,
  MedicinaOcupacionalExamID INTEGER NOT NULL,
  DataAntiga DATE,
  DataNova DATE,
  CRM VARCHAR(15),
  NomeMedico VARCHAR(100),
  TituloID INTEGER,
  FOREIGN KEY (MedicinaOcupacionalExamID) REFERENCES MedicinaOcupacionalExam (MedicinaOcupacionalExamID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_medicinaocupacionalexamlog_medicinaocupacionalexamid ON MedicinaOcupacionalExamLog (MedicinaOcupacionalExamID);
CREATE INDEX IF NOT EXISTS ix_medicinaocupacionalexamlog_datanova ON MedicinaOcupacionalExamLog (DataNova);
CREATE TABLE Atualizacao (
  AtualizacaoID INTEGER PRIMARY KEY AUTOINCREMENT,
  Versao INTEGER,
  Arquivo TEXT,
  modulo VARCHAR(1),
  Atualizar BOOLEAN
);
CREATE INDEX IF NOT EXISTS ix_atualizacao_modulo_atualizar_versao ON Atualizacao (modulo, Atualizar, Versao);
