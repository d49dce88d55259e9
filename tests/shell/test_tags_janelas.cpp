// The access class (tag) of every command of every window, against one table
// (tabela_tags_janelas.h), and what each window level then takes away: every
// registered window is opened on a seeded embedded database at each level and
// exactly the commands the level covers are withheld, nothing else. Level 0 is
// the main window's: the command that opens the window is removed.
//
// TALVANE_TAGS_LISTA=1 prints the commands as the windows carry them, in the
// table's format.

#include "core/access/controle.h"
#include "sementevarredura.h"
#include "sempintura.h"
#include "core/access/direitos.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/ui/registro.h"
#include "core/ui/scriptedmessages.h"
#include "moduletest.h"
#include "session/udm.h"
#include "shell/ItensAcesso.h"
#include "shell/janelas_all.h"
#include "shell/ufrmPrincipal.h"
#include "tabela_tags_janelas.h"
#include "testdata.h"
#include "testdb.h"
#include "texto.h"

#include <QAction>
#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QAbstractButton>
#include <QPushButton>
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <vector>

using namespace talvane;
using namespace talvane::data;
using talvane::test::dm;

namespace {

using test::Alvo;

// A command of an open window as access control sees it.
struct Comando {
    QString chave;     // objectName (caption when it has none; "#n" on a repeated name)
    QString texto;
    access::Tag tag = access::Tag::Nenhuma;
    bool botao = false;   // a push button with a tag of its own, outside the command path
    bool regraBotao = false;   // follows the rule of the bit-map buttons
    QPointer<QObject> o;
};

using test::semAtalho;

// Buttons that run an action show it and follow its state: the action is the command.
bool seguidorDeAcao(const QPushButton* b, const QList<QAction*>& acoes) {
    for (QAction* a : acoes)
        if (!a->text().isEmpty() && a->text() == b->text() && access::tagOf(a) == access::tagOf(b)) return true;
    return false;
}

QList<Comando> comandosDe(QWidget* janela) {
    QList<Comando> v;
    QMap<QString, int> vistos;
    QList<QAction*> acoes;
    for (QAction* a : janela->findChildren<QAction*>())
        // Widgets' own actions (a line edit's, say) are nameless and textless: no command.
        if (!a->objectName().startsWith(u("_q_")) && !a->isSeparator() && !(a->objectName().isEmpty() && a->text().isEmpty()))
            acoes << a;
    auto adiciona = [&](QObject* o, const QString& texto, bool botao) {
        QString chave = o->objectName().isEmpty() ? u("«%1»").arg(semAtalho(texto)) : o->objectName();
        if (const int n = ++vistos[chave]; n > 1) chave += u("#%1").arg(n);
        v << Comando{chave, semAtalho(texto), access::tagOf(o), botao, access::segueRegraDeBotao(o), o};
    };
    for (QAction* a : acoes) adiciona(a, a->text(), false);
    // Controls run by the command path (buttons, check boxes, groups, keys)
    // that carry a tag are commands as actions are.
    for (QObject* o : janela->findChildren<QObject*>()) {
        if (!o->property("talvaneComando").toBool() || !o->property("Tag").isValid()) continue;
        auto* b = qobject_cast<QAbstractButton*>(o);
        if (auto* pb = qobject_cast<QPushButton*>(o); pb && seguidorDeAcao(pb, acoes)) continue;
        adiciona(o, b ? b->text() : QString(), false);
    }
    for (QPushButton* b : janela->findChildren<QPushButton*>())
        if (b->property("Tag").isValid() && !b->property("talvaneComando").toBool() && !seguidorDeAcao(b, acoes))
            adiciona(b, b->text(), true);
    return v;
}

// What a window level takes away (the rules of access control): every tag
// but Nenhuma at consultation, ExcluiImportaExporta and Outra at inclusion,
// ExcluiImportaExporta at change; a tagged button of tag Inclui below change.
bool retidoPeloNivel(int nivel, const Comando& c) {
    using enum access::Tag;
    if (c.botao || c.regraBotao) return nivel < 3 && c.tag == Inclui;
    switch (nivel) {
    case 1: return c.tag != Nenhuma;
    case 2: return c.tag == ExcluiImportaExporta || c.tag == Outra;
    case 3: return c.tag == ExcluiImportaExporta;
    default: return false;
    }
}

class TagsJanelas : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<test::TestDatabase>(Engine::SQLite);
        empresa = db->createCompany(u("Matriz Tags"));
        semeia();
        db->conn().forceClose();
        module = std::make_unique<test::InstalledModule>(db->settings());
        dm->EmpresaID = empresa;
        dm->UsuarioID = usuario;
        dm->GrupoAcessoID = grupo;
        dm->NomeColaborador = u("Ana Souza");
        dm->Email = u("ana@tags.com.br");
        registerAllJanelas();
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        module.reset();
    }

    // Enough rows for the windows to open on something: positions, people
    // employed, a team, occurrences, exams, stock, trainings, vacations.
    void semeia() {
        SqlConnection& c = db->conn();
        const qint64 familia = testdata::familia(c, empresa).nome(u("Administrativo")).exibir(true).cria();
        const qint64 cargo = testdata::cargo(c, empresa, familia).nome(u("Analista")).cria();
        testdata::funcao(c, empresa, familia).nome(u("Atendimento")).cria();
        grupo = int(testdata::grupoAcesso(c, empresa).nome(u("RH")).cria());
        const qint64 ana = testdata::pessoa(c, empresa).nome(u("Ana Souza")).cargo(cargo).cria();
        const qint64 bruno = testdata::pessoa(c, empresa).nome(u("Bruno Lima")).cargo(cargo).cria();
        testdata::vinculo(c, empresa, ana).cria();
        testdata::vinculo(c, empresa, bruno).cria();
        usuario = int(testdata::usuario(c, empresa, ana, grupo).cria());
        const qint64 equipe = testdata::equipe(c, empresa).nome(u("Alfa")).cria();
        testdata::membro(c, equipe, ana).cria();
        testdata::localTrabalho(c, empresa).titulo(u("Sede")).cria();
        const qint64 tipo = testdata::tipoOcorrencia(c, empresa).nome(u("Advertência")).cria();
        testdata::ocorrencia(c, ana, tipo).texto(u("Atraso")).cria();
        const qint64 exame = testdata::tipoExame(c, empresa).cria();
        testdata::exame(c, exame, ana).cria();
        const qint64 item = testdata::itemEstoque(c, empresa).cria();
        testdata::movimentoEstoque(c, item, 'E', 5, QDate(2024, 1, 10)).cria();
        const qint64 treino = testdata::treinamento(c, empresa).cria();
        testdata::participante(c, treino, ana).cria();
        const qint64 periodo = testdata::periodoFerias(c, ana).cria();
        testdata::gozo(c, periodo).cria();
        testdata::feriado(c, empresa, QDate(2024, 4, 21)).cria();
    }

    static std::vector<Alvo> alvos() { return test::alvosRegistrados(); }

    // Every window at level `nivel` (child items granted).
    void direitosNoNivel(int nivel, const QString& janela) {
        std::vector<access::DireitoItem> itens = test::direitosDoCatalogo(nivel);
        bool propria = false;
        for (const access::DireitoItem& d : itens) propria |= !d.CampoLogico && d.FormularioPai == janela;
        // A window opened by name has no item of a command: it gets one here.
        if (!propria) {
            access::DireitoItem d;
            d.ItemID = 999999;
            d.Nome = u("actTeste");
            d.FormularioPai = janela;
            d.TipoSys = u("T");
            d.NivelAcesso = nivel;
            itens.push_back(d);
        }
        dm->sessao.direitos = access::DireitosAcesso(std::move(itens));
    }

    // Opens the window (rights applied as it is shown); null with the reason.
    QWidget* abre(const Alvo& a, int nivel, QString* motivo) {
        dm->sessao.direitos = access::DireitosAcesso();
        QWidget* w = test::criaAlvo(a, dm->sessao, motivo);
        if (!w) return nullptr;
        direitosNoNivel(nivel, w->objectName());
        w->show();
        QCoreApplication::processEvents();
        return w;
    }

    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<test::InstalledModule> module;
    int empresa = 0, usuario = 0, grupo = 0;
};

// Commands run modally by the main window itself return no window to inspect.
bool conduzAPropria(const QString& nome) {
    static const QStringList v = {u("actTrocarSenha"), u("actGrupoAcesso"), u("actCadastrarUsuario"),
                                  u("actRelColaboradorSemFoto"), u("actContatoComFoto"), u("actRelDesligamento"),
                                  u("actDesempenhoColaborador"), u("actVerificaAtualizacao")};
    return v.contains(nome);
}

TEST_F(TagsJanelas, EveryCommandCarriesTheTagOfTheTableAndEachLevelWithholdsExactlyItsTags) {
    const bool lista = qEnvironmentVariableIsSet("TALVANE_TAGS_LISTA");
    // What is checked is set as a window is shown (its rights applied), not
    // drawn: the windows are left undrawn (the level sweep draws them all).
    const test::SemPintura semPintura;
    const std::map<QString, const tags::Janela*> tabela = tags::porJanela();
    QStringList difere, naoAbertas, foraDaTabela, retencao;
    QSet<QString> vistas;
    for (const Alvo& a : alvos()) {
        if (conduzAPropria(a.nome)) continue;
        vistas.insert(a.nome);
        const auto it = tabela.find(a.nome);
        const tags::Janela* esperada = it == tabela.end() ? nullptr : it->second;
        if (!esperada && !lista) foraDaTabela << a.nome;
        for (int nivel : {4, 3, 2, 1, 0}) {
            ui::ScriptedMessages msgs;
            QString motivo;
            QPointer<QWidget> w = abre(a, nivel, &motivo);
            if (!w) {
                naoAbertas << u("%1: %2").arg(a.nome, motivo);
                break;
            }
            // Opening refuses nothing: lists kept in memory fill at every level.
            if (msgs.saw(u("somente leitura")) || msgs.saw(u("Nível de acesso insuficiente.")))
                retencao << u("%1 nível %2 ao abrir: %3").arg(a.nome).arg(nivel).arg(msgs.texts().join(u(" | ")));
            const QList<Comando> comandos = comandosDe(w);
            if (nivel == 4 && lista) {
                std::cout << "    {\"" << a.nome.toStdString() << "\", \"" << w->objectName().toStdString()
                          << "\", false, {\n";
                for (const Comando& c : comandos)
                    std::cout << "        {\"" << c.chave.toStdString() << "\", " << tags::nomeDaTag(c.tag) << ", \""
                              << c.texto.toStdString() << "\"},\n";
                std::cout << "    }},\n";
            }
            if (nivel == 4 && esperada) {
                if (w->objectName() != u(esperada->janela))
                    difere << u("%1: a janela é %2, a tabela diz %3").arg(a.nome, w->objectName(), u(esperada->janela));
                // The table and the window name the same commands with the same tags.
                QMap<QString, access::Tag> naJanela;
                for (const Comando& c : comandos) naJanela[c.chave] = c.tag;
                for (const tags::Comando& e : esperada->comandos) {
                    const QString chave = u(e.nome);
                    if (!naJanela.contains(chave))
                        difere << u("%1 / %2: na tabela, ausente da janela").arg(a.nome, chave);
                    else if (naJanela[chave] != e.tag)
                        difere << u("%1 / %2 (%3): tag %4, a tabela diz %5")
                                      .arg(a.nome, chave, u(e.texto), u(tags::nomeDaTag(naJanela[chave])),
                                           u(tags::nomeDaTag(e.tag)));
                    naJanela.remove(chave);
                }
                for (auto k = naJanela.cbegin(); k != naJanela.cend(); ++k)
                    difere << u("%1 / %2: tag %3, fora da tabela").arg(a.nome, k.key(), u(tags::nomeDaTag(k.value())));
            }
            // The level takes away exactly the commands of its tags; a window
            // without levels of its own takes nothing away, nor makes anything
            // read-only, but at consultation level, where it takes away the
            // commands it marks as writing and is read-only.
            const bool semNivel = esperada && esperada->semNivel;
            for (const Comando& c : comandos) {
                if (!c.o) continue;
                const bool esperado = semNivel ? nivel == 1 && c.o->property("talvaneEscreve").toBool()
                                               : retidoPeloNivel(nivel, c);
                const bool retido = access::retido(c.o);
                if (retido != esperado)
                    retencao << u("%1 nível %2 / %3 (tag %4): %5")
                                    .arg(a.nome)
                                    .arg(nivel)
                                    .arg(c.chave, u(tags::nomeDaTag(c.tag)))
                                    .arg(retido ? u("retido") : u("mantido"));
            }
            if (semNivel) {
                const bool consulta = nivel == 1;
                for (ClientDataSet* ds : w->findChildren<ClientDataSet*>())
                    if (!ds->inMemoryOnly() && ds->readOnlyLocked() != consulta)
                        retencao << u("%1 nível %2 / %3: %4")
                                        .arg(a.nome)
                                        .arg(nivel)
                                        .arg(ds->objectName())
                                        .arg(consulta ? u("gravável") : u("somente leitura"));
                if (access::podeEscrever(w) == consulta)
                    retencao << u("%1 nível %2: %3")
                                    .arg(a.nome)
                                    .arg(nivel)
                                    .arg(consulta ? u("grava na consulta") : u("janela de consulta"));
            }
            delete w.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    for (const auto& [nome, j] : tabela)
        if (!vistas.contains(nome)) foraDaTabela << u("%1: na tabela, sem janela registrada").arg(nome);
    EXPECT_TRUE(naoAbertas.isEmpty()) << "janelas não abertas:\n  " << naoAbertas.join(u("\n  ")).toStdString();
    EXPECT_TRUE(foraDaTabela.isEmpty()) << "janelas fora da tabela:\n  " << foraDaTabela.join(u("\n  ")).toStdString();
    EXPECT_TRUE(difere.isEmpty()) << difere.size() << " tags diferentes da tabela:\n  "
                                  << difere.join(u("\n  ")).toStdString();
    EXPECT_TRUE(retencao.isEmpty()) << retencao.size() << " retenções erradas:\n  "
                                    << retencao.join(u("\n  ")).toStdString();
}

// Level 0 is the main window's: a command whose window item the group gives
// level 0 is removed, whatever its window's tags; level 1 keeps it.
TEST_F(TagsJanelas, LevelZeroRemovesTheCommandFromTheMainWindow) {
    const auto& r = ui::RegistroJanelas::instance();
    for (int nivel : {0, 1}) {
        SCOPED_TRACE(nivel);
        db->conn().execute(u("DELETE FROM GrupoAcessoItem WHERE GrupoAcessoID = :g"), {{u("g"), grupo}});
        for (const ui::Comando& c : r.comandos())
            testdata::nivelAcesso(db->conn(), grupo, c.item.id, nivel).cria();
        db->conn().forceClose();
        auto* principal = new TfrmPrincipal(*dm);
        principal->ComputaAcessoUsuario();
        QStringList errados;
        for (const ui::Comando& c : r.comandos())
            if ((principal->comando(c.nome) != nullptr) != (nivel > 0)) errados << c.nome;
        EXPECT_TRUE(errados.isEmpty()) << errados.join(u(", ")).toStdString();
        delete principal;
    }
}

} // namespace
