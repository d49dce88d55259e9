// The grid export's save dialog, the desktop's own: a workbook's name typed
// without ".xlsx" is the name of the file that will be written, so the
// dialog's question about replacing an existing file is asked about it, and
// answering No keeps the old workbook. The dialog is driven by typing into
// its name field and clicking "Save", the question by clicking its buttons.

#include "core/data/clientdataset.h"
#include "core/export/excelexport.h"
#include "core/ui/scriptedmessages.h"
#include "dialogosalvar.h"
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

using DialogoDaArea = talvane::test::DialogoSalvarReal;
using Usuario = talvane::test::UsuarioDoDialogo;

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
        if (c.pergunta) { EXPECT_TRUE(usuario.pergunta.contains(u("folha.xlsx"))) << usuario.pergunta.toStdString(); }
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
        if (!QString::fromUtf8(c.digitado).endsWith(u(".xlsx"))) {
            EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromUtf8(c.digitado))));
        }
        // Leave no dialog behind for the next case.
        talvane::test::fechaDialogosAbertos();
    }
}
