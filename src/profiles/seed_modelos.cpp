// Template families of positions and functions delivered with the database,
// under the fixed keys the first-access configuration copies (405, 406, 560,
// 791). Their contents here are a small example set, every name starting with
// "Exemplo", so that a new database can run the configuration end to end; a
// company replaces them with its own register.

#include "profiles/schema_profiles.h"

#include "core/data/connection.h"
#include "core/data/sqlquery.h"

#include <QHash>
#include <cmath>
#include <vector>

namespace talvane::profiles {

using talvane::data::SqlConnection;
using talvane::data::SqlQuery;

namespace {

// One competence a function asks for, looked up or created by itemModelo. The same item may be
// listed under several functions and families, and is then matched by group and description alone.
// Each repeat should therefore carry the same type and specialists: those of a repeat are not read
// once the row exists.
struct ItemModelo {
    const char* grupo;
    const char* descricao;
    const char* tipo; // "C" knowledge, "H" skill
    // May be empty, in which case no EspecialistaCHA row is inserted. In this table only "C" items
    // have entries.
    std::vector<const char*> especialistas;
};

// A function has no key or code of its own here. Its position in FamiliaModelo::funcoes is what
// CargoModelo::funcoes refers to, so reordering or removing an entry means renumbering the indexes
// of that family's positions.
struct FuncaoModelo {
    const char* area;
    std::vector<const char*> responsabilidades;
    std::vector<ItemModelo> itens;
    // The order is fixed, because insereFamilia binds the four values by index: {60, 20, 30, 70}
    // is stored as APos 60, CPos 20, EPos 30 and RPos 70.
    int perfil[4]; // A, C, E, R of the ideal profile (positive side)
};

// One step of a position's career plan. The title and both salaries are not only inserted:
// completaNiveis also finds existing rows by them, so changing one here stops the levels already
// stored with the old value from being completed.
struct NivelModelo {
    const char* titulo;
    // Counts downwards in seniority: "Exemplo: Operador de produção II" has 1 and "Exemplo:
    // Operador de produção I" has 2, the lower level's final salary (2200) being the upper one's
    // starting salary.
    int ordem; // 1 is the highest level
    double salarioInicio;
    double salarioFim;
    // 0 is a real value, meaning no minimum, and is stored as 0. completaNiveis treats only NULL
    // as empty.
    int mes;    // minimum months in the level
    int mesFim; // maximum months in the level, above mes
};

// The raise within a level in per cent, as the level window works it out: the
// final salary x 100 / the starting one, rounded to two decimals, minus 100.
double reajusteMaximoModelo(const NivelModelo& n) {
    // Rounds to two decimals, with halves going away from zero as std::round does.
    auto centesimos = [](double v) { return std::round(v * 100.0) / 100.0; };
    // For 2200 to 2700: 270000 / 2200 = 122.7272..., rounded to 122.73, minus 100 gives 22.73. The
    // outer rounding removes the binary residue the subtraction can leave. The starting salary
    // must not be zero, since it is the divisor.
    return centesimos(centesimos(n.salarioFim * 100.0 / n.salarioInicio) - 100.0);
}

// A position with its levels. The code takes part in the search of completaNiveis, so it has to
// stay equal to the one in databases already seeded.
struct CargoModelo {
    const char* codigo;
    const char* titulo;
    std::vector<NivelModelo> niveis;
    // Zero-based and used without a range check in insereFamilia, so each index must be below the
    // number of functions of the same family. {0, 1} means the first two functions.
    std::vector<int> funcoes; // indexes into the family's functions, performed at every level
};

// A whole template family. The id is the fixed key of the template row, while codigo and nome
// together recognise the copies that belong to a company, whose keys differ.
struct FamiliaModelo {
    int id;
    const char* codigo;
    const char* nome;
    const char* descricao;
    std::vector<FuncaoModelo> funcoes;
    std::vector<CargoModelo> cargos;
};

// Built once, on the first call, and returned by reference afterwards. The braces fill the structs
// by field order, so a field added in the middle of a struct shifts the values of each entry
// below.
const std::vector<FamiliaModelo>& modelos() {
    // A table laid out by hand.
    // clang-format off
    static const std::vector<FamiliaModelo> m{
        {405, "EX405", "Exemplo: Produção de esquadrias (associada)",
         "Família de exemplo para fábricas de esquadrias associadas, segmento de produção.",
         {{"Exemplo: Corte e usinagem de perfis",
           {"Cortar perfis conforme o plano de corte", "Conferir medidas e acabamento das peças"},
           {{"Exemplo: Produção", "Leitura de projetos de esquadrias", "C", {"Tipologias de janelas de correr"}},
            {"Exemplo: Produção", "Operação de serra de corte duplo", "H", {}}},
           {60, 20, 30, 70}},
          {"Exemplo: Montagem de esquadrias",
           {"Montar folhas e marcos", "Aplicar vedações e acessórios"},
           {{"Exemplo: Produção", "Montagem e vedação de esquadrias", "H", {}}},
           {40, 30, 50, 60}}},
         {{"EXP01", "Exemplo: Operador de produção",
           {{"Exemplo: Operador de produção II", 1, 2200, 2700, 12, 36}, {"Exemplo: Operador de produção I", 2, 1800, 2200, 0, 24}},
           {0, 1}},
          {"EXP02", "Exemplo: Líder de produção", {{"Exemplo: Líder de produção", 1, 3200, 4200, 0, 36}}, {0, 1}}}},
        {406, "EX406", "Exemplo: Esquadrias e serviços (associada)",
         "Família de exemplo para empresas associadas do mercado de esquadrias, outros segmentos.",
         {{"Exemplo: Instalação de esquadrias em obra",
           {"Instalar esquadrias conforme o projeto", "Vedar e limpar a instalação"},
           {{"Exemplo: Produção", "Leitura de projetos de esquadrias", "C", {"Tipologias de janelas de correr"}},
            {"Exemplo: Obra", "Trabalho em altura", "H", {}}},
           {50, 30, 40, 60}}},
         {{"EXI01", "Exemplo: Instalador",
           {{"Exemplo: Instalador II", 1, 2400, 3000, 12, 36}, {"Exemplo: Instalador I", 2, 1900, 2400, 0, 24}}, {0}}}},
        {560, "EX560", "Exemplo: Administrativo e comercial de esquadrias",
         "Família de exemplo com as áreas administrativa e comercial de empresas de esquadrias.",
         {{"Exemplo: Orçamentos e vendas",
           {"Calcular orçamentos de esquadrias", "Atender e negociar com clientes"},
           {{"Exemplo: Comercial", "Cálculo de orçamentos de esquadrias", "C", {}},
            {"Exemplo: Comercial", "Negociação com clientes", "H", {}}},
           {70, 60, 40, 30}},
          {"Exemplo: Rotinas administrativas",
           {"Lançar notas e controlar pagamentos", "Arquivar documentos"},
           {{"Exemplo: Administrativo", "Planilhas eletrônicas", "C", {"Fórmulas e tabelas dinâmicas"}}},
           {30, 40, 20, 80}}},
         {{"EXA01", "Exemplo: Vendedor técnico", {{"Exemplo: Vendedor técnico", 1, 2800, 4500, 0, 36}}, {0}},
          {"EXA02", "Exemplo: Assistente administrativo", {{"Exemplo: Assistente administrativo", 1, 1900, 2600, 0, 36}}, {1}}}},
        {791, "EX791", "Exemplo: Comércio e serviços",
         "Família de exemplo para empresas de comércio, varejo e outros mercados.",
         {{"Exemplo: Atendimento ao cliente",
           {"Atender clientes na loja e por telefone", "Registrar pedidos"},
           {{"Exemplo: Comercial", "Negociação com clientes", "H", {}}},
           {60, 70, 40, 30}},
          {"Exemplo: Caixa e fechamento",
           {"Operar o caixa", "Fechar o caixa do dia"},
           {{"Exemplo: Administrativo", "Planilhas eletrônicas", "C", {"Fórmulas e tabelas dinâmicas"}}},
           {30, 30, 20, 80}}},
         {{"EXC01", "Exemplo: Atendente", {{"Exemplo: Atendente", 1, 1600, 2100, 0, 24}}, {0, 1}},
          {"EXC02", "Exemplo: Supervisor de loja", {{"Exemplo: Supervisor de loja", 1, 2800, 3600, 0, 36}}, {0, 1}}}},
    };
    // clang-format on
    return m;
}

// Runs one INSERT and returns the key the database generated for the row, which callers use to
// attach child rows. The map's keys must be the placeholder names of the statement, without the
// colon.
qint64 insere(SqlConnection& c, const QString& sql, const QVariantMap& p) {
    SqlQuery q(&c, sql);
    for (auto it = p.begin(); it != p.end(); ++it) q.bind(it.key(), it.value());
    q.exec();
    return q.lastInsertId();
}

// A template row (EmpresaID null) found by its text, or inserted.
qint64 grupoModelo(SqlConnection& c, const QString& nome) {
    // MIN yields one row even when nothing matches, holding NULL, so isNull() separates "not
    // found" from a key; among duplicates the lowest key wins. The EmpresaID test keeps a
    // company's own group of the same name from being taken for the template.
    const QVariant id = c.scalar(QStringLiteral("SELECT MIN(GrupoCHAID) FROM GrupoCHA WHERE EmpresaID IS NULL AND Nome = :Nome"),
                                 {{QStringLiteral("Nome"), nome}});
    if (!id.isNull()) return id.toLongLong();
    return insere(c, QStringLiteral("INSERT INTO GrupoCHA (Nome) VALUES (:Nome)"), {{QStringLiteral("Nome"), nome}});
}

// Finds the item within its group or creates it together with its specialists. On a new database
// "Leitura de projetos de esquadrias" is created for family 405 and found again for 406, so both
// families share one catalogue row.
qint64 itemModelo(SqlConnection& c, qint64 grupo, const ItemModelo& item) {
    const QVariantMap p{{QStringLiteral("Grupo"), grupo}, {QStringLiteral("Descricao"), QString::fromUtf8(item.descricao)}};
    const QVariant id = c.scalar(QStringLiteral("SELECT MIN(GenericoCHAID) FROM GenericoCHA WHERE EmpresaID IS NULL "
                                                "AND GrupoCHAID = :Grupo AND Descricao = :Descricao"), p);
    if (!id.isNull()) return id.toLongLong();
    const qint64 novo = insere(c, QStringLiteral("INSERT INTO GenericoCHA (GrupoCHAID, Descricao, Tipo) VALUES "
                                                 "(:Grupo, :Descricao, :Tipo)"),
                               {{QStringLiteral("Grupo"), grupo}, {QStringLiteral("Descricao"), QString::fromUtf8(item.descricao)},
                                {QStringLiteral("Tipo"), QString::fromLatin1(item.tipo)}});
    // Reached only for an item just created. Running it for a found one would insert its
    // specialists a second time.
    for (const char* e : item.especialistas)
        insere(c, QStringLiteral("INSERT INTO EspecialistaCHA (GenericoCHAID, Descricao) VALUES (:Item, :Descricao)"),
               {{QStringLiteral("Item"), novo}, {QStringLiteral("Descricao"), QString::fromUtf8(e)}});
    return novo;
}

// Writes one family from the top down, because each row needs the key of its parent: the family,
// then its functions with their responsibilities, competence links and ideal profile, and last the
// positions, whose levels point back at the function rows. The caller must have checked that the
// family key is free.
void insereFamilia(SqlConnection& c, const FamiliaModelo& f) {
    // Offered ("Padrão"): the positions of a company's copy are picked in the
    // position lookups from the first sign-in on.
    insere(c, QStringLiteral("INSERT INTO Familia (FamiliaID, Codigo, Familia, Descricao, Matriz, flag_Exibir) "
                             "VALUES (:ID, :Codigo, :Familia, :Descricao, :Matriz, TRUE)"),
           {{QStringLiteral("ID"), f.id}, {QStringLiteral("Codigo"), QString::fromLatin1(f.codigo)},
            {QStringLiteral("Familia"), QString::fromUtf8(f.nome)}, {QStringLiteral("Descricao"), QString::fromUtf8(f.descricao)},
            {QStringLiteral("Matriz"), false}});

    // The keys generated for one function, kept until the positions are written, since their rows
    // refer to these responsibilities and links.
    struct FuncaoInserida {
        qint64 id;
        std::vector<qint64> responsabilidades;
        std::vector<qint64> ligacoes; // AreaAtividadeCHAGenerico
    };
    // Filled in the order of f.funcoes, so that the indexes in CargoModelo::funcoes are valid here
    // too.
    std::vector<FuncaoInserida> funcoes;
    for (const FuncaoModelo& fm : f.funcoes) {
        FuncaoInserida fi;
        fi.id = insere(c, QStringLiteral("INSERT INTO AreaAtividade (FamiliaID, Area) VALUES (:Familia, :Area)"),
                       {{QStringLiteral("Familia"), f.id}, {QStringLiteral("Area"), QString::fromUtf8(fm.area)}});
        for (const char* r : fm.responsabilidades)
            fi.responsabilidades.push_back(
                insere(c, QStringLiteral("INSERT INTO Atividade (AreaAtividadeID, Atividade) VALUES (:Funcao, :Atividade)"),
                       {{QStringLiteral("Funcao"), fi.id}, {QStringLiteral("Atividade"), QString::fromUtf8(r)}}));
        for (const ItemModelo& im : fm.itens) {
            // The group comes first because an item is searched inside its group: the same
            // description under two groups gives two items.
            const qint64 item = itemModelo(c, grupoModelo(c, QString::fromUtf8(im.grupo)), im);
            const qint64 ligacao = insere(c, QStringLiteral("INSERT INTO AreaAtividadeCHAGenerico (AreaAtividadeID, GenericoCHAID) "
                                                            "VALUES (:Funcao, :Item)"),
                                          {{QStringLiteral("Funcao"), fi.id}, {QStringLiteral("Item"), item}});
            fi.ligacoes.push_back(ligacao);
            // Read from the database and not from im, because itemModelo returns only the item's
            // key, and a found item keeps the specialists it already had. The function is linked
            // to each specialist stored under the item.
            SqlQuery esp(&c, QStringLiteral("SELECT EspecialistaCHAID FROM EspecialistaCHA WHERE GenericoCHAID = :Item "
                                            "ORDER BY EspecialistaCHAID"));
            esp.bind(QStringLiteral("Item"), item);
            esp.open();
            for (const auto& row : esp.rows())
                insere(c, QStringLiteral("INSERT INTO AreaAtividadeCHAEspecialista (AreaAtividadeCHAGenericoID, EspecialistaCHAID) "
                                         "VALUES (:Ligacao, :Especialista)"),
                       {{QStringLiteral("Ligacao"), ligacao}, {QStringLiteral("Especialista"), row[0]}});
        }
        // One ideal profile per function, with only the positive sides given.
        insere(c, QStringLiteral("INSERT INTO AreaAtividadePerfilIdeal (FamiliaID, AreaAtividadeID, PermitirValidar, "
                                 "ValidadoCliente, APos, CPos, EPos, RPos) VALUES (:Familia, :Funcao, FALSE, FALSE, :A, :C, :E, :R)"),
               {{QStringLiteral("Familia"), f.id}, {QStringLiteral("Funcao"), fi.id}, {QStringLiteral("A"), fm.perfil[0]},
                {QStringLiteral("C"), fm.perfil[1]}, {QStringLiteral("E"), fm.perfil[2]}, {QStringLiteral("R"), fm.perfil[3]}});
        // Moved only now that both key lists are complete; fi is not used afterwards.
        funcoes.push_back(std::move(fi));
    }

    for (const CargoModelo& cm : f.cargos) {
        const qint64 cargo = insere(c, QStringLiteral("INSERT INTO Titulo (FamiliaID, Codigo, Titulo, Ocultar) "
                                                      "VALUES (:Familia, :Codigo, :Titulo, FALSE)"),
                                    {{QStringLiteral("Familia"), f.id}, {QStringLiteral("Codigo"), QString::fromLatin1(cm.codigo)},
                                     {QStringLiteral("Titulo"), QString::fromUtf8(cm.titulo)}});
        for (const NivelModelo& nm : cm.niveis) {
            // The level's key is needed below, as functions are attached to a position per level
            // and not once for the whole position.
            const qint64 nivel = insere(
                c,
                QStringLiteral("INSERT INTO TituloPlanoCarreira (TituloID, Titulo, Ordem, SalarioInicio, "
                               "SalarioFim, ReajusteMax, Mes, MesFim) "
                               "VALUES (:Cargo, :Titulo, :Ordem, :Inicio, :Fim, :Reajuste, :Mes, :MesFim)"),
                {{QStringLiteral("Cargo"), cargo},
                 {QStringLiteral("Titulo"), QString::fromUtf8(nm.titulo)},
                 {QStringLiteral("Ordem"), nm.ordem},
                 {QStringLiteral("Inicio"), nm.salarioInicio},
                 {QStringLiteral("Fim"), nm.salarioFim},
                 {QStringLiteral("Reajuste"), reajusteMaximoModelo(nm)},
                 {QStringLiteral("Mes"), nm.mes},
                 {QStringLiteral("MesFim"), nm.mesFim}});
            // One link for each pair of level and function: "EXP01" has two levels and two
            // functions, which makes four TituloAreaAtividade rows.
            for (int indice : cm.funcoes) {
                const FuncaoInserida& fi = funcoes[size_t(indice)];
                const qint64 ligacao = insere(c, QStringLiteral("INSERT INTO TituloAreaAtividade (TituloID, AreaAtividadeID, "
                                                                "TituloPlanoCarreiraID) VALUES (:Cargo, :Funcao, :Nivel)"),
                                              {{QStringLiteral("Cargo"), cargo}, {QStringLiteral("Funcao"), fi.id},
                                               {QStringLiteral("Nivel"), nivel}});
                // Each link repeats the function's full set of responsibilities, so the first
                // function of 405, with two of them, adds two rows per level.
                for (qint64 r : fi.responsabilidades)
                    insere(c, QStringLiteral("INSERT INTO TituloAreaAtividadeAtividade (TituloAreaAtividadeID, AtividadeID) "
                                             "VALUES (:Ligacao, :Atividade)"),
                           {{QStringLiteral("Ligacao"), ligacao}, {QStringLiteral("Atividade"), r}});
                // g is the key of the function's link to the item (AreaAtividadeCHAGenerico), not
                // the key of the item itself.
                for (qint64 g : fi.ligacoes)
                    insere(c, QStringLiteral("INSERT INTO TAAAACHAGenerico (TituloAreaAtividadeID, AreaAtividadeCHAGenericoID) "
                                             "VALUES (:Ligacao, :Generico)"),
                           {{QStringLiteral("Ligacao"), ligacao}, {QStringLiteral("Generico"), g}});
            }
        }
    }
}

// Databases seeded before the templates were offered: the template, and the
// copies a company's first access made of it (same code and name, the flag
// never set), become offered families. A flag set to FALSE is left alone.
void marcaExibida(SqlConnection& c, const FamiliaModelo& f) {
    // The flag's NULL test makes a second run change nothing. Copies must match on both code and
    // name, so a company's family that was renamed is not touched.
    c.execute(QStringLiteral("UPDATE Familia SET flag_Exibir = TRUE WHERE flag_Exibir IS NULL AND "
                             "(FamiliaID = :ID OR (EmpresaID IS NOT NULL AND Codigo = :Codigo AND Familia = :Familia))"),
              {{QStringLiteral("ID"), f.id}, {QStringLiteral("Codigo"), QString::fromLatin1(f.codigo)},
               {QStringLiteral("Familia"), QString::fromUtf8(f.nome)}});
}

// Databases seeded before the levels carried their raise and months: the
// template's levels, and those of the copies a company's first access made of
// it (same family and position codes, level name and salaries), get them where
// all three are still empty; a level a user saved has its months.
void completaNiveis(SqlConnection& c, const FamiliaModelo& f) {
    // One UPDATE per level of the template, reaching the template's row and its copies together.
    // For "Exemplo: Instalador II", 2400 to 3000, it sets a raise of 25 and the months 12 and 36.
    // A level whose name or salary was changed no longer matches and stays as it is, and a
    // completed row fails the NULL tests on the next run.
    for (const CargoModelo& cm : f.cargos)
        for (const NivelModelo& nm : cm.niveis)
            c.execute(
                QStringLiteral(
                    "UPDATE TituloPlanoCarreira SET ReajusteMax = :Reajuste, Mes = :Mes, MesFim = :MesFim "
                    "WHERE ReajusteMax IS NULL AND Mes IS NULL AND MesFim IS NULL AND Titulo = :Nivel "
                    "AND SalarioInicio = :Inicio AND SalarioFim = :Fim AND TituloID IN (SELECT t.TituloID FROM Titulo t "
                    "JOIN Familia f ON f.FamiliaID = t.FamiliaID WHERE t.Codigo = :Cargo AND (f.FamiliaID = :ID OR "
                    "(f.EmpresaID IS NOT NULL AND f.Codigo = :Codigo AND f.Familia = :Familia)))"),
                {{QStringLiteral("Reajuste"), reajusteMaximoModelo(nm)},
                 {QStringLiteral("Mes"), nm.mes},
                 {QStringLiteral("MesFim"), nm.mesFim},
                 {QStringLiteral("Nivel"), QString::fromUtf8(nm.titulo)},
                 {QStringLiteral("Inicio"), nm.salarioInicio},
                 {QStringLiteral("Fim"), nm.salarioFim},
                 {QStringLiteral("Cargo"), QString::fromLatin1(cm.codigo)},
                 {QStringLiteral("ID"), f.id},
                 {QStringLiteral("Codigo"), QString::fromLatin1(f.codigo)},
                 {QStringLiteral("Familia"), QString::fromUtf8(f.nome)}});
}

} // namespace

// Decides family by family, so a database holding only some of the templates gets the others and
// can be seeded again at any time.
void seedModelosCargosFuncoes(SqlConnection& c) {
    // Stays false when each family was already there; the identity is then left alone.
    bool inseriu = false;
    for (const FamiliaModelo& f : modelos()) {
        // Looks at the key alone: a template whose name or contents were edited still counts as
        // present and is not inserted again.
        const qint64 existe = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Familia WHERE FamiliaID = :ID"),
                                       {{QStringLiteral("ID"), f.id}}).toLongLong();
        // Only existing families need the two updates; insereFamilia writes the flag, the raise
        // and the months itself.
        if (existe > 0) {
            marcaExibida(c, f);
            completaNiveis(c, f);
            continue;
        }
        insereFamilia(c, f);
        // Makes the identity step below run once after the loop, when the largest key is final. If
        // that is 791, the next generated family key is 792.
        inseriu = true;
    }
    // Keys given by hand: PostgreSQL's identity must move past them (SQLite's
    // counter follows the largest key by itself).
    if (inseriu && c.engine() == talvane::data::Engine::PostgreSQL)
        c.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence('familia', 'familiaid'), "
                                "(SELECT MAX(FamiliaID) FROM Familia))"));
}

} // namespace talvane::profiles
