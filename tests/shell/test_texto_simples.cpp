// Names come from users and from the public web site: a name that looks like
// markup is shown as typed, in labels and in message boxes, and never loads a
// picture or becomes a link. Each name goes through the form kit's label, a
// bound label, an evaluator card and the desktop message boxes (information,
// question, three-way question).

#include "core/access/sessao.h"
#include "controle.h"
#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbcontrols.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "evaluation/campanhas/ufraColaboradorAvaliacao.h"
#include "texto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace talvane;

namespace {

const QStringList& nomesComMarcacao() {
    static const QStringList nomes = {
        u("<b>B</b><img src=\"/path/picture.png\">"),
        u("Ana<img src=\"/dev/zero\">"),
        u("<a href=\"file:///etc/passwd\">Clique aqui</a>"),
        u("Tom &amp; Jerry"),
        u("José <i>da</i> Silva"),
    };
    return nomes;
}

// Shows the text as typed: plain format, the same text, and a drawing that
// reads no file (checked only once the format is plain, so a fault cannot
// hang the test on /dev/zero).
void mostraComoDigitado(QLabel* l, const QString& nome, const char* onde) {
    SCOPED_TRACE(std::string(onde) + ": " + nome.toStdString());
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->textFormat(), Qt::PlainText);
    EXPECT_EQ(l->text(), nome);
    EXPECT_FALSE(l->grab().isNull());
}

TEST(TextoSimples, NamesWithMarkupShowAsTypedInLabels) {
    for (const QString& nome : nomesComMarcacao()) {
        QWidget pai;
        // The form kit's label.
        mostraComoDigitado(ui::rotulo(&pai, nome, u("lblNome")), nome, "rotulo");

        // A label bound to a field.
        data::ClientDataSet ds(nullptr, u("cdsPessoa"));
        ds.addField(u("Nome"), data::FieldType::String, 100);
        ds.createDataSet();
        ds.append();
        ds.fieldByName(u("Nome")).setValue(nome);
        ds.post();
        data::DataSource fonte(&ds);
        QLabel ligado(&pai);
        ui::bindLabel(&ligado, &fonte, u("Nome"));
        mostraComoDigitado(&ligado, nome, "bindLabel");

        // An evaluator's card of the evaluation window: name and e-mail.
        Sessao sessao;
        DadosCartao dados;
        dados.Nome = nome;
        dados.Email = nome;
        TfraColaboradorAvaliacao cartao(sessao, &pai, dados, ContextoCartao{}, 400);
        mostraComoDigitado(test::controle<QLabel>(cartao, "lblNome"), nome, "cartão: nome");
        mostraComoDigitado(test::controle<QLabel>(cartao, "lblEmail"), nome, "cartão: e-mail");
    }
}

// Reads the box the desktop service shows, then answers it with its last button.
struct LeitorCaixa {
    QString texto;
    Qt::TextFormat formato = Qt::AutoText;
    bool viu = false;

    void arma() {
        QTimer::singleShot(0, [this] { le(); });
    }
    void le() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, [this] { le(); });
            return;
        }
        viu = true;
        texto = box->text();
        formato = box->textFormat();
        if (auto* l = box->findChild<QLabel*>(u("qt_msgbox_label"))) {
            texto = l->text();
            formato = l->textFormat();
        }
        const auto botoes = box->buttons();
        if (!botoes.isEmpty()) QTest::mouseClick(botoes.last(), Qt::LeftButton);
        else box->reject();
    }
};

TEST(TextoSimples, NamesWithMarkupShowAsTypedInMessageBoxes) {
    // The desktop service itself, not the test double.
    ui::MessageService* anterior = ui::setMessageService(nullptr);
    struct Volta {
        ui::MessageService* s;
        ~Volta() { ui::setMessageService(s); }
    } volta{anterior};
    const std::pair<const char*, std::function<void(const QString&)>> caminhos[] = {
        {"show", [](const QString& t) { ui::showInfo(t); }},
        {"ask", [](const QString& t) { ui::confirm(u("Deseja rejeitar ") + t + u("?")); }},
        {"askYesNoCancel",
         [](const QString& t) { ui::messages().askYesNoCancel(u("Atenção"), t, ui::Icon::Question); }},
    };
    for (const QString& nome : nomesComMarcacao()) {
        for (const auto& [caminho, mostra] : caminhos) {
            SCOPED_TRACE(std::string(caminho) + ": " + nome.toStdString());
            LeitorCaixa leitor;
            leitor.arma();
            mostra(nome);
            ASSERT_TRUE(leitor.viu);
            EXPECT_EQ(leitor.formato, Qt::PlainText);
            EXPECT_TRUE(leitor.texto.contains(nome));
        }
    }
}

} // namespace
