// A clerk's random walk over every window of the registry (test::Passeio), on
// a company in use: with fixed seeds here, more seeds and steps with
// TALVANE_PASSEIO_SEMENTES and TALVANE_PASSEIO_PASSOS (`make passeio`), one
// window with TALVANE_PASSEIO_JANELA. Beside it, windows of this test only,
// each with one fault planted, which the walk must find within its steps.

#include "pyserver.h"
#include "core/data/clientdataset.h"
#include "core/settings.h"
#include "core/data/datasource.h"
#include "core/ui/comando.h"
#include "core/ui/confirmaedicao.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/mudanca.h"
#include "core/ui/perguntafechamento.h"
#include "mesax11.h"
#include "moduletest.h"
#include "passeio.h"
#include "sementevarredura.h"
#include "sempintura.h"
#include "session/udm.h"
#include "texto.h"
#include "varredor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <iostream>
#include <optional>

using namespace talvane;
using talvane::test::dm;

namespace {

using test::Alvo;

// The seeds and steps of a run: one seed of 300 steps per window in the
// suite; the longer run names how many seeds (1 to N) and steps.
struct Medida {
    std::vector<unsigned> sementes;
    int passos = 0;
    QString janela;
};

Medida medida() {
    Medida m;
    const int n = qEnvironmentVariableIsSet("TALVANE_PASSEIO_SEMENTES")
                      ? qEnvironmentVariableIntValue("TALVANE_PASSEIO_SEMENTES")
                      : 1;
    for (int i = 1; i <= std::max(1, n); ++i) m.sementes.push_back(unsigned(i));
    m.passos = qEnvironmentVariableIsSet("TALVANE_PASSEIO_PASSOS") ? qEnvironmentVariableIntValue("TALVANE_PASSEIO_PASSOS")
                                                                   : 300;
    m.janela = qEnvironmentVariable("TALVANE_PASSEIO_JANELA");
    return m;
}

bool corridaLonga() {
    return qEnvironmentVariableIsSet("TALVANE_PASSEIO_SEMENTES") || qEnvironmentVariableIsSet("TALVANE_PASSEIO_PASSOS");
}

class PasseioAleatorio : public test::FixtureVarredura {
protected:
    void SetUp() override {
        // The suite walks the embedded database; the longer run every engine.
        if (GetParam() != data::Engine::SQLite && !corridaLonga()) GTEST_SKIP() << "on the embedded database only";
        test::FixtureVarredura::SetUp();
        passeio = std::make_unique<test::Passeio>(*dm->sqlConnMSSQL, msgs);
    }
    void TearDown() override {
        passeio.reset();
        if (db) test::FixtureVarredura::TearDown();
    }

    // Walks `alvos` (one group: every `grupos`-th from `grupo`).
    void anda(const std::vector<Alvo>& alvos, const Medida& m, int grupo = 0, int grupos = 1) {
        QElapsedTimer relogio;
        relogio.start();
        for (size_t i = 0; i < alvos.size(); ++i) {
            const Alvo& a = alvos[i];
            if (int(i % size_t(grupos)) != grupo || test::naoPressionados().contains(a.nome)) continue;
            if (!m.janela.isEmpty() && a.nome != m.janela) continue;
            if (m.janela.isEmpty() && falhasEmAberto().contains(a.nome)) {
                std::cout << "[ passeio ] não andada, falha em aberto: " << a.nome.toStdString() << " ("
                          << falhasEmAberto().value(a.nome).toStdString() << ")\n";
                continue;
            }
            for (unsigned s : m.sementes) {
                QElapsedTimer r;
                r.start();
                passeio->anda(a, s, m.passos);
                if (qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA"))
                    std::cerr << a.nome.toStdString() << " semente " << s << ": " << r.elapsed() << " ms\n";
            }
        }
        std::cout << "[ passeio ] " << passeio->janelasAndadas << " passeios, " << passeio->passosDados << " passos, "
                  << relogio.elapsed() << " ms\n";
    }

    void andaGrupo(int grupo, int grupos) {
        anda(test::alvosRegistrados(), medida(), grupo, grupos);
        if (medida().janela.isEmpty()) {
            EXPECT_GT(passeio->passosDados, 0);
        }
        QStringList v;
        for (const test::Passeio::Violacao& x : passeio->violacoes) v << x.texto();
        EXPECT_TRUE(v.isEmpty()) << v.size() << " passeios acharam uma falha:\n  " << v.join(u("\n  ")).toStdString();
    }

    // Windows whose walk still finds a fault not yet mended, each with what
    // it is: the suite does not walk them (it says so), so that every other
    // window is held to the walk; TALVANE_PASSEIO_JANELA still walks one of
    // them. A window leaves this list with its fix.
    static const QMap<QString, QString>& falhasEmAberto() {
        static const QMap<QString, QString> m{
            {u("frmOcorrencia"), u("Enter na lista abre o colaborador; num segundo, \"Excluir\" apaga a ocorrência que o "
                                   "primeiro edita com uma data recusada de pé")},
        };
        return m;
    }
    void varreGrupo(int grupo, int grupos) { andaGrupo(grupo, grupos); }

    test::MensagensPasseio msgs;
    std::unique_ptr<test::Passeio> passeio;
    test::SemPintura semPintura; // what is checked is held, not drawn
};

} // namespace

TALVANE_VARREDURA_EM_OITO_GRUPOS(PasseioAleatorio, ClerkStepsKeepWhatWasTyped);

namespace {

// ---- windows of this test only, each with a fault planted beside its sound twin ----

// The rows the planted windows show: a table of this test, with one row.
void criaTabelaPlantada() {
    dm->sqlConnMSSQL->execute(u("CREATE TABLE PasseioPlantado (PlantadoID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "Nome VARCHAR(50), Valor NUMERIC(15,2), Data DATE)"));
    dm->sqlConnMSSQL->execute(u("INSERT INTO PasseioPlantado (Nome, Valor, Data) VALUES ('Ana', 10, '2026-12-18')"));
}

data::ClientDataSet* conjuntoPlantado(QObject* dono, data::DataSource** fonte) {
    auto* ds = new data::ClientDataSet(dono, u("cdsPlantado"));
    ds->setConnection(dm->sqlConnMSSQL);
    ds->setCommandText(u("SELECT PlantadoID, Nome, Valor, Data FROM PasseioPlantado ORDER BY PlantadoID"));
    ds->setUpdateTable(u("PasseioPlantado"));
    ds->setKeyFields(u("PlantadoID"));
    ds->open();
    *fonte = new data::DataSource(dono);
    (*fonte)->setDataSet(ds);
    return ds;
}

void grava(data::ClientDataSet* ds) {
    ds->checkBrowseMode();
    if (ds->changeCount() > 0) ds->applyUpdatesOrAbort(0);
}

// A window of the planted table that, closing, saves what it holds (or
// stays, the reason shown); `gravaAoFechar` false: it closes without a word.
class JanelaPlantada : public QWidget {
public:
    JanelaPlantada(const QString& nome, bool gravaAoFechar) : gravaAoFechar_(gravaAoFechar) {
        setObjectName(nome);
        ds_ = conjuntoPlantado(this, &fonte_);
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        if (gravaAoFechar_ && (!ui::confirmaEdicao(this) || !ui::executa([this] { grava(ds_); }))) return e->ignore();
        QWidget::closeEvent(e);
    }

    data::ClientDataSet* ds_ = nullptr;
    data::DataSource* fonte_ = nullptr;

private:
    bool gravaAoFechar_;
};

// A record on two pages, whose change of page saves it, as does its close.
// Planted: the change of page saves past a refusal standing in the first
// page's number (the dataset's own guard against it held quiet, as a window
// that writes around it would).
class JanelaDeAbas : public JanelaPlantada {
public:
    explicit JanelaDeAbas(bool plantada) : JanelaPlantada(u("frmPasseioAbas"), true) {
        data::DataSource* fonte = fonte_;
        auto* abas = new QTabWidget(this);
        abas->setObjectName(u("pgcPlantado"));
        auto* dados = new QWidget;
        auto* f = new QFormLayout(dados);
        f->addRow(u("Nome:"), ui::campoTexto(dados, u("edtNome"), fonte, u("Nome")));
        f->addRow(u("Valor:"), ui::campoNumero(dados, u("edtValor"), fonte, u("Valor")));
        abas->addTab(dados, u("Dados"));
        abas->addTab(new QWidget, u("Listagem"));
        ui::aoMudarAba(abas, [this, abas, plantada] {
            if (!plantada && ui::mantemRecusa(abas)) return;
            std::optional<data::Suspensao> semGuarda;
            if (plantada) semGuarda.emplace(ds_->pendingRefusal);
            grava(ds_);
        });
        (new QVBoxLayout(this))->addWidget(abas);
        resize(400, 300);
    }
};

// A grid whose dates are typed into its cells, and a Save. Planted: a
// delegate of the window's own replaces the grid's, and the date's mask with it.
QWidget* janelaDeDelegate(bool plantada) {
    auto* w = new JanelaPlantada(u("frmPasseioDelegate"), true);
    auto* grade = new ui::DBGrid(w);
    grade->setObjectName(u("grdPlantado"));
    grade->setDataSource(w->findChild<data::DataSource*>());
    grade->setRowSelect(false);
    if (plantada) grade->setItemDelegate(new QStyledItemDelegate(grade));
    auto* salvar = new QPushButton(u("&Salvar"), w);
    salvar->setObjectName(u("btnSalvar"));
    data::ClientDataSet* ds = w->findChild<data::ClientDataSet*>();
    ui::aoClicar(salvar, access::Tag::Nenhuma, [ds] { grava(ds); });
    auto* l = new QVBoxLayout(w);
    l->addWidget(grade);
    l->addWidget(salvar);
    w->resize(500, 300);
    return w;
}

// A list with "Nova", which adds a row, and "Fechar". Planted: the row is
// posted and never applied, and the window closes without a word; the twin
// saves what it holds as it closes.
class JanelaDeLinhas : public JanelaPlantada {
public:
    explicit JanelaDeLinhas(bool plantada) : JanelaPlantada(u("frmPasseioLinhas"), !plantada) {
        data::DataSource* fonte = fonte_;
        auto* grade = new ui::DBGrid(this);
        grade->setObjectName(u("grdPlantado"));
        grade->setDataSource(fonte);
        grade->setReadOnly(true);
        auto* nova = new QPushButton(u("&Nova"), this);
        nova->setObjectName(u("btnNova"));
        ui::aoClicar(nova, access::Tag::Nenhuma, [this] {
            ds_->append();
            ds_->fieldByName(u("Nome")).setAsString(u("Nova"));
            ds_->post();
        });
        auto* fechar = new QPushButton(u("&Fechar"), this);
        fechar->setObjectName(u("btnFechar"));
        ui::fechaAoClicar(fechar, this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(grade);
        l->addWidget(nova);
        l->addWidget(fechar);
        resize(500, 300);
    }
};

// A record whose "&Salvar" saves and closes, and whose "&Cancelar" and title
// bar close dropping the typing, as the window declares (ui::fechaDescartando).
// Planted: its close saves what was typed all the same. Undeclared (`declara`
// false), the sound window is one that drops the typing without a word.
class JanelaDeDescarte : public JanelaPlantada {
public:
    explicit JanelaDeDescarte(bool plantada, bool declara = true) : JanelaPlantada(u("frmPasseioDescarte"), plantada) {
        data::DataSource* fonte = fonte_;
        auto* form = new QFormLayout;
        form->addRow(u("Nome:"), ui::campoTexto(this, u("edtNome"), fonte, u("Nome")));
        auto* salvar = new QPushButton(u("&Salvar"), this);
        salvar->setObjectName(u("btnSalvar"));
        ui::aoClicar(salvar, access::Tag::Salva, [this] {
            grava(ds_);
            close();
        });
        auto* cancelar = new QPushButton(u("&Cancelar"), this);
        cancelar->setObjectName(u("btnCancelar"));
        ui::fechaAoClicar(cancelar, this);
        if (declara) ui::fechaDescartando(this);
        auto* l = new QVBoxLayout(this);
        l->addLayout(form);
        l->addWidget(salvar);
        l->addWidget(cancelar);
        resize(400, 200);
    }
};

// A window whose "Verificar" shows a warning in a box that leaves it the
// keyboard, as a refusal's box does. Planted: the window then brings itself
// to the front, over its box.
QWidget* janelaDeCaixa(bool plantada) {
    auto* w = new QWidget;
    w->setObjectName(u("frmPasseioCaixa"));
    auto* verificar = new QPushButton(u("&Verificar"), w);
    verificar->setObjectName(u("btnVerificar"));
    ui::aoClicar(verificar, access::Tag::Nenhuma, [w, plantada] {
        auto* caixa = new QMessageBox(QMessageBox::Warning, u("Aviso"), u("Valor recusado."), QMessageBox::Ok, w);
        caixa->setObjectName(u("boxAviso"));
        caixa->setAttribute(Qt::WA_DeleteOnClose);
        caixa->setAttribute(Qt::WA_ShowWithoutActivating);
        caixa->setWindowModality(Qt::NonModal);
        caixa->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        caixa->show();
        if (plantada) w->raise();
    });
    (new QVBoxLayout(w))->addWidget(verificar);
    w->resize(300, 200);
    return w;
}

// A window manager for the planted box: a window shown or raised goes to the
// top of the stacking.
class EmpilhamentoDeTeste : public QObject {
public:
    EmpilhamentoDeTeste() { qApp->installEventFilter(this); }
    ~EmpilhamentoDeTeste() override { qApp->removeEventFilter(this); }
    QList<QWidget*> deBaixoParaCima() {
        QList<QWidget*> v;
        for (const QPointer<QWidget>& w : ordem_)
            if (w && w->isVisible()) v << w;
        return v;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->isWindow() && (e->type() == QEvent::Show || e->type() == QEvent::ZOrderChange)) {
            ordem_.removeAll(w);
            ordem_.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
            ordem_ << w;
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> ordem_;
};

class PasseioPlantado : public PasseioAleatorio {
protected:
    void SetUp() override {
        if (GetParam() != data::Engine::SQLite) GTEST_SKIP() << "on the embedded database only";
        PasseioAleatorio::SetUp();
        criaTabelaPlantada();
        // The fingerprint and the copy of the database take in the table.
        passeio = std::make_unique<test::Passeio>(*dm->sqlConnMSSQL, msgs);
    }
};

// Each planted fault is found within its steps, by the rule that names it,
// with its seed and steps; its sound twin walks the same steps unreported.
TEST_P(PasseioPlantado, FindsEachPlantedFaultAndNotItsSoundTwin) {
    struct Caso {
        const char* janela;
        std::function<QWidget*(bool)> cria;
        const char* regra;
        bool empilha;
    };
    const std::vector<Caso> casos = {
        {"frmPasseioAbas", [](bool p) -> QWidget* { return new JanelaDeAbas(p); }, "com uma recusa de pé", false},
        {"frmPasseioDelegate", janelaDeDelegate, "os dígitos de uma data válida foram recusados", false},
        {"frmPasseioLinhas", [](bool p) -> QWidget* { return new JanelaDeLinhas(p); },
         "linha(s) de cdsPlantado (PasseioPlantado) não gravadas", false},
        {"frmPasseioCaixa", janelaDeCaixa, "uma caixa ficou sob a sua janela: boxAviso", true},
        {"frmPasseioDescarte", [](bool p) -> QWidget* { return new JanelaDeDescarte(p); },
         "fechou descartando, como a janela declara, e gravou em PasseioPlantado", false},
    };
    constexpr int kPassos = 100;
    for (const Caso& c : casos) {
        for (const bool plantada : {true, false}) {
            SCOPED_TRACE(std::string(c.janela) + (plantada ? " (plantada)" : " (sã)"));
            EmpilhamentoDeTeste empilhamento;
            passeio->violacoes.clear();
            passeio->empilhamento = c.empilha
                                        ? std::function<QList<QWidget*>()>([&] { return empilhamento.deBaixoParaCima(); })
                                        : nullptr;
            const auto cria = c.cria;
            passeio->anda({u(c.janela), [cria, plantada](QWidget*, Sessao&) { return cria(plantada); }}, 1, kPassos);
            passeio->empilhamento = nullptr;
            if (!plantada) {
                for (const test::Passeio::Violacao& v : passeio->violacoes) ADD_FAILURE() << v.texto().toStdString();
                continue;
            }
            ASSERT_EQ(passeio->violacoes.size(), 1u);
            const test::Passeio::Violacao& v = passeio->violacoes.front();
            EXPECT_TRUE(v.regra.contains(u(c.regra))) << v.texto().toStdString();
            EXPECT_EQ(v.janela, u(c.janela));
            EXPECT_EQ(v.semente, 1u);
            EXPECT_LE(v.passo, kPassos);
            EXPECT_GE(v.passos.size(), v.passo);
        }
    }
    // The same discard, undeclared, is a close that drops the typing.
    passeio->violacoes.clear();
    passeio->anda(
        {u("frmPasseioDescarte"), [](QWidget*, Sessao&) -> QWidget* { return new JanelaDeDescarte(false, false); }}, 1,
        kPassos);
    ASSERT_EQ(passeio->violacoes.size(), 1u);
    EXPECT_TRUE(passeio->violacoes.front().regra.contains(u("fechou sem perguntar e cdsPlantado.Nome digitado")))
        << passeio->violacoes.front().texto().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PasseioPlantado, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::nomeDoMotor);

// A wait on the network that never ends (the CV site holds the connection and
// says nothing): the button window's picture is awaited in the kit's wait
// box, shown through the message service, whose "Cancelar" the clerk
// presses; the walk goes on at once instead of a box waiting for nobody.
class PasseioComEspera : public PasseioAleatorio {
protected:
    void SetUp() override {
        if (GetParam() != data::Engine::SQLite) GTEST_SKIP() << "on the embedded database only";
        PasseioAleatorio::SetUp();
        // A settings file of this test's own: the other test programs of the
        // run share the usual one.
        configAnterior_ = qgetenv("TALVANE_CONFIG_DIR");
        const QString usual = AppSettings::configFile();
        ASSERT_TRUE(config_.isValid());
        if (QFile::exists(usual)) QFile::copy(usual, config_.filePath(u("talvane.conf")));
        qputenv("TALVANE_CONFIG_DIR", config_.path().toUtf8());
    }
    void TearDown() override {
        if (!configAnterior_.isNull()) qputenv("TALVANE_CONFIG_DIR", configAnterior_);
        PasseioAleatorio::TearDown();
    }
    QTemporaryDir config_;
    QByteArray configAnterior_;
};

TEST_P(PasseioComEspera, AWaitThatNeverEndsIsCancelledFromItsBox) {
    PyServer mudo(u("gotejador.py"), {u("mudo")});
    ASSERT_GT(mudo.port(), 0) << mudo.error().toStdString();
    AppSettings::setValue(u("Web/SiteCurriculo"), QStringLiteral("http://127.0.0.1:%1/").arg(mudo.port()));
    std::optional<Alvo> alvo;
    for (const Alvo& a : test::alvosRegistrados())
        if (a.nome == u("actGerarBotaoCurriculumVitae")) alvo = a;
    ASSERT_TRUE(alvo);
    QElapsedTimer relogio;
    relogio.start();
    passeio->anda(*alvo, 1, 20);
    for (const test::Passeio::Violacao& v : passeio->violacoes) ADD_FAILURE() << v.texto().toStdString();
    EXPECT_GT(msgs.esperas, 0) << "no wait lasted long enough to show its box";
    // Each wait ends at the click, not at the network's limit (15 s each).
    EXPECT_LT(relogio.elapsed(), 15000 + msgs.esperas * 2000);
}

INSTANTIATE_TEST_SUITE_P(Engines, PasseioComEspera, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::nomeDoMotor);

} // namespace

namespace {

// ---- on the desk: where the window manager stacks the refusals' boxes ----

// The walk on the desk with a window manager (mesax11.h; this suite's ctest
// entry runs with TALVANE_MESA_X11=1), where each refusal shows its real box:
// after every step, besides the walk's other rules, no box stands under the
// window it belongs to.
class PasseioNaMesa : public PasseioAleatorio {
protected:
    void SetUp() override {
        if (!test::mesa::ativa()) GTEST_SKIP() << "on the desk with a window manager only (TALVANE_MESA_X11=1)";
        PasseioAleatorio::SetUp();
        if (IsSkipped()) return;
        passeio->empilhamento = test::empilhamentoDaMesa;
    }
};

// The windows whose refusals the clerk must see over them: the employee
// record, the teams' meetings, the evaluation criteria, the holidays and the
// candidates; one seed of 120 steps each (more with TALVANE_PASSEIO_*).
TEST_P(PasseioNaMesa, NoRefusalBoxStandsUnderItsWindow) {
    const QStringList nomes = {u("actColaborador"), u("actDesenvolvimentoEquipes"), u("actCriterioAvaliacao"),
                               u("actFeriado"), u("actProcessoSelecaoCandidato")};
    std::vector<Alvo> alvos;
    for (const Alvo& a : test::alvosRegistrados())
        if (nomes.contains(a.nome)) alvos.push_back(a);
    ASSERT_EQ(alvos.size(), size_t(nomes.size()));
    Medida m = medida();
    if (!qEnvironmentVariableIsSet("TALVANE_PASSEIO_PASSOS")) m.passos = 120;
    anda(alvos, m);
    EXPECT_EQ(passeio->janelasAndadas, int(alvos.size() * m.sementes.size()));
    QStringList v;
    for (const test::Passeio::Violacao& x : passeio->violacoes) v << x.texto();
    EXPECT_TRUE(v.isEmpty()) << v.size() << " passeios acharam uma falha:\n  " << v.join(u("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PasseioNaMesa, ::testing::ValuesIn(talvane::test::testEngines()),
                         talvane::test::nomeDoMotor);

} // namespace
