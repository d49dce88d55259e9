/*
 * Ranks employees for a function and functions for a person, and keeps each ranking in an
 * in-memory dataset that is sorted and filtered without scoring again. The lists are opened from
 * the company downwards: families and teams, then functions, then the function's options. The
 * options open at that moment fix how many score columns the employee ranking gets, so they must
 * be opened before it is calculated. Scores come from a QuadroCompatibilidade loaded per
 * calculation, unless the employee ranking has its own scorer set. A calculation deletes the
 * former result dataset, so pointers to it or its fields end there.
 */
#include "profiles/compatibilidade/udmMelhorCompatibilidade.h"

#include "core/access/sessao.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/sqlquery.h"
#include "profiles/compatibilidade/udmVorstum.h"

#include <memory>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;
using data::SqlQuery;

namespace profiles {

// The position of an entry is its meaning: limiarDoItem turns index 1 (">= 80%") into 80.0.
// Reordering or inserting an entry here needs the same change there.
QStringList itensLimiar() {
    return {QStringLiteral(">= 50%"), QStringLiteral(">= 80%"), QStringLiteral(">= 90%"), QStringLiteral("Todos")};
}

std::optional<double> limiarDoItem(int indice) {
    switch (indice) {
    case 0: return 50.0;
    case 1: return 80.0;
    case 2: return 90.0;
    default: return std::nullopt;
    }
}

// Rounds before comparing, so the test agrees with the two decimals a user sees: 49.996 becomes
// 50.00 and reaches 50, while 49.994 becomes 49.99 and does not. A non-finite value rounds to -1
// and so stays below the thresholds of the list. With a threshold set, an empty list gives false.
bool algumAtinge(const QList<QVariant>& valores, std::optional<double> limiar) {
    if (!limiar) return true;
    for (const QVariant& v : valores)
        if (!v.isNull() && arredondaIndice(v.toDouble()) >= *limiar) return true;
    return false;
}

bool naoRejeitado(const QVariant& Rejeitado) { return !Rejeitado.isNull() && !Rejeitado.toBool(); }

// The direction lives in the dataset's index definitions, not in a variable. Clicking column A,
// then B, then A again finds A's index from the first click and turns it to descending.
QStringList ordenaPorCampo(ClientDataSet& ds, const QString& campo) {
    data::Field* f = ds.findField(campo);
    if (!ds.active() || !f || !f->isData()) return {};
    const QString nome = f->fieldName();
    try {
        // An index with the field's name means the column was sorted before, so its direction is
        // read first and the definition then replaced by the opposite one.
        if (data::IndexDefinition* ix = ds.findIndex(nome)) {
            const bool desc = ix->descending;
            data::IndexDefinition def;
            def.name = nome;
            def.fields = QStringList{nome};
            def.descending = !desc;
            *ix = def;
        } else {
            // First sort on this field: the new definition keeps its default direction, and the
            // next call finds it by name and flips it.
            data::IndexDefinition def;
            def.name = nome;
            def.fields = QStringList{nome};
            ds.addIndex(def);
        }
        // Needed after both branches, since an index that already exists may not be the current
        // one when another column was sorted in between.
        ds.setIndexName(nome);
    } catch (...) {
        // The default order when the index cannot be made.
        ds.setIndexName(QString());
        // The empty list tells the caller that no title is to be bold, which matches the default
        // order just restored.
        return {};
    }
    return {nome};
}

} // namespace profiles

namespace {

// The dataset belongs to `dono` and goes away with it. It is only prepared here: the parameters
// are still unset, so one of the abre methods has to set them and open it.
ClientDataSet* novoDataSet(QObject* dono, Sessao& s, const char* nome, const QString& sql) {
    auto* ds = new ClientDataSet(dono, QString::fromLatin1(nome));
    ds->setConnection(s.conexao);
    ds->setReadOnly(true);
    ds->setCommandText(sql);
    return ds;
}

const QString kEmpresa = QStringLiteral("SELECT EmpresaID, NomeFantasia FROM Empresa WHERE EmpresaID = :EmpresaID");

} // namespace

// ---- Best employee for a function ---------------------------------------------------

TdmMelhorColaborador::TdmMelhorColaborador(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmMelhorColaborador"));
    cdsEmpresa = novoDataSet(this, sessao, "cdsEmpresa", kEmpresa);
    cdsFamilia = novoDataSet(
        this, sessao, "cdsFamilia",
        QStringLiteral(
            "SELECT f.FamiliaID, f.Familia FROM Familia f WHERE f.EmpresaID = :EmpresaID AND EXISTS ("
            "SELECT 1 FROM AreaAtividadePerfilIdeal ai WHERE ai.FamiliaID = f.FamiliaID AND ai.EmpresaID = :EmpresaID "
            "AND ai.ValidadoCliente = TRUE AND ai.AprovadoCliente = TRUE) ORDER BY f.Familia COLLATE PTBR, f.FamiliaID"));
    cdsAreaAtividade = novoDataSet(
        this, sessao, "cdsAreaAtividade",
        QStringLiteral(
            "SELECT AreaAtividadeID, Area FROM AreaAtividade WHERE EmpresaID = :EmpresaID AND FamiliaID = :FamiliaID "
            "ORDER BY Area COLLATE PTBR, AreaAtividadeID"));
    // The order repeats the one the scorer reads options in (numbered options first, then profile
    // and option row). The n-th row here therefore stands for the n-th score, as long as the
    // function's profiles all belong to the chosen family.
    cdsOpcoes = novoDataSet(this, sessao, "cdsOpcoes", QStringLiteral(
        "SELECT pc.PerfilIdealCargoID, pc.AreaAtividadePerfilIdealID, pc.Opcao FROM PerfilIdealCargo pc "
        "JOIN AreaAtividadePerfilIdeal ai ON ai.AreaAtividadePerfilIdealID = pc.AreaAtividadePerfilIdealID "
        "WHERE ai.EmpresaID = :EmpresaID AND ai.FamiliaID = :FamiliaID AND ai.AreaAtividadeID = :AreaAtividadeID "
        "ORDER BY CASE WHEN pc.Opcao IS NULL THEN 1 ELSE 0 END, pc.Opcao, ai.AreaAtividadePerfilIdealID, pc.PerfilIdealCargoID"));
    data::Field* texto = cdsOpcoes->addCalculatedField(QStringLiteral("calcOpcao"), FieldType::String, 20);
    texto->displayLabel = QStringLiteral("Listagem de Perfil Ideal da Função");
    cdsOpcoes->onCalcFields.liga(this, [](ClientDataSet& d) {
        d.fieldByName(QStringLiteral("calcOpcao")).setValue(QStringLiteral("Opção: ") +
                                                             d.fieldByName(QStringLiteral("Opcao")).asString());
    });
    cdsEquipe = novoDataSet(
        this, sessao, "cdsEquipe",
        QStringLiteral(
            "SELECT EquipeID, Nome FROM Equipe WHERE EmpresaID = :EmpresaID ORDER BY Nome COLLATE PTBR, EquipeID"));
    // A placeholder without fields, so that filtra and limpa have a dataset to work on before the
    // first calculation; filtra returns 0 while it is closed.
    cdsResultado = new ClientDataSet(this, QStringLiteral("cdsResultado"));
}

TdmMelhorColaborador::~TdmMelhorColaborador() = default;

void TdmMelhorColaborador::abreEmpresa() {
    cdsEmpresa->close();
    cdsEmpresa->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsEmpresa->open();
}

// Opens the teams too, because they depend on the company alone. The functions and options of an
// earlier choice stay open until abreFuncoes and abreOpcoes are called for the new one.
void TdmMelhorColaborador::abreFamilias(int EmpresaID) {
    cdsFamilia->close();
    cdsFamilia->setParam(QStringLiteral("EmpresaID"), EmpresaID);
    cdsFamilia->open();
    cdsEquipe->close();
    cdsEquipe->setParam(QStringLiteral("EmpresaID"), EmpresaID);
    cdsEquipe->open();
}

void TdmMelhorColaborador::abreFuncoes(int EmpresaID, int FamiliaID) {
    cdsAreaAtividade->close();
    cdsAreaAtividade->setParam(QStringLiteral("EmpresaID"), EmpresaID);
    cdsAreaAtividade->setParam(QStringLiteral("FamiliaID"), FamiliaID);
    cdsAreaAtividade->open();
}

// Call this for the same function before calcula, which takes its number of score columns from the
// rows opened here.
void TdmMelhorColaborador::abreOpcoes(int EmpresaID, int FamiliaID, int AreaAtividadeID) {
    cdsOpcoes->close();
    cdsOpcoes->setParam(QStringLiteral("EmpresaID"), EmpresaID);
    cdsOpcoes->setParam(QStringLiteral("FamiliaID"), FamiliaID);
    cdsOpcoes->setParam(QStringLiteral("AreaAtividadeID"), AreaAtividadeID);
    cdsOpcoes->open();
}

// Employed means an admission date and no rescission date in this company. Teams of other
// companies do not count, so an employee who is only in one of those is still counted as without a
// team.
int TdmMelhorColaborador::semEquipe(int EmpresaID) {
    SqlQuery q(sessao_.conexao, QStringLiteral(
        "SELECT COUNT(*) AS Qtd FROM ColaboradorAdmissaoRescisao a WHERE a.EmpresaID = :EmpresaID "
        "AND a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL AND a.ColaboradorID NOT IN ("
        "SELECT m.ColaboradorID FROM EquipeMembro m JOIN Equipe e ON e.EquipeID = m.EquipeID "
        "WHERE e.EmpresaID = :EmpresaID)"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    return q.value(QStringLiteral("Qtd")).toInt();
}

void TdmMelhorColaborador::limpa() {
    cdsResultado->close();
    opcoes_ = 0;
}

// Reads the memberships and the scores before it touches the old dataset. If either read throws,
// cdsResultado is left closed but still exists, and opcoes_ is 0.
int TdmMelhorColaborador::calcula(int EmpresaID, int AreaAtividadeID, const std::function<void(const QString&)>& avisaErro) {
    limpa();
    // Without open options n is 0: the employees are still listed, but with no score columns.
    const int n = cdsOpcoes->active() ? cdsOpcoes->recordCount() : 0;
    // Active employees in a team of the company, one row per membership.
    SqlQuery q(sessao_.conexao,
               QStringLiteral(
                   // CROSS JOIN keeps the teams outermost on SQLite (memberships are
                   // indexed by team first); PostgreSQL plans it as the inner join it is.
                   // The unary plus keeps SQLite from carrying the active employees'
                   // list over to the memberships' index through p.ColaboradorID =
                   // m.ColaboradorID, which probes every team for every employee; the
                   // list is a set looked up once per membership.
                   "SELECT p.ColaboradorID, p.Nome, p.Rejeitado, e.EquipeID, e.Nome AS Equipe FROM Equipe e "
                   "CROSS JOIN EquipeMembro m CROSS JOIN Colaborador p "
                   "WHERE m.EquipeID = e.EquipeID AND p.ColaboradorID = m.ColaboradorID "
                   "AND e.EmpresaID = :EmpresaID AND p.EmpresaID = :EmpresaID AND +p.ColaboradorID IN ("
                   "SELECT a.ColaboradorID FROM ColaboradorAdmissaoRescisao a WHERE a.EmpresaID = :EmpresaID "
                   "AND a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL) ORDER BY p.Nome COLLATE PTBR, "
                   "p.ColaboradorID, e.Nome COLLATE PTBR"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    std::function<QList<double>(int, int)> notas = pontua;
    if (!notas) {
        // The lambda goes into a std::function, which must be copyable; the shared pointer lets
        // copies share one loaded board and keeps it alive until the loop below ends.
        auto quadro = std::make_shared<profiles::QuadroCompatibilidade>(
            profiles::QuadroCompatibilidade::carrega(*sessao_.conexao, EmpresaID));
        notas = [quadro](int funcao, int pessoa) { return quadro->indices(funcao, pessoa); };
    }

    // A new dataset per calculation: its option columns follow the function.
    delete cdsResultado;
    cdsResultado = new ClientDataSet(this, QStringLiteral("cdsResultado"));
    ClientDataSet& r = *cdsResultado;
    r.addField(QStringLiteral("CalcID"), FieldType::Integer)->visible = false;
    r.addField(QStringLiteral("ColaboradorID"), FieldType::Integer)->visible = false;
    r.addField(QStringLiteral("Nome"), FieldType::String, 100);
    r.addField(QStringLiteral("EquipeID"), FieldType::Integer)->visible = false;
    r.addField(QStringLiteral("Equipe"), FieldType::String, 150);
    for (int i = 1; i <= n; ++i) {
        data::Field* f = r.addField(QStringLiteral("Opcao%1").arg(i), FieldType::Float);
        f->displayLabel = QStringLiteral("Opção %1 (%)").arg(i);
        f->displayFormat = QStringLiteral("0.00");
    }
    r.createDataSet();
    // Bound views are held still while the rows go in, and enableControls below must follow to
    // release them.
    r.disableControls();
    int calc = 0;
    const int cNome = q.columnIndex(QStringLiteral("Nome")), cId = q.columnIndex(QStringLiteral("ColaboradorID")),
              cRej = q.columnIndex(QStringLiteral("Rejeitado")), cEq = q.columnIndex(QStringLiteral("EquipeID")),
              cEqNome = q.columnIndex(QStringLiteral("Equipe"));
    // Columns and fields are looked up by name once, before the loop, and then used by position.
    // The order of this list is what campos[0] to campos[4] rely on.
    QList<data::Field*> campos;
    for (const char* nome : {"CalcID", "ColaboradorID", "Nome", "EquipeID", "Equipe"})
        campos << &r.fieldByName(QString::fromLatin1(nome));
    QList<data::Field*> opcoes;
    for (int i = 1; i <= n; ++i) opcoes << &r.fieldByName(QStringLiteral("Opcao%1").arg(i));
    // An employee in two teams comes twice in a row and gets two rows with the same ColaboradorID
    // and scores but different CalcID values. CalcID is raised only for rows that are kept, so it
    // runs 1, 2, 3 without gaps.
    for (const auto& linha : q.rows()) {
        if (!profiles::naoRejeitado(linha[size_t(cRej)])) continue;
        const int pessoa = linha[size_t(cId)].toInt();
        r.append();
        campos[0]->setValue(++calc);
        campos[1]->setValue(pessoa);
        campos[2]->setValue(linha[size_t(cNome)]);
        campos[3]->setValue(linha[size_t(cEq)]);
        campos[4]->setValue(linha[size_t(cEqNome)]);
        // Stays empty when the scorer throws or the person has no usable analysis. The option
        // fields are then null, so the row drops out under a threshold and shows without one.
        QList<double> indices;
        try {
            indices = notas(AreaAtividadeID, pessoa);
        } catch (const std::exception& e) {
            // Its own box; the row stays without scores and the rest go on.
            if (avisaErro) avisaErro(QString::fromUtf8(e.what()));
        }
        // Bounded on both sides: with n = 3, two scores leave Opcao3 null and a fourth score is
        // dropped.
        for (int i = 0; i < indices.size() && i < n; ++i) opcoes[i]->setValue(indices[i]);
        r.post();
    }
    // Makes the filled rows the dataset's base data instead of a log of pending insertions.
    r.mergeChangeLog();
    r.enableControls();
    r.first();
    // Set last, once the columns Opcao1 to Opcao n exist, because filtra looks them up by this
    // number.
    opcoes_ = n;
    return n;
}

// The predicate outlives this call, so it holds copies of the column positions and of both limits.
// It has to be installed again after a calculation, which creates a new dataset without it.
int TdmMelhorColaborador::filtra(std::optional<double> limiar, std::optional<int> EquipeID) {
    ClientDataSet& r = *cdsResultado;
    if (!r.active()) return 0;
    QList<int> colunas;
    for (int i = 1; i <= opcoes_; ++i) colunas << r.fieldByName(QStringLiteral("Opcao%1").arg(i)).index();
    const int cEquipe = r.fieldByName(QStringLiteral("EquipeID")).index();
    r.setFilterPredicate([colunas, cEquipe, limiar, EquipeID](ClientDataSet& d) {
        // The team is tested first, so it also applies when no threshold is given. With team 4 and
        // a threshold of 80, a row of team 4 with scores 62.10 and 80.00 stays and one with 79.99
        // as its best goes.
        if (EquipeID && d.field(cEquipe)->asInteger() != *EquipeID) return false;
        if (!limiar) return true;
        for (int c : colunas) {
            const data::Field* f = d.field(c);
            if (!f->isNull() && f->asFloat() >= *limiar) return true;
        }
        return false;
    });
    // With neither limit the filter is switched off, which brings back the rows hidden by an
    // earlier call.
    r.setFiltered(limiar.has_value() || EquipeID.has_value());
    return r.recordCount();
}

// ---- Best function for an employee --------------------------------------------------

TdmMelhorFuncao::TdmMelhorFuncao(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(QStringLiteral("dmMelhorFuncao"));
    cdsEmpresa = novoDataSet(this, sessao, "cdsEmpresa", kEmpresa);
    // Has no SQL yet because abrePessoas picks the statement by the filter.
    cdsColaborador = new ClientDataSet(this, QStringLiteral("cdsColaborador"));
    cdsColaborador->setConnection(sessao.conexao);
    cdsColaborador->setReadOnly(true);
    cdsColaborador->setFilterCaseInsensitive(true);
    cdsFuncoes = new ClientDataSet(this, QStringLiteral("cdsFuncoes"));
}

TdmMelhorFuncao::~TdmMelhorFuncao() = default;

void TdmMelhorFuncao::abreEmpresa() {
    cdsEmpresa->close();
    cdsEmpresa->setParam(QStringLiteral("EmpresaID"), sessao_.EmpresaID);
    cdsEmpresa->open();
}

// The two filters use one condition, plain or negated, so a person who passes the other tests
// falls into exactly one group. Someone whose employment here has ended counts under
// ProcessoSelecao, just like someone never admitted.
void TdmMelhorFuncao::abrePessoas(int EmpresaID, Filtro filtro) {
    const QString admitido = QStringLiteral(
        "EXISTS (SELECT 1 FROM ColaboradorAdmissaoRescisao a WHERE a.ColaboradorID = p.ColaboradorID "
        "AND a.EmpresaID = :EmpresaID AND a.DataAdmissao IS NOT NULL AND a.DataRescisao IS NULL)");
    cdsColaborador->close();
    cdsColaborador->setCommandText(
        QStringLiteral("SELECT p.ColaboradorID, p.Nome FROM Colaborador p WHERE p.EmpresaID = :EmpresaID "
                       "AND p.Rejeitado = FALSE AND EXISTS (SELECT 1 FROM HistoricoAPR h WHERE h.ColaboradorID = "
                       "p.ColaboradorID) AND ") +
        (filtro == Filtro::Admitidos ? admitido : QStringLiteral("NOT ") + admitido) +
        QStringLiteral(" ORDER BY p.Nome COLLATE PTBR, p.ColaboradorID"));
    cdsColaborador->setParam(QStringLiteral("EmpresaID"), EmpresaID);
    cdsColaborador->open();
    if (data::Field* f = cdsColaborador->findField(QStringLiteral("ColaboradorID"))) f->visible = false;
    cdsColaborador->fieldByName(QStringLiteral("Nome")).displayLabel = QStringLiteral("Nome");
}

void TdmMelhorFuncao::fechaFuncoes() { cdsFuncoes->close(); }

// Lists the validated and approved profiles by function name and scores the person for the
// function of each. As in the employee ranking, the old dataset is deleted only after the reads
// have succeeded.
int TdmMelhorFuncao::calcula(int EmpresaID, int ColaboradorID) {
    cdsFuncoes->close();
    SqlQuery q(
        sessao_.conexao,
        QStringLiteral("SELECT ai.AreaAtividadePerfilIdealID, ai.AreaAtividadeID, aa.Area FROM AreaAtividadePerfilIdeal ai "
                       "JOIN AreaAtividade aa ON aa.AreaAtividadeID = ai.AreaAtividadeID "
                       "WHERE ai.EmpresaID = :EmpresaID AND ai.ValidadoCliente = TRUE AND ai.AprovadoCliente = TRUE "
                       "ORDER BY aa.Area COLLATE PTBR, ai.AreaAtividadePerfilIdealID"));
    q.bind(QStringLiteral("EmpresaID"), EmpresaID);
    q.open();
    // Loads the whole company although one person is scored: carregaColaborador reads the options
    // of functions the person already holds, which would leave the other functions without scores.
    const profiles::QuadroCompatibilidade quadro = profiles::QuadroCompatibilidade::carrega(*sessao_.conexao, EmpresaID);

    delete cdsFuncoes;
    cdsFuncoes = new ClientDataSet(this, QStringLiteral("cdsFuncoes"));
    ClientDataSet& r = *cdsFuncoes;
    r.addField(QStringLiteral("AreaAtividadePerfilIdealID"), FieldType::Integer)->visible = false;
    r.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer)->visible = false;
    r.addField(QStringLiteral("Area"), FieldType::String, 120)->displayLabel = QStringLiteral("Área de Atividade");
    // The numbers are kept in hidden fields for filtra to compare; the visible Opcao fields hold
    // only their texts.
    for (int i = 1; i <= 3; ++i) r.addField(QStringLiteral("Opcaox%1").arg(i), FieldType::Float)->visible = false;
    // The texts are calculated from the numbers (a title click on them sorts nothing).
    for (int i = 1; i <= 3; ++i)
        r.addCalculatedField(QStringLiteral("Opcao%1").arg(i), FieldType::String, 20)->displayLabel =
            QStringLiteral("Opção %1 (%)").arg(i);
    // A missing score must give a null text. Without the null test it would be formatted as a
    // number and look like a real result.
    r.onCalcFields.liga(this, [](ClientDataSet& d) {
        for (int i = 1; i <= 3; ++i) {
            const data::Field& x = d.fieldByName(QStringLiteral("Opcaox%1").arg(i));
            d.fieldByName(QStringLiteral("Opcao%1").arg(i))
                .setValue(x.isNull() ? QVariant() : QVariant(profiles::textoIndice(x.asFloat()) + QStringLiteral(" %")));
        }
    });
    r.createDataSet();
    r.disableControls();
    for (const auto& linha : q.rows()) {
        // Positions follow the SELECT above: 0 is the profile, 1 the function, 2 its name. A
        // change to the column list has to be carried over here.
        const int area = linha[1].toInt();
        r.append();
        r.fieldByName(QStringLiteral("AreaAtividadePerfilIdealID")).setValue(linha[0]);
        r.fieldByName(QStringLiteral("AreaAtividadeID")).setValue(area);
        r.fieldByName(QStringLiteral("Area")).setValue(linha[2]);
        const QList<double> indices = quadro.indices(area, ColaboradorID);
        // A function with five options keeps the scores of the first three; one with two leaves
        // Opcaox3 null, and so its text.
        for (int i = 0; i < 3 && i < indices.size(); ++i)
            r.fieldByName(QStringLiteral("Opcaox%1").arg(i + 1)).setValue(indices[i]);
        r.post();
    }
    r.mergeChangeLog();
    r.enableControls();
    r.first();
    return r.recordCount();
}

int TdmMelhorFuncao::filtra(std::optional<double> limiar) {
    ClientDataSet& r = *cdsFuncoes;
    if (!r.active()) return 0;
    QList<int> colunas;
    for (int i = 1; i <= 3; ++i) colunas << r.fieldByName(QStringLiteral("Opcaox%1").arg(i)).index();
    r.setFilterPredicate([colunas, limiar](ClientDataSet& d) {
        if (!limiar) return true;
        for (int c : colunas) {
            const data::Field* f = d.field(c);
            if (!f->isNull() && f->asFloat() >= *limiar) return true;
        }
        return false;
    });
    r.setFiltered(limiar.has_value());
    return r.recordCount();
}

} // namespace talvane
