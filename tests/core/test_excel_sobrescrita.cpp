// The grid export's save dialog, the desktop's own: a workbook's name typed
// without ".xlsx" is the name of the file that will be written, so the
// dialog's question about replacing an existing file is asked about it, and
// answering No keeps the old workbook. The dialog is driven by typing into
// its name field and clicking "Save", the question by clicking its buttons.

#include "core/data/clientdataset.h"
#include "core/export/excelexport.h"
#include "core/ui/scriptedmessages.h"
#include "texto.h"

#include <QApplication>
#include <QDir>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using talvane::data::ClientDataSet;
using talvane::data::FieldType;
namespace ui = talvane::ui;

namespace {

// Boxes scripted, the save dialog the desktop's.
class DialogoDaArea : public ui::ScriptedMessages {
public:
    QString saveFileName(const QString& caption, const QString& filter, const QString& suggested) override {
        recorded.append({QStringLiteral("save"), caption, QString(), ui::Icon::None});
        ui::MessageService* eu = ui::setMessageService(nullptr);
        const QString r = ui::messages().saveFileName(caption, filter, suggested);
        ui::setMessageService(eu);
        return r;
    }
    QString saveFileNameWithSuffix(const QString& caption, const QString& filter, const QString& suggested,
                                   const QString& defaultSuffix) override {
        recorded.append({QStringLiteral("save"), caption, QString(), ui::Icon::None});
        ui::MessageService* eu = ui::setMessageService(nullptr);
        const QString r = ui::messages().saveFileNameWithSuffix(caption, filter, suggested, defaultSuffix);
        ui::setMessageService(eu);
        return r;
    }
};

// What the user does in the dialog: types `nome` and clicks "Save"; a
// question about replacing a file is answered `resposta`; a dialog still
// open after that is cancelled with Esc.
struct Usuario {
    QString nome;
    QMessageBox::StandardButton resposta = QMessageBox::No;
    QString pergunta;       // the question's text, when one was asked
    bool digitou = false;
    bool respondeu = false;
    int passos = 0;

    // The steps are timers of this object: none outlives it.
    QObject contexto;
    void comeca() { QTimer::singleShot(20, &contexto, [this] { passo(); }); }
    void passo() {
        if (++passos > 500) {   // ten seconds: leave the dialogs, the test fails on what it finds
            if (QWidget* m = QApplication::activeModalWidget())
                if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            return;
        }
        QWidget* m = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(m)) {
            // The question's text, however the box lays it out.
            pergunta = box->text();
            for (QLabel* l : box->findChildren<QLabel*>()) pergunta += QLatin1Char('\n') + l->text();
            pergunta = pergunta.trimmed();
            respondeu = true;
            QAbstractButton* b = box->button(resposta);
            comeca();
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
        if (auto* fd = qobject_cast<QFileDialog*>(m)) {
            auto* campo = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!digitou && campo && campo->isVisible()) {
                digitou = true;
                campo->clear();
                QTest::keyClicks(campo, nome);
                comeca();   // the question comes up while the click is being handled
                QPushButton* salvar = nullptr;
                for (QDialogButtonBox* caixa : fd->findChildren<QDialogButtonBox*>())
                    if (QPushButton* b = caixa->button(QDialogButtonBox::Save)) salvar = b;
                if (salvar) QTest::mouseClick(salvar, Qt::LeftButton);
                return;
            }
            if (respondeu) {
                QTest::keyClick(fd, Qt::Key_Escape);
                return;
            }
        }
        if (!digitou || m) comeca();
    }
};

QByteArray conteudo(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ExcelSobrescrita, ANameTypedWithoutItsExtensionIsAskedAboutBeforeAWorkbookIsReplaced) {
    struct Caso {
        const char* nome;
        const char* digitado;        // relative to the folder
        bool existe;                 // "folha.xlsx" is there before
        QMessageBox::StandardButton resposta;
        bool pergunta;               // the dialog asks about "folha.xlsx"
        bool substitui;              // the old workbook is replaced
        const char* arquivo;         // what is there afterwards
    };
    const Caso casos[] = {
        {"existing, typed without extension, No", "folha", true, QMessageBox::No, true, false, "folha.xlsx"},
        {"existing, typed without extension, Yes", "folha", true, QMessageBox::Yes, true, true, "folha.xlsx"},
        {"existing, typed with extension, No", "folha.xlsx", true, QMessageBox::No, true, false, "folha.xlsx"},
        {"new name without extension", "nova", false, QMessageBox::No, false, true, "nova.xlsx"},
    };
    ClientDataSet ds;
    ds.addField("Nome", FieldType::String, 60);
    ds.createDataSet();
    ds.append();
    ds.field(0)->setValue(u("José Conceição"));
    ds.post();
    const QList<talvane::excel::GridColumn> colunas = {{"Nome", u("Nome"), true}};
    const QByteArray antigo("planilha anterior, que não pode ser perdida");

    // One folder for every case: the dialog opens where the last one was left.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) QFile::remove(dir.filePath(f));
        const QString folha = dir.filePath(u("folha.xlsx"));
        if (c.existe) {
            QFile f(folha);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(antigo);
        }
        DialogoDaArea msgs;
        Usuario usuario;
        // The dialog opens in the working folder: the user types a bare name there.
        const QString antes = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        usuario.nome = QString::fromUtf8(c.digitado);
        usuario.resposta = c.resposta;
        usuario.comeca();
        const bool gravou = ExportarGridParaExcel(colunas, &ds);
        QDir::setCurrent(antes);

        EXPECT_TRUE(usuario.digitou);
        EXPECT_EQ(!usuario.pergunta.isEmpty(), c.pergunta) << usuario.pergunta.toStdString();
        if (c.pergunta) EXPECT_TRUE(usuario.pergunta.contains(u("folha.xlsx"))) << usuario.pergunta.toStdString();
        EXPECT_EQ(gravou, c.substitui);
        EXPECT_EQ(msgs.saw(u("Arquivo gerado com sucesso.")), c.substitui);
        const QString depois = dir.filePath(QString::fromUtf8(c.arquivo));
        if (c.substitui) {
            EXPECT_TRUE(conteudo(depois).startsWith("PK")) << "a workbook (zip) in " << c.arquivo;
        } else {
            EXPECT_EQ(conteudo(depois), antigo);
            EXPECT_TRUE(msgs.saw(u("Necessário selecionar um local para savar o resultado do relatório.")));
        }
        // No file under the name as typed.
        if (!QString::fromUtf8(c.digitado).endsWith(u(".xlsx")))
            EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromUtf8(c.digitado))));
        // Leave no dialog behind for the next case.
        while (QWidget* m = QApplication::activeModalWidget()) {
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else break;
        }
    }
}
