// What the user types is never lost, whatever way he leaves the record: a
// sweep over every window of the registry on a seeded embedded database. A
// record window is one with fields bound to a dataset read from the database;
// for each, the sweep edits the first record (or starts one when there is
// none), types a valid value into every editable bound field as a user does
// (focus, keys, a click on a box, a step in a list) on every page of the
// record (its documents and detail lists included), then leaves by each way
// the window offers: its Save command, its New command, another record of its
// list, closing. Every value must then be in the database, or the user must
// have been asked or told something; after the Save, the window must still
// stand on the record typed into (or have said why not). One run lists every
// window, field and way that lost a value, and every window that showed
// another record after saving.

#include "core/access/direitos.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/dbgrid.h"
#include "core/ui/registro.h"
#include "core/ui/scriptedmessages.h"
#include "core/ui/ufrmCadPadraoSimples.h"
#include "digitado.h"
#include "moduletest.h"
#include "sementevarredura.h"
#include "sempintura.h"
#include "session/udm.h"
#include "shell/ItensAcesso.h"
#include "shell/janelas_all.h"
#include "testdata.h"
#include "teclado.h"
#include "testdb.h"
#include "texto.h"
#include "janelanomeempresa.h"
#include "varredor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

using namespace talvane;
using namespace talvane::data;
using talvane::test::dm;

namespace {

// Windows the sweep cannot drive, with the reason; any other window that
// cannot be opened fails the sweep. These commands run their window modally
// themselves (through the message service) and return none.
const QMap<QString, QString>& naoDirigiveis() {
    static const QMap<QString, QString> m = {
        {u("actTrocarSenha"), u("modal password dialog run by the command; no bound field")},
        {u("actGrupoAcesso"), u("access groups: modal window run by the command")},
        {u("actCadastrarUsuario"), u("user register: modal window run by the command")},
        {u("actRelColaboradorSemFoto"), u("report options run modally by the command")},
        {u("actContatoComFoto"), u("report options run modally by the command")},
        {u("actRelDesligamento"), u("printed form: modal picker run by the command")},
        {u("actDesempenhoColaborador"), u("printed form: modal picker run by the command")},
        {u("actVerificaAtualizacao"), u("update check run by the command")},
    };
    return m;
}

// Windows whose close drops what was typed on purpose: "&Salvar" beside
// their "&Fechar" (or "&Cancelar") is the one way to keep a change, and the
// close asks nothing. Closing them must leave every typed value unsaved.
const QSet<QString>& descartamAoFechar() {
    static const QSet<QString> s = {u("actDadosEmpresa"), u("actMVV"), u("actNotificacaoConf")};
    return s;
}

enum class Saida { Salvar, Novo, Mover, Fechar };
const Saida kSaidas[] = {Saida::Salvar, Saida::Novo, Saida::Mover, Saida::Fechar};

// Losses known and not yet fixed: reported by the sweep, not failed.
struct FalhaConhecida {
    const char* janela;
    Saida saida;
    const char* motivo;
};
const std::vector<FalhaConhecida> kFalhasConhecidas = {};

const char* falhaConhecida(const QString& janela, Saida s) {
    for (const FalhaConhecida& f : kFalhasConhecidas)
        if (janela == QLatin1String(f.janela) && s == f.saida) return f.motivo;
    return nullptr;
}

QString nomeSaida(Saida s) {
    switch (s) {
    case Saida::Salvar: return u("Salvar");
    case Saida::Novo: return u("Novo");
    case Saida::Mover: return u("outro registro");
    case Saida::Fechar: return u("fechar");
    }
    return QString();
}

using test::semAtalho;

using test::Digitado;
using test::Alvo;

class VarreduraDigitado : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<test::TestDatabase>(Engine::SQLite);
        empresa = db->createCompany(u("Matriz Varredura"));
        usuario = test::semeiaVarredura(db->conn(), empresa);
        test::semeiaEmUso(db->conn(), empresa);
        // The benefit of the company in use as its window saves one (with its
        // kind of value): typed into, it passes its checks on the way to the types.
        db->conn().execute(u("UPDATE Beneficio SET TipoValor = 'Mensal' WHERE TipoValor IS NULL"));
        preparaEscolhas(db->conn(), empresa, usuario);
        db->conn().forceClose();
        module = std::make_unique<test::InstalledModule>(db->settings());
        // Every item at the highest level: nothing the sweep types into is withheld.
        test::entraComTodosOsDireitos(empresa, usuario);
        registerAllJanelas();
        ASSERT_TRUE(pasta.isValid());
        anexo = pasta.filePath(u("anexo da varredura.txt"));
        QFile arq(anexo);
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.write("um anexo\n");
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        module.reset();
    }

    // A second choice in the lists a record picks from (two positions of a
    // family of their own, shown whatever the sweep of the positions does to
    // the first family; a function; an evaluation criterion; a second active
    // user, the signed-in one active as every user a company creates), so that
    // a step in each changes its value; and Ana single, so that the step in
    // her marital status reaches "Casado" and shows the wedding date.
    static void preparaEscolhas(SqlConnection& c, int empresa, int usuario) {
        const QVariantMap e{{u("e"), empresa}};
        const qint64 operacional = testdata::familia(c, empresa).nome(u("Operacional")).exibir(true).cria();
        testdata::cargo(c, empresa, operacional).nome(u("Assistente")).cria();
        testdata::cargo(c, empresa, operacional).nome(u("Auxiliar")).cria();
        const qint64 familia = c.scalar(u("SELECT MIN(FamiliaID) FROM Familia WHERE EmpresaID = :e"), e).toLongLong();
        const qint64 funcao = testdata::funcao(c, empresa, familia).nome(u("Recepção")).cria();
        testdata::linha(c, u("CriterioAvaliacao"))
            .com(u("EmpresaID"), empresa)
            .com(u("Titulo"), u("Recepção de visitantes"))
            .com(u("AreaAtividadeID"), funcao)
            .cria();
        // The second active account is Bruno's, from the company in use.
        c.execute(u("UPDATE Usuario SET Ativo = TRUE WHERE UsuarioID = :u"), {{u("u"), usuario}});
        c.execute(u("UPDATE Colaborador SET EstadoCivil = 'Solteiro' WHERE EmpresaID = :e AND Nome = 'Ana Souza'"), e);
    }

    static std::vector<Alvo> alvos() { return test::alvosRegistrados(); }

    // ---- finding what the window offers ------------------------------------------------

    // A bound field the user can type into that belongs to a row of the database.
    static bool campoDoBanco(ui::FieldBinding* b) {
        QWidget* w = b->widget();
        if (qobject_cast<QLabel*>(w)) return false;
        Field* f = b->field();
        if (!f || !f->isData() || f->readOnly) return false;
        ClientDataSet* ds = f->dataSet();
        if (!ds->active() || ds->readOnly() || !ds->connection() || ds->commandText().isEmpty()) return false;
        return b->acceptsInput() && w->isEnabled();
    }

    static QList<ui::FieldBinding*> campos(QWidget* janela) {
        QList<ui::FieldBinding*> v;
        for (QWidget* w : janela->findChildren<QWidget*>())
            if (ui::FieldBinding* b = ui::bindingOf(w))
                if (campoDoBanco(b)) v << b;
        return v;
    }

    // A command by its caption ("Salvar", "Novo"): a button the user can
    // click, else an action of the window.
    static QObject* comando(QWidget* janela, const QStringList& textos) {
        auto casa = [&](const QString& t) {
            const QString s = semAtalho(t);
            for (const QString& x : textos)
                if (s.compare(x, Qt::CaseInsensitive) == 0) return true;
            return false;
        };
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || !b->isEnabled()) continue;
            auto* tb = qobject_cast<QToolButton*>(b);
            const QString t = tb && tb->defaultAction() ? tb->defaultAction()->text() : b->text();
            if (casa(t)) return b;
        }
        for (QAction* a : janela->findChildren<QAction*>())
            if (a->isVisible() && a->isEnabled() && casa(a->text())) return a;
        return nullptr;
    }

    static void aciona(QWidget* janela, QObject* c) {
        if (auto* b = qobject_cast<QAbstractButton*>(c)) QTest::mouseClick(b, Qt::LeftButton);
        else if (auto* a = qobject_cast<QAction*>(c)) test::pressionaAcao(janela, a);
        QCoreApplication::processEvents();
    }

    // The list that shows the dataset, for moving to another record.
    static ui::DBGrid* gradeDe(QWidget* janela, ClientDataSet* ds) {
        for (ui::DBGrid* g : janela->findChildren<ui::DBGrid*>())
            if (g->dataSet() == ds) return g;
        return nullptr;
    }

    // ---- typing -------------------------------------------------------------------------

    static void focaliza(QWidget* w) {
        w->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }

    // A valid text for the field, different on every way (n).
    static QString textoPara(ui::FieldBinding* b, QLineEdit* e, int n, bool* soDigitos) {
        Field* f = b->field();
        const QString nome = f->fieldName().toUpper();
        *soDigitos = !e->inputMask().isEmpty();
        switch (f->dataType()) {
        case FieldType::Integer:
        case FieldType::LargeInt: return QString::number(11 + n);
        case FieldType::Float:
        case FieldType::Currency: return QStringLiteral("%1,50").arg(120 + n);
        case FieldType::Date:
        case FieldType::DateTime: return QString::number(11 + n % 15) + QStringLiteral("032024");
        case FieldType::Time: return QStringLiteral("08:%1").arg(10 + n);
        default: break;
        }
        if (*soDigitos) {
            if (nome.contains(u("CPF"))) return u("52998224725");
            if (nome.contains(u("CNPJ"))) return u("11222333000181");
            if (e->inputMask().startsWith(u("99/99/9999"))) return QString::number(11 + n % 15) + QStringLiteral("032024");
            QString d;
            for (QChar c : e->inputMask().section(QLatin1Char(';'), 0, 0))
                if (c == QLatin1Char('9') || c == QLatin1Char('0')) d += QChar(QLatin1Char('1' + (d.size() + n) % 9));
            return d;
        }
        // Within the column: a longer text is refused.
        const int max = e->maxLength() > 0 ? std::min(e->maxLength(), f->size() > 0 ? f->size() : 32767) : f->size();
        if (nome.contains(u("MAIL"))) {
            const QString m = QStringLiteral("varredura%1@exemplo.com.br").arg(n);
            return max > 0 && m.size() > max ? QStringLiteral("v%1@x.com").arg(n).left(max) : m;
        }
        QString t = QStringLiteral("Varredura %1").arg(n);
        if (max > 0 && t.size() > max) t = QStringLiteral("V%1").arg(n).left(max);
        return t;
    }

    // Types into one field as the user does; true when the field took a value.
    bool preenche(ui::FieldBinding* b, int n, bool* soDigitos) {
        QWidget* w = b->widget();
        *soDigitos = false;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Typed over as a user does, the focus given as a click gives it.
            focaliza(e);
            test::substitui(e, textoPara(b, e, n, soDigitos), Qt::Key_Delete);
            // A field that lays out digits (a telephone) takes digits.
            if (b->typingPending() && !*soDigitos) {
                focaliza(e);
                test::substitui(e, QStringLiteral("1198765432%1").arg(n % 10), Qt::Key_Delete);
                *soDigitos = true;
            }
            return !b->typingPending();
        }
        if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            focaliza(m);
            m->selectAll();
            QString t = QStringLiteral("Texto da varredura %1").arg(n);
            if (const Field* f = b->field(); f && f->dataType() == FieldType::String && f->size() > 0) t.truncate(f->size());
            QTest::keyClicks(m, t);
            return true;
        }
        if (auto* x = qobject_cast<QCheckBox*>(w)) {
            focaliza(x);
            QTest::keyClick(x, Qt::Key_Space);
            return true;
        }
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->count() < 2 && !(c->count() == 1 && c->currentIndex() != 0)) return false;
            focaliza(c);
            QWidget* alvo = c->isEditable() && c->lineEdit() ? static_cast<QWidget*>(c->lineEdit()) : c;
            QTest::keyClick(alvo, c->currentIndex() + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up);
            return true;
        }
        return false;
    }

    // The row the field belongs to.
    Digitado registra(ui::FieldBinding* b, bool soDigitos) {
        return test::registraCampo(c(), b->field(),
                                   QStringLiteral("%1.%2").arg(b->widget()->objectName(), b->field()->fieldName()), soDigitos);
    }

    SqlConnection& c() { return *dm->sqlConnMSSQL; }

    QString procura(const Digitado& d) { return test::procura(c(), d); }

    // ---- one window, one way ----------------------------------------------------------

    // Opens the window; null (with the reason) when it cannot be driven.
    QWidget* abre(const Alvo& a, QString* motivo) {
        QWidget* w = test::criaAlvo(a, dm->sessao, motivo);
        if (!w) return nullptr;
        w->show();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        return w;
    }

    // Stands on a record: a list-and-detail window edits the first one, or
    // starts one when the list is empty; other windows start one with their
    // New command when nothing can be typed yet.
    void posiciona(QWidget* w) {
        if (auto* cad = qobject_cast<TfrmCadSimples*>(w)) {
            // The records the window lists: its own dataset or a module's.
            talvane::data::ClientDataSet* registros = test::controle<talvane::data::DataSource>(cad, "dtsPadrao")->dataSet();
            if (registros->active() && registros->isEmpty() && test::controle<QAction>(cad, "dsNovo")->isEnabled())
                test::pressionaAcao(w, test::controle<QAction>(cad, "dsNovo"));
            else
                test::viraAba(
                    test::controle<QTabWidget>(cad, "pgcPadrao"),
                    test::controle<QTabWidget>(cad, "pgcPadrao")->indexOf(test::controle<QWidget>(cad, "tabDetalhe")));
            QCoreApplication::processEvents();
            return;
        }
        // Nothing to type into yet, or no record to type into (every field's list
        // empty: the page of the fields opens only on a record).
        const QList<ui::FieldBinding*> cs = campos(w);
        bool semRegistro = true;
        for (ui::FieldBinding* b : cs) semRegistro &= b->field()->dataSet()->isEmpty();
        if (cs.isEmpty() || semRegistro)
            if (QObject* novo = comando(w, {u("Novo"), u("Incluir"), u("Adicionar")})) aciona(w, novo);
    }

    // Every page of every tab shown once, as the user looks through the
    // record: the lists a page reads when shown (documents, details) open.
    static void percorreAbas(QWidget* w) {
        for (QTabWidget* abas : w->findChildren<QTabWidget*>()) {
            if (!abas->isVisible()) continue;
            const int atual = abas->currentIndex();
            for (int i = 0; i < abas->count(); ++i)
                if (abas->isTabEnabled(i) && abas->isTabVisible(i) && i != atual) test::viraAba(abas, i);
            test::viraAba(abas, atual);
        }
    }

    // Types into every field; what was typed, with the window's values at the end.
    QList<Digitado> digitaTudo(QWidget* w, int n) {
        percorreAbas(w);
        QList<Digitado> v;
        QList<QPointer<ui::FieldBinding>> lista;
        for (ui::FieldBinding* b : campos(w)) lista << b;
        for (const QPointer<ui::FieldBinding>& p : lista) {
            ui::FieldBinding* b = p.data();
            if (!b || !campoDoBanco(b)) continue;
            const QString nomeCampo = b->widget() ? b->widget()->objectName() : QString();
            if (!test::mostra(w, b->widget()) || !campoDoBanco(b)) {
                camposFora[janelaAtual + u("|") + nomeCampo] = b && b->widget() && !b->widget()->isEnabled()
                                                                   ? u("desabilitado")
                                                                   : u("não se mostra");
                continue;
            }
            const QVariant antes = b->field()->value();
            bool soDigitos = false;
            if (!preenche(b, n, &soDigitos)) {
                camposFora[janelaAtual + u("|") + nomeCampo] = u(
                    "não aceitou o que se digitou (ou lista com menos de duas opções)");
                continue;
            }
            if (!b->field()) continue;
            camposDigitados.insert(janelaAtual + u("|") + nomeCampo);
            Digitado d = registra(b, soDigitos);
            d.esperado = b->field()->value();
            // Two controls of one field (a box on two pages): the last one typed decides.
            for (qsizetype i = 0; i < v.size(); ++i)
                if (v[i].ds == d.ds && v[i].tabela == d.tabela && v[i].coluna == d.coluna) v.removeAt(i--);
            if (d.esperado == antes) continue;
            v << d;
        }
        return v;
    }

    // Leaves the record; false when the window does not offer that way.
    bool sai(QWidget* w, Saida s, const QList<Digitado>& digitados) {
        switch (s) {
        case Saida::Salvar: {
            QObject* c = comando(w, {u("Salvar"), u("Gravar")});
            if (!c) return false;
            aciona(w, c);
            return true;
        }
        case Saida::Novo: {
            QObject* c = comando(w, {u("Novo")});
            if (!c) return false;
            aciona(w, c);
            return true;
        }
        case Saida::Mover: {
            // The list of the record most fields were typed into.
            QMap<ClientDataSet*, int> conta;
            for (const Digitado& d : digitados)
                if (d.ds) ++conta[d.ds.data()];
            ClientDataSet* ds = nullptr;
            for (auto it = conta.cbegin(); it != conta.cend(); ++it)
                if (!ds || it.value() > conta[ds]) ds = it.key();
            if (!ds || ds->recordCount() < 2) return false;
            ui::DBGrid* g = gradeDe(w, ds);
            if (!g || !test::mostra(w, g) || !g->model()) return false;
            const int atual = ds->recNo() - 1;
            const int outra = atual == 0 ? 1 : 0;
            int coluna = 0;
            while (coluna < g->model()->columnCount() && g->isColumnHidden(coluna)) ++coluna;
            const QRect r = g->visualRect(g->model()->index(outra, coluna));
            if (!r.isValid()) return false;
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
            QCoreApplication::processEvents();
            return true;
        }
        case Saida::Fechar:
            w->close();
            QCoreApplication::processEvents();
            return true;
        }
        return false;
    }

    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<test::InstalledModule> module;
    int empresa = 0, usuario = 0;
    QTemporaryDir pasta;
    QString anexo;

    // What a sweep found.
    QStringList perdas, naoDirigidas, semCampos, conhecidas, gravadosAoFechar, outroNaTela;
    // Fields (window|field) typed into by some way out, and those never typed into, with why.
    QString janelaAtual;
    QSet<QString> camposDigitados;
    QMap<QString, QString> camposFora;

    // What the sweep could not type into: fields no opening let it type into.
    QList<test::NaoAlcancado> camposNaoAlcancados() const {
        QList<test::NaoAlcancado> v;
        for (auto it = camposFora.cbegin(); it != camposFora.cend(); ++it)
            if (!camposDigitados.contains(it.key()))
                v.push_back({it.key().section(QLatin1Char('|'), 0, 0), it.key().section(QLatin1Char('|'), 1), it.value()});
        return v;
    }
    int varridas = 0, valores = 0, abertas = 0;
    test::SemPintura semPintura;   // what is checked is held, not drawn

    // Types into every record window of `lista` and leaves it by each way.
    void varre(const std::vector<Alvo>& lista) {
        const bool porJanela = qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA");
        for (const Alvo& a : lista) {
            if (naoDirigiveis().contains(a.nome)) continue;
            // One window alone, to follow it while mending it.
            if (const QString so = qEnvironmentVariable("TALVANE_VARREDURA_JANELA"); !so.isEmpty() && so != a.nome) continue;
            QElapsedTimer relogioJanela;
            relogioJanela.start();
            janelaAtual = a.nome;
            varreJanela(a);
            if (porJanela) std::cerr << a.nome.toStdString() << ": " << relogioJanela.elapsed() << " ms\n";
        }
    }

    void varreJanela(const Alvo& a) {
        int n = 0;
        for (Saida s : kSaidas) {
            ++n;
            ui::ScriptedMessages msgs;
            // Every question is answered Yes ("Deseja salvar as alterações?"),
            // and a command that asks for a file to add gets one.
            for (int i = 0; i < 20; ++i) {
                msgs.answers.enqueue(true);
                msgs.answers3.enqueue(1);
            }
            for (int i = 0; i < 3; ++i) msgs.files.enqueue(anexo);
            QString motivo;
            QPointer<QWidget> w = abre(a, &motivo);
            if (!w) {
                naoDirigidas << QStringLiteral("%1: %2").arg(a.nome, motivo);
                break;
            }
            ++abertas;
            posiciona(w);
            const QList<Digitado> digitados = digitaTudo(w, n);
            if (digitados.isEmpty()) {
                if (s == Saida::Salvar) semCampos << a.nome;
                delete w.data();
                break;
            }
            if (s == Saida::Salvar) ++varridas;
            msgs.clear();
            const bool saiu = sai(w, s, digitados);
            bool avisado = false;
            for (const ui::RecordedMessage& m : msgs.recorded)
                avisado |= m.kind != u("dialog") && m.kind != u("input") && m.kind != u("open") && m.kind != u("save") &&
                           m.kind != u("dir");
            // The record saved is the one on screen: a list read again after
            // the save has not put another record in its place unannounced.
            if (saiu && s == Saida::Salvar && !avisado && w && w->isVisible()) {
                QSet<const ClientDataSet*> vistos;
                for (const Digitado& d : digitados) {
                    if (!d.ds || vistos.contains(d.ds.data())) continue;
                    vistos.insert(d.ds.data());
                    const QString outro = test::registroNaTela(d);
                    if (!outro.isEmpty())
                        outroNaTela << QStringLiteral("%1 / %2 (%3): salvo, a janela mostra %4")
                                           .arg(a.nome, d.ds->objectName(), d.tabela, outro);
                }
            }
            if (saiu && s == Saida::Fechar && descartamAoFechar().contains(a.nome)) {
                valores += int(digitados.size());
                if (!msgs.recorded.isEmpty())
                    gravadosAoFechar << QStringLiteral("%1: perguntou ao fechar: %2").arg(a.nome, msgs.texts().join(u(" | ")));
                for (const Digitado& d : digitados)
                    if (procura(d).isEmpty())
                        gravadosAoFechar << QStringLiteral("%1 / %2 (%3.%4): '%5' gravado ao fechar")
                                                .arg(a.nome, d.campo, d.tabela, d.coluna, d.esperado.toString());
            } else if (saiu) {
                valores += int(digitados.size());
                for (const Digitado& d : digitados) {
                    const QString achado = procura(d);
                    if (achado.isEmpty() || avisado) continue;
                    // Still on screen, waiting to be saved: not lost (closing must then save or ask).
                    if (s != Saida::Fechar && w && w->isVisible() && d.ds && (d.ds->isEditing() || d.ds->changeCount() > 0))
                        continue;
                    if (const char* conhecida = falhaConhecida(a.nome, s)) {
                        conhecidas << QStringLiteral("%1 / %2 / %3: %4").arg(a.nome, d.campo, nomeSaida(s), u(conhecida));
                        continue;
                    }
                    perdas << QStringLiteral("%1 / %2 (%3.%4) / %5: digitado '%6', gravado: %7")
                                  .arg(a.nome, d.campo, d.tabela, d.coluna, nomeSaida(s), d.esperado.toString(), achado);
                }
            }
            if (w) delete w.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

TEST_F(VarreduraDigitado, EveryRecordWindowKeepsWhatWasTypedWhateverWayTheRecordIsLeft) {
    QElapsedTimer relogio;
    relogio.start();
    varre(alvos());
    std::cerr << "Varredura: " << varridas << " janelas, " << valores << " valores, " << relogio.elapsed() << " ms\n";
    if (qEnvironmentVariableIsSet("TALVANE_VARREDURA_LISTA")) {
        std::cerr << "Sem campos: " << semCampos.join(u(", ")).toStdString() << "\n";
        std::cerr << "Não dirigidas:\n  " << naoDirigidas.join(u("\n  ")).toStdString() << "\n";
    }
    if (!conhecidas.isEmpty()) std::cerr << "Perdas conhecidas:\n  " << conhecidas.join(u("\n  ")).toStdString() << "\n";
    const QStringList sem = test::relataNaoAlcancados(u("digitado"), camposNaoAlcancados());
    EXPECT_TRUE(sem.isEmpty()) << "campos que a varredura não alcançou, sem explicação na tabela (inalcancaveis.cpp):\n  "
                               << sem.join(u("\n  ")).toStdString();
    // A window that cannot be opened is listed above with its reason, never skipped unseen.
    EXPECT_TRUE(naoDirigidas.isEmpty()) << "janelas que a varredura não abre:\n  " << naoDirigidas.join(u("\n  ")).toStdString();
    EXPECT_GT(abertas, 0);
    EXPECT_TRUE(perdas.isEmpty()) << perdas.size() << " valores perdidos:\n  " << perdas.join(u("\n  ")).toStdString();
    EXPECT_TRUE(outroNaTela.isEmpty()) << "janelas que mostram outro registro depois de salvar:\n  "
                                       << outroNaTela.join(u("\n  ")).toStdString();
    EXPECT_TRUE(gravadosAoFechar.isEmpty()) << "janelas cujo fechar descarta o digitado:\n  "
                                            << gravadosAoFechar.join(u("\n  ")).toStdString();
}

// A record window of this test only: the company's name, with a Save that
// saves or (`perde`) drops the edit without a word; its close keeps what its
// Save does. With `trocaDeRegistro` its list holds the company's branches too,
// and its Save saves, then stands on the list's last row without a word.
class JanelaDigitadoPlantada : public test::JanelaNomeEmpresa {
public:
    JanelaDigitadoPlantada(bool perde, int empresa, bool trocaDeRegistro = false)
        : JanelaNomeEmpresa(trocaDeRegistro ? u("frmVarreduraTrocaDeRegistro")
                            : perde         ? u("frmVarreduraPerdeDigitado")
                                            : u("frmVarreduraGuardaDigitado"),
                            empresa,
                            trocaDeRegistro ? u("SELECT EmpresaID, NomeFantasia FROM Empresa WHERE EmpresaID = :e OR "
                                                "EmpresaMatrizID = :e ORDER BY EmpresaID")
                                            : u("SELECT EmpresaID, NomeFantasia FROM Empresa WHERE EmpresaID = :e")),
          perde_(perde), troca_(trocaDeRegistro) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        grava();
        QWidget::closeEvent(e);
    }

private:
    void grava() override {
        if (perde_) {
            if (ds_->isEditing()) ds_->cancel();
            return;
        }
        ds_->checkBrowseMode();
        ds_->applyUpdatesOrAbort(0);
        if (troca_) ds_->last();
    }
    bool perde_, troca_;
};

// The sweep reports the value a Save and a close throw away, and nothing of
// the window that keeps it.
TEST_F(VarreduraDigitado, ReportsAValueTheRecordLosesOnTheWayOut) {
    const int e = empresa;
    varre({{u("frmVarreduraPerdeDigitado"), [e](QWidget*, Sessao&) { return new JanelaDigitadoPlantada(true, e); }},
           {u("frmVarreduraGuardaDigitado"), [e](QWidget*, Sessao&) { return new JanelaDigitadoPlantada(false, e); }}});
    EXPECT_EQ(varridas, 2);
    ASSERT_EQ(perdas.size(), 2) << perdas.join(u("\n")).toStdString();
    EXPECT_TRUE(perdas[0].startsWith(u("frmVarreduraPerdeDigitado / edtNome.NomeFantasia (Empresa.NomeFantasia) / Salvar: ")))
        << perdas[0].toStdString();
    EXPECT_TRUE(perdas[1].startsWith(u("frmVarreduraPerdeDigitado / edtNome.NomeFantasia (Empresa.NomeFantasia) / fechar: ")))
        << perdas[1].toStdString();
    EXPECT_TRUE(outroNaTela.isEmpty()) << outroNaTela.join(u("\n")).toStdString();
}

// The sweep reports a Save that leaves another record on screen (the value
// typed is stored: nothing is lost, but the next thing typed would go to that
// other record), and nothing of the window that stays on the record saved.
TEST_F(VarreduraDigitado, ReportsASaveThatShowsAnotherRecord) {
    const int e = empresa;
    if (db->conn().scalar(u("SELECT COUNT(*) FROM Empresa WHERE EmpresaMatrizID = :e"), {{u("e"), e}}).toInt() == 0)
        testdata::empresa(db->conn()).nome(u("Filial Varredura")).matriz(e).cria();
    db->conn().forceClose();
    varre({{u("frmVarreduraTrocaDeRegistro"), [e](QWidget*, Sessao&) { return new JanelaDigitadoPlantada(false, e, true); }},
           {u("frmVarreduraGuardaDigitado"), [e](QWidget*, Sessao&) { return new JanelaDigitadoPlantada(false, e); }}});
    EXPECT_EQ(varridas, 2);
    EXPECT_TRUE(perdas.isEmpty()) << perdas.join(u("\n")).toStdString();
    ASSERT_EQ(outroNaTela.size(), 1) << outroNaTela.join(u("\n")).toStdString();
    EXPECT_TRUE(outroNaTela[0].startsWith(u("frmVarreduraTrocaDeRegistro / cdsEmpresa (Empresa): salvo, a janela mostra ")))
        << outroNaTela[0].toStdString();
}

} // namespace
