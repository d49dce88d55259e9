// Grid export to an Excel workbook: the file is read back from its XML parts
// (the sheet and, when there is one, the shared-string table) to check the
// title row, every cell's value and type (numbers only for floating-point
// fields), fitted columns, the messages shown, and that a cancelled or failed
// export leaves no file behind.

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/export/excelexport.h"
#include "core/export/conferencia.h"
#include "core/export/planilhaformatada.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "texto.h"
#include "conjuntos.h"
#include "discopequeno.h"
#include "pastasomenteleitura.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <csignal>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>
#include <functional>

using talvane::data::ClientDataSet;
using talvane::data::FieldType;
using talvane::ui::Icon;
using talvane::ui::ScriptedMessages;

namespace {

using talvane::test::addRow;

QByteArray zipPart(const QString& xlsx, const QString& part) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, part});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return QByteArray();
    return unzip.readAllStandardOutput();
}

struct Cell {
    QString type;   // "text" (a shared or an in-cell string) or "number"
    QString text;   // the string, or the number as written
};

QString cellKind(QStringView t) {
    if (t == QLatin1String("s") || t == QLatin1String("inlineStr") || t == QLatin1String("str")) return "text";
    if (t.isEmpty() || t == QLatin1String("n")) return "number";
    return t.toString();
}

// The first sheet of a workbook as its XML parts hold it.
struct Sheet {
    QMap<QString, Cell> cells;     // by reference ("A1")
    QMap<int, double> widths;      // by 1-based column
    bool ok = false;

    bool has(const QString& ref) const { return cells.contains(ref); }
    QString text(const QString& ref) const { return cells.value(ref).text; }
    QString type(const QString& ref) const { return cells.value(ref).type; }
    int maxRow() const {
        int m = 0;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            QString digits = it.key();
            digits.remove(QRegularExpression(QStringLiteral("[A-Z]")));
            m = std::max(m, digits.toInt());
        }
        return m;
    }
};

Sheet readSheet(const QString& xlsx) {
    Sheet sheet;
    const QByteArray sheetXml = zipPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (sheetXml.isEmpty()) return sheet;

    QStringList strings;
    QXmlStreamReader ss(zipPart(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    while (!ss.atEnd()) {
        ss.readNext();
        if (ss.isStartElement() && ss.name() == QLatin1String("si")) strings.append(QString());
        else if (ss.isStartElement() && ss.name() == QLatin1String("t") && !strings.isEmpty())
            strings.last() += ss.readElementText();
    }

    QXmlStreamReader x(sheetXml);
    QString ref;
    bool shared = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        const auto a = x.attributes();
        if (x.name() == QLatin1String("col")) {
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                sheet.widths[c] = a.value("width").toDouble();
        } else if (x.name() == QLatin1String("c")) {
            ref = a.value("r").toString();
            shared = a.value("t") == QLatin1String("s");
            sheet.cells[ref].type = cellKind(a.value("t"));
        } else if (x.name() == QLatin1String("v")) {
            Cell& c = sheet.cells[ref];
            const QString v = x.readElementText();
            c.text = shared ? strings.value(v.toInt()) : v;
        } else if (x.name() == QLatin1String("t") && !ref.isEmpty()) {   // <is><t>: a text kept in its cell
            Cell& c = sheet.cells[ref];
            c.text += x.readElementText();
        }
    }
    sheet.ok = !x.hasError();
    return sheet;
}

// Files of the process cannot grow past `bytes` for the life of the object;
// a write beyond it fails with EFBIG instead of killing the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &old_) != 0) return;
        struct rlimit small = old_;
        small.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        if (active_) setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }
    bool active() const { return active_; }
private:
    struct rlimit old_ {};
    void (*handler_)(int) = SIG_DFL;
    bool active_ = false;
};

class ExcelExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ds.addField("Codigo", FieldType::Integer);
        ds.addField("Nome", FieldType::String, 60);
        ds.addField("Salario", FieldType::Float);
        ds.addField("Bonus", FieldType::Currency);
        ds.addField("Admissao", FieldType::Date);
        ds.addField("Ativo", FieldType::Boolean);
        ds.addField("Oculto", FieldType::String, 10);
        ds.createDataSet();
        addRow(ds, {1, u("José Conceição"), 1234.5, 100.25, QDate(2010, 6, 29), true, "x"});
        addRow(ds, {2, QVariant(), QVariant(), QVariant(), QVariant(), false, "y"});
        addRow(ds, {3, u("Ana & <Maria> \"Ré\""), -0.125, 0.0, QDate(2024, 12, 31), QVariant(), "z"});
        // In the grid's order, with a column naming a field the dataset lacks
        // and a hidden one.
        columns = {
            {"Codigo", u("Código"), true},
            {"nome", u("Nome do colaborador"), true},   // field names are case-insensitive
            {"Salario", u("Salário"), true},
            {"Bonus", u("Bônus"), true},
            {"Admissao", u("Admissão"), true},
            {"Ativo", u("Ativo"), true},
            {"Inexistente", u("Sem campo"), true},
            {"Oculto", u("Oculto"), false},
        };
    }

    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QStringList folderEntries() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    ClientDataSet ds;
    // Spelled out: the grid's own column (talvane::ui::GridColumn) shares the name.
    QList<talvane::excel::GridColumn> columns;
    ScriptedMessages msgs;
};

TEST_F(ExcelExport, WritesTitlesAndRowsWithFloatsAsNumbersAndEverythingElseAsText) {
    ds.setRecNo(2);
    const QString file = path("colaboradores.xlsx");
    msgs.files.enqueue(file);

    EXPECT_TRUE(ExportarGridParaExcel(columns, &ds));

    // The save dialog, then the success box.
    ASSERT_EQ(msgs.recorded.size(), 2);
    EXPECT_EQ(msgs.recorded[0].kind, "save");
    EXPECT_EQ(msgs.recorded[0].caption, u("Selecionar local para salvar arquivo Excel"));
    EXPECT_EQ(msgs.recorded[1].caption, u("Atenção"));
    EXPECT_EQ(msgs.recorded[1].text, u("Arquivo gerado com sucesso."));
    EXPECT_EQ(msgs.recorded[1].icon, Icon::Information);

    // The dataset is where it was and its controls are live again.
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_FALSE(ds.controlsDisabled());
    EXPECT_EQ(ds.state(), talvane::data::DataSetState::Browse);

    // Only the workbook is left in the folder, private to its owner (it may
    // hold salaries), like the databases.
    EXPECT_EQ(folderEntries(), QStringList{"colaboradores.xlsx"});
    EXPECT_EQ(QFileInfo(file).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);

    const Sheet s = readSheet(file);
    ASSERT_TRUE(s.ok);

    // Title row: every visible column in the grid's order, as text.
    const QStringList titles = {u("Código"), u("Nome do colaborador"), u("Salário"), u("Bônus"),
                                u("Admissão"), u("Ativo"), u("Sem campo")};
    for (int c = 0; c < titles.size(); ++c) {
        const QString ref = QString(QChar('A' + c)) + "1";
        EXPECT_EQ(s.type(ref), "text") << ref.toStdString();
        EXPECT_EQ(s.text(ref), titles[c]) << ref.toStdString();
    }
    EXPECT_FALSE(s.has("H1")) << "a hidden column is not exported";

    // {cell, type, text}
    const struct { const char* ref; const char* type; const char* text; } expected[] = {
        {"A2", "text", "1"},                  // integers arrive as text
        {"B2", "text", "José Conceição"},
        {"C2", "number", "1234.5"},          // floating point: a number
        {"D2", "text", "100,25"},            // money arrives as text
        {"E2", "text", "29/06/2010"},
        {"F2", "text", "True"},
        {"A3", "text", "2"},
        {"F3", "text", "False"},
        {"A4", "text", "3"},
        {"B4", "text", "Ana & <Maria> \"Ré\""},
        {"C4", "number", "-0.125"},
        {"D4", "text", "0"},
        {"E4", "text", "31/12/2024"},
    };
    for (const auto& e : expected) {
        ASSERT_TRUE(s.has(e.ref)) << e.ref;
        EXPECT_EQ(s.type(e.ref), u(e.type)) << e.ref;
        EXPECT_EQ(s.text(e.ref), u(e.text)) << e.ref;
    }
    // Null values leave their cells empty; so does the column of a missing field.
    for (const char* empty : {"B3", "C3", "D3", "E3", "F4", "G2", "G3", "G4", "H2"})
        EXPECT_FALSE(s.has(empty)) << empty;
    EXPECT_EQ(s.maxRow(), 4);

    // Columns are fitted: each has a width, the long names wider than the codes.
    for (int c = 1; c <= 7; ++c) EXPECT_GT(s.widths.value(c), 0.0) << "column " << c;
    EXPECT_GT(s.widths.value(2), s.widths.value(1));
    EXPECT_GE(s.widths.value(2), double(u("Ana & <Maria> \"Ré\"").size()));
}

// Texts are turned into the workbook's UTF-8 directly, and the common types
// into their text without a QString: every character range and every type
// must come out as the field's own text would.
TEST_F(ExcelExport, CellTextsOfEveryTypeAndCharacterRangeAreTheFieldsOwnText) {
    ClientDataSet t;
    t.addField("Texto", FieldType::String, 200);
    t.addField("Memo", FieldType::Memo);
    t.addField("Grande", FieldType::LargeInt);
    t.addField("Inteiro", FieldType::Integer);
    t.addField("Data", FieldType::Date);
    t.addField("DataHora", FieldType::DateTime);
    t.addField("Hora", FieldType::Time);
    t.addField("Logico", FieldType::Boolean);
    t.createDataSet();
    QString sozinho;   // a surrogate without its pair: '?' as QString::toUtf8 makes it
    sozinho += QChar(0xD800);
    sozinho += u(" fim");
    // {column, value, text in the cell}
    const struct { int col; QVariant value; QString text; } cases[] = {
        {0, u("Ünïcödé – € 中文 ção"), u("Ünïcödé – € 中文 ção")},
        {0, u("Rosto 😀 e 𝄞 fora do plano básico"), u("Rosto 😀 e 𝄞 fora do plano básico")},
        {0, sozinho, u("? fim")},
        {0, u("<&> \"aspas\" 'simples'"), u("<&> \"aspas\" 'simples'")},
        {1, u("linha um\nsegunda linha, mais longa do que a primeira"), u("linha um\nsegunda linha, mais longa do que a primeira")},
        {2, QVariant(qint64(9007199254740993LL)), u("9007199254740993")},
        {2, QVariant(qint64(-5)), u("-5")},
        {3, -42, u("-42")},
        {3, 2147483647, u("2147483647")},
        {4, QDate(999, 1, 2), u("02/01/0999")},
        {4, QDate(2024, 2, 29), u("29/02/2024")},
        {5, QDateTime(QDate(2023, 7, 1), QTime(0, 0)), u("01/07/2023")},
        {5, QDateTime(QDate(2023, 7, 1), QTime(8, 5, 9)), u("01/07/2023 08:05:09")},
        {6, QTime(17, 45, 3), u("17:45:03")},
        {7, true, u("True")},
        {7, false, u("False")},
    };
    for (const auto& c : cases) {
        t.append();
        t.field(c.col)->setValue(c.value);
        t.post();
    }
    QList<talvane::excel::GridColumn> cols;
    for (int i = 0; i < 8; ++i) cols.append({t.field(i)->fieldName(), u("T"), true});
    const QString file = path("textos.xlsx");
    talvane::excel::writeGridWorkbook(file, cols, &t);
    const Sheet s = readSheet(file);
    ASSERT_TRUE(s.ok);
    int row = 2;
    for (const auto& c : cases) {
        const QString ref = QString(QChar('A' + c.col)) + QString::number(row++);
        ASSERT_TRUE(s.has(ref)) << ref.toStdString();
        EXPECT_EQ(s.type(ref), "text") << ref.toStdString();
        EXPECT_EQ(s.text(ref), c.text) << ref.toStdString();
    }
    // A column is as wide as its longest line (a character outside the basic
    // plane counts once): the memo's second line of 43 characters, not its
    // whole text of 52; the longest text has 32 characters, 34 UTF-16 units.
    // (The library rounds widths to whole pixels: one character either way.)
    auto fitted = [](int chars) { return chars * 1.1 + 1.0; };
    const double memo = s.widths.value(2), texto = s.widths.value(1);
    EXPECT_GT(memo, fitted(42));
    EXPECT_LT(memo, fitted(44));
    EXPECT_GT(texto, fitted(31));
    EXPECT_LT(texto, fitted(33));
}

TEST_F(ExcelExport, FollowsTheGridsFilterAndSortAndExportsUnpostedEditsWithoutPosting) {
    ds.setFilter("Codigo<>2");
    ds.setFiltered(true);
    ds.addIndex({"desc", {"Codigo"}, {"Codigo"}});
    ds.setIndexName("desc");
    ds.first();                 // Codigo 3
    ds.edit();
    ds.fieldByName("Nome").setValue(u("Em edição"));

    const QString file = path("filtrado.xlsx");
    msgs.files.enqueue(file);
    ASSERT_TRUE(ExportarGridParaExcel(columns, &ds));

    EXPECT_EQ(ds.state(), talvane::data::DataSetState::Edit) << "the export must not post the user's edit";
    EXPECT_EQ(ds.fieldByName("Codigo").asInteger(), 3);

    const Sheet s = readSheet(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.text("A2"), "3");
    EXPECT_EQ(s.text("B2"), u("Em edição"));
    EXPECT_EQ(s.text("A3"), "1");
    EXPECT_EQ(s.maxRow(), 3);
}

// A grid on screen is exported as the user sees it: columns in the order
// shown (after the user dragged one), default titles from the field's label,
// hidden columns left out.
TEST_F(ExcelExport, GridIsExportedInTheOrderShownWithoutHiddenColumns) {
    ds.fieldByName("Nome").displayLabel = u("Nome completo");
    talvane::data::DataSource source(&ds);
    talvane::ui::DBGrid grid;
    grid.setDataSource(&source);
    grid.setColumns({{"Nome", QString(), 0, true}, {"Codigo", u("Código"), 0, true}, {"Salario", u("Salário"), 0, false}});
    grid.horizontalHeader()->moveSection(1, 0);   // "Código" dragged to the front

    const QString file = path("grade.xlsx");
    msgs.files.enqueue(file);
    ASSERT_TRUE(ExportarGridParaExcel(&grid, grid.dataSet()));

    const Sheet s = readSheet(file);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.text("A1"), u("Código"));
    EXPECT_EQ(s.text("B1"), u("Nome completo"));
    EXPECT_FALSE(s.has("C1"));
    EXPECT_EQ(s.text("A2"), "1");
    EXPECT_EQ(s.text("B2"), u("José Conceição"));
    EXPECT_EQ(s.maxRow(), 4);
}

TEST_F(ExcelExport, WithoutDatasetWritesTheTitleRowAndGivesTheNameItsExtension) {
    msgs.files.enqueue(path("titulos"));
    EXPECT_TRUE(ExportarGridParaExcel(columns, nullptr));

    EXPECT_EQ(folderEntries(), QStringList{"titulos.xlsx"});
    const Sheet s = readSheet(path("titulos.xlsx"));
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.text("A1"), u("Código"));
    EXPECT_EQ(s.text("G1"), u("Sem campo"));
    EXPECT_EQ(s.maxRow(), 1);
    EXPECT_TRUE(msgs.saw(u("Arquivo gerado com sucesso.")));
}

TEST_F(ExcelExport, CancelledDialogWarnsAndWritesNothing) {
    // No file scripted: the dialog is cancelled.
    EXPECT_FALSE(ExportarGridParaExcel(columns, &ds));
    ASSERT_EQ(msgs.recorded.size(), 2);
    EXPECT_EQ(msgs.recorded[1].caption, u("Atenção"));
    EXPECT_EQ(msgs.recorded[1].text, u("Necessário selecionar um local para savar o resultado do relatório."));
    EXPECT_EQ(msgs.recorded[1].icon, Icon::Warning);
    EXPECT_FALSE(msgs.saw(u("Arquivo gerado com sucesso.")));
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(ExcelExport, UnwritableTargetsGiveAClearErrorAndNoSuccess) {
    QDir(dir.path()).mkdir("pasta.xlsx");
    const struct { QString target; QString reason; } cases[] = {
        {path("nao-existe/planilha.xlsx"), u("não existe")},
        {path("pasta.xlsx"), u("é uma pasta")},
        {u("/proc/planilha.xlsx"), u("Não foi possível gravar na pasta")},  // no file can be created there, not even by root
    };
    for (const auto& c : cases) {
        msgs.clear();
        msgs.files.enqueue(c.target);
        EXPECT_FALSE(ExportarGridParaExcel(columns, &ds)) << c.target.toStdString();
        ASSERT_EQ(msgs.recorded.size(), 2) << c.target.toStdString();
        EXPECT_EQ(msgs.recorded[1].icon, Icon::Error);
        EXPECT_TRUE(msgs.recorded[1].text.contains(c.reason)) << msgs.recorded[1].text.toStdString();
        EXPECT_FALSE(msgs.saw(u("Arquivo gerado com sucesso.")));
        EXPECT_FALSE(ds.controlsDisabled());
    }
    EXPECT_EQ(folderEntries(), QStringList{}) << "no temporary file is left behind";
}

// A write that fails half-way (here: the file-size limit, which stops root too)
// leaves the earlier workbook of that name intact and no temporary file.
TEST_F(ExcelExport, FailedWriteKeepsThePreviousFileAndLeavesNoPartialOne) {
    const QString file = path("anterior.xlsx");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteúdo anterior");
    }
    for (int i = 0; i < 2000; ++i) addRow(ds, {i + 10, QString("Pessoa %1").arg(i), i * 1.5, 1.0, QDate(2020, 1, 1), true, "o"});

    msgs.files.enqueue(file);
    bool written = false;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        written = ExportarGridParaExcel(columns, &ds);
    }

    EXPECT_FALSE(written);
    ASSERT_EQ(msgs.recorded.size(), 2);
    EXPECT_EQ(msgs.recorded[1].icon, Icon::Error);
    EXPECT_TRUE(msgs.recorded[1].text.contains(u("Não foi possível gravar o arquivo"))) << msgs.recorded[1].text.toStdString();
    EXPECT_FALSE(msgs.saw(u("Arquivo gerado com sucesso.")));

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("conteúdo anterior"));
    EXPECT_EQ(folderEntries(), QStringList{"anterior.xlsx"});
}

// A cell the library refuses (here: a text past the 32,767 characters a cell
// holds) is not left out of a workbook that then says it was saved: the
// export fails naming the cell, and the earlier file stays.
TEST_F(ExcelExport, ACellThatCannotBeWrittenFailsTheExportAndKeepsThePreviousFile) {
    ClientDataSet t;
    t.addField("Codigo", FieldType::Integer);
    t.addField("Texto", FieldType::Memo);
    t.createDataSet();
    addRow(t, {1, u("curto")});
    addRow(t, {2, QString(40000, QLatin1Char('x'))});
    addRow(t, {3, u("fim")});
    const QString file = path("anterior.xlsx");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    msgs.files.enqueue(file);
    EXPECT_FALSE(ExportarGridParaExcel({{"Codigo", u("Código")}, {"Texto", u("Observação")}}, &t));
    ASSERT_EQ(msgs.recorded.size(), 2);
    EXPECT_EQ(msgs.recorded[1].icon, Icon::Error);
    const QString text = msgs.recorded[1].text;
    for (const QString& part : {u("Não foi possível gravar o arquivo"), u("linha 3"), u("\"Observação\""), u("32767")})
        EXPECT_TRUE(text.contains(part)) << text.toStdString();
    EXPECT_FALSE(msgs.saw(u("Arquivo gerado com sucesso.")));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior"));
    EXPECT_EQ(folderEntries(), QStringList{"anterior.xlsx"});
}

// The two workbook writers, each writing `rows` rows of three cells to a file.
struct Writer {
    const char* name;
    std::function<bool(const QString& file, int rows, QString* error)> write;
};

const Writer kWriters[] = {
    {"grid export",
     [](const QString& file, int rows, QString* error) {
         ClientDataSet t;
         t.addField("Codigo", FieldType::Integer);
         t.addField("Nome", FieldType::String, 60);
         t.addField("Salario", FieldType::Float);
         t.createDataSet();
         for (int i = 0; i < rows; ++i) addRow(t, {i, QString("Colaborador %1 da folha").arg(i), 1000.0 + i});
         try {
             talvane::excel::writeGridWorkbook(file, {{"Codigo", "Código"}, {"Nome", "Nome"}, {"Salario", "Salário"}}, &t);
             return true;
         } catch (const talvane::excel::ExcelExportError& e) {
             *error = e.message();
             return false;
         }
     }},
    {"formatted workbook",
     [](const QString& file, int rows, QString* error) {
         try {
             talvane::excel::PlanilhaFormatada p(file);
             p.adicionaAba("Folha");
             for (int i = 0; i < rows; ++i) {
                 p.texto(i, 0, QString::number(i));
                 p.texto(i, 1, QString("Colaborador %1 da folha").arg(i));
                 p.data(i, 2, QDate(2025, 1, 1).addDays(i % 300));
             }
             p.salva();
             return true;
         } catch (const talvane::excel::ExcelExportError& e) {
             *error = e.message();
             return false;
         }
     }},
};

class WorkbookWrite : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QStringList entries(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir;
};

// The library writes the sheet to temporary files whose writes it does not
// check. A write refused there (here: the file-size limit, reached by the
// sheet's XML but not by the much smaller zip made of what was left of it)
// must not end in a workbook that closed "successfully" with its rows cut
// off: the error is reported, the earlier file stays, nothing is left.
TEST_F(WorkbookWrite, AFailedWriteToTheLibrarysTemporaryFilesIsAnErrorNotABrokenWorkbook) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        const QString folder = dir.filePath(w.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + "/folha.xlsx";
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        QString error;
        bool written = false;
        {
            FileSizeLimit limit(1 << 20);
            ASSERT_TRUE(limit.active());
            written = w.write(file, 20000, &error);
        }
        EXPECT_FALSE(written);
        EXPECT_TRUE(error.contains(u("Não foi possível gravar o arquivo"))) << error.toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("anterior"));
        EXPECT_EQ(entries(folder), QStringList{"folha.xlsx"});
    }
}

// A workbook that is written whole is read back before it replaces the
// target, and is private to its owner whether it is new or replaces a file
// that every user could read.
TEST_F(WorkbookWrite, AWholeWorkbookReplacesTheTargetAndIsPrivateToItsOwner) {
    for (const Writer& w : kWriters) {
        for (bool existing : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (existing ? ", over a readable file" : ", new file"));
            const QString file = dir.filePath(QString("%1-%2.xlsx").arg(w.name).arg(existing));
            if (existing) {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("anterior");
                f.close();
                ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                             QFileDevice::ReadOther));
            }
            QString error;
            ASSERT_TRUE(w.write(file, 20000, &error)) << error.toStdString();
            EXPECT_EQ(QFileInfo(file).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
            const Sheet s = readSheet(file);
            ASSERT_TRUE(s.ok);
            EXPECT_EQ(s.text("B20000").isEmpty(), false);
        }
    }
}

// A full target disk is named as such, not by the zip library's code.
TEST_F(WorkbookWrite, AFullDiskSaysTheDiskIsFull) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        const QString folder = dir.filePath(QString("disco-%1").arg(w.name));
        talvane::test::DiscoPequeno disk(folder, 256 * 1024);
        if (!disk.montado()) GTEST_SKIP() << "a small file system needs root to be mounted";
        disk.enche();
        QString error;
        EXPECT_FALSE(w.write(folder + "/folha.xlsx", 2000, &error));
        EXPECT_TRUE(error.contains(u("O disco está cheio"))) << error.toStdString();
        EXPECT_FALSE(error.contains("ZIP")) << error.toStdString();
        EXPECT_EQ(entries(folder), QStringList{"enchimento"});
    }
}

// While it lives, this thread writes only where the folders' modes let it:
// root's right to write anywhere is taken from the thread and given back.
class SemDireitoDeRoot {
public:
    SemDireitoDeRoot() {
        if (::geteuid() != 0) return;
        __user_cap_header_struct cabecalho{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &cabecalho, antes_) != 0) return;
        __user_cap_data_struct sem[2] = {antes_[0], antes_[1]};
        sem[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        tirado_ = ::syscall(SYS_capset, &cabecalho, sem) == 0;
    }
    ~SemDireitoDeRoot() {
        if (!tirado_) return;
        __user_cap_header_struct cabecalho{_LINUX_CAPABILITY_VERSION_3, 0};
        ::syscall(SYS_capset, &cabecalho, antes_);
    }
    SemDireitoDeRoot(const SemDireitoDeRoot&) = delete;
    SemDireitoDeRoot& operator=(const SemDireitoDeRoot&) = delete;
    // Whether a folder of mode 0555 refuses this thread a new file.
    bool efetivo() const { return ::geteuid() != 0 || tirado_; }

private:
    __user_cap_data_struct antes_[2]{};
    bool tirado_ = false;
};

// A folder that takes no file is said in the user's words by both writers,
// as every other file the client writes says it: a read-only disk and a
// folder without the right to write, never the system's English.
TEST_F(WorkbookWrite, AFolderThatTakesNoFileIsSaidInPortuguese) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        {
            const QString folder = dir.filePath(QString("somente-leitura-%1").arg(w.name));
            ASSERT_TRUE(QDir().mkpath(folder));
            talvane::test::PastaSomenteLeitura protegida(folder);
            if (!protegida.pronta()) GTEST_SKIP() << "no read-only folder can be made here";
            QString error;
            EXPECT_FALSE(w.write(folder + "/folha.xlsx", 10, &error));
            const QString expected = ::geteuid() == 0 ? u("o disco é somente leitura") : u("sem permissão de acesso");
            EXPECT_TRUE(error.contains(expected)) << error.toStdString();
            EXPECT_FALSE(error.contains("Read-only") || error.contains("Permission")) << error.toStdString();
        }
        {
            const QString folder = dir.filePath(QString("sem-direito-%1").arg(w.name));
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
            QString error;
            bool written = true;
            {
                SemDireitoDeRoot semDireito;
                if (!semDireito.efetivo()) GTEST_SKIP() << "root's right to write cannot be taken here";
                written = w.write(folder + "/folha.xlsx", 10, &error);
            }
            ::chmod(QFile::encodeName(folder).constData(), 0700);
            EXPECT_FALSE(written);
            EXPECT_TRUE(error.contains(u("sem permissão de acesso"))) << error.toStdString();
            EXPECT_FALSE(error.contains("Permission")) << error.toStdString();
            EXPECT_EQ(entries(folder), QStringList{});
        }
    }
}

// A text the size of a cell is written in full by the formatted workbook,
// in a cell or across merged cells; one character more is refused naming the
// cell and the limit, and no workbook says it was saved (the merge used to
// leave the cell empty and the export reported success).
TEST_F(WorkbookWrite, ATextPastWhatACellHoldsIsRefusedInACellAndInMergedCells) {
    const qsizetype maximo = 32767;
    const struct {
        const char* nome;
        bool mesclada;
        qsizetype tamanho;
    } casos[] = {
        {"cell at the limit", false, maximo},
        {"merged at the limit", true, maximo},
        {"cell past the limit", false, maximo + 1},
        {"merged past the limit", true, maximo + 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString file = dir.filePath(QString("%1.xlsx").arg(&c - casos));
        const QString texto(c.tamanho, QLatin1Char('x'));
        QString error;
        try {
            talvane::excel::PlanilhaFormatada p(file);
            p.adicionaAba(u("Folha"));
            p.texto(0, 0, u("Equipe"));
            if (c.mesclada) p.mescla(2, 1, 3, texto, talvane::excel::FormatoCelula());
            else p.texto(2, 1, texto);
            p.texto(3, 0, u("fim"));
            p.salva();
        } catch (const talvane::excel::ExcelExportError& e) {
            error = e.message();
        }
        if (c.tamanho <= maximo) {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            const Sheet s = readSheet(file);
            EXPECT_EQ(s.text("B3"), texto);
            EXPECT_EQ(s.text("A4"), u("fim"));
        } else {
            EXPECT_EQ(error, u("Erro ao escrever a célula B3 da planilha: o texto tem 32768 caracteres; uma célula do "
                               "Excel comporta no máximo 32767"));
            EXPECT_FALSE(QFileInfo::exists(file));
        }
    }
    EXPECT_EQ(entries(dir.path()), (QStringList{"0.xlsx", "1.xlsx"}));
}

// A zip made here part by part, stored or deflated, so that a part can be
// planted as libxlsxwriter leaves it after a lost write to its temporary
// files: cut short, or missing a piece, with a checksum that matches what is
// left (the library computes it over what it read back).
struct ParteDoZip {
    QString nome;
    QByteArray dados;
};

void poe16(QByteArray& b, quint32 v) {
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}
void poe32(QByteArray& b, quint32 v) {
    poe16(b, v & 0xffff);
    poe16(b, v >> 16);
}

QByteArray deflateCru(const QByteArray& dados) {
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return saida;
}

QByteArray zipMontado(const QList<ParteDoZip>& partes, bool deflacionado) {
    QByteArray arquivo, diretorio;
    for (const ParteDoZip& p : partes) {
        const QByteArray nome = p.nome.toUtf8();
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(p.dados.constData()), uInt(p.dados.size())));
        const QByteArray gravado = deflacionado ? deflateCru(p.dados) : p.dados;
        const quint32 posicao = quint32(arquivo.size());
        const quint16 metodo = deflacionado ? 8 : 0;
        poe32(arquivo, 0x04034b50u);
        for (quint32 v : {20u, 0u, quint32(metodo), 0u, 0x21u}) poe16(arquivo, v);
        poe32(arquivo, crc);
        poe32(arquivo, quint32(gravado.size()));
        poe32(arquivo, quint32(p.dados.size()));
        poe16(arquivo, quint32(nome.size()));
        poe16(arquivo, 0);
        arquivo += nome + gravado;
        poe32(diretorio, 0x02014b50u);
        for (quint32 v : {20u, 20u, 0u, quint32(metodo), 0u, 0x21u}) poe16(diretorio, v);
        poe32(diretorio, crc);
        poe32(diretorio, quint32(gravado.size()));
        poe32(diretorio, quint32(p.dados.size()));
        for (quint32 v : {quint32(nome.size()), 0u, 0u, 0u, 0u}) poe16(diretorio, v);
        poe32(diretorio, 0);
        poe32(diretorio, posicao);
        diretorio += nome;
    }
    const quint32 posicaoDiretorio = quint32(arquivo.size());
    arquivo += diretorio;
    poe32(arquivo, 0x06054b50u);
    for (quint32 v : {0u, 0u, quint32(partes.size()), quint32(partes.size())}) poe16(arquivo, v);
    poe32(arquivo, quint32(diretorio.size()));
    poe32(arquivo, posicaoDiretorio);
    poe16(arquivo, 0);
    return arquivo;
}

// A sheet as libxlsxwriter writes one: `linhas` rows of two cells (a text
// holding an escaped "<c " and a number), then a row with a height and no
// cell, which is not a row with cells.
QByteArray folhaComLinhas(int linhas) {
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                   "<cols><col min=\"1\" max=\"1\" width=\"12\"/></cols><sheetData>";
    for (int i = 1; i <= linhas; ++i)
        x += QString("<row r=\"%1\"><c r=\"A%1\" t=\"inlineStr\"><is><t>Colaborador &lt;c %1</t></is></c>"
                     "<c r=\"B%1\"><v>%1</v></c></row>")
                 .arg(i)
                 .toUtf8();
    x += QString("<row r=\"%1\" ht=\"30\" customHeight=\"1\"/></sheetData><pageMargins left=\"0.7\"/></worksheet>")
             .arg(linhas + 1)
             .toUtf8();
    return x;
}

// The check of a finished workbook, on workbooks with a planted fault. The
// sheet is large enough to be read in many pieces, so that tags cut between
// two pieces are counted too.
TEST(ConferenciaDaPlanilha, EveryPartCutShortDamagedOrMissingIsCaughtAndAWholeWorkbookPasses) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const int linhas = 20000;
    const QList<ParteDoZip> inteira = {
        {"[Content_Types].xml", "<?xml version=\"1.0\"?><Types xmlns=\"t\"><Default Extension=\"xml\"/></Types>"},
        {"xl/workbook.xml", "<?xml version=\"1.0\"?>\n<workbook><sheets><sheet name=\"Folha\"/></sheets></workbook>\n"},
        {"xl/styles.xml", "<?xml version=\"1.0\"?><styleSheet><fonts count=\"1\"><font><sz val=\"11\"/></font></fonts></styleSheet>"},
        {"docProps/app.xml", "<?xml version=\"1.0\"?><Properties/>"},
        {"xl/worksheets/sheet1.xml", folhaComLinhas(linhas)},
    };
    auto parte = [](QList<ParteDoZip>& partes, const char* nome) -> QByteArray& {
        for (ParteDoZip& p : partes)
            if (p.nome == QLatin1String(nome)) return p.dados;
        throw std::logic_error(nome);
    };
    const struct {
        const char* caso;
        std::function<void(QList<ParteDoZip>&)> planta;   // on the parts, before zipping
        std::function<void(QByteArray&)> estraga;         // on the finished file
        QString motivo;                                    // empty: the file is good
    } casos[] =
        {
            {"whole", nullptr, nullptr, QString()},
            {"sheet cut where the writes stopped",
             [&](QList<ParteDoZip>& p) {
        parte(p, "xl/worksheets/sheet1.xml").truncate(parte(p, "xl/worksheets/sheet1.xml").size() * 6 / 10);
             },
             nullptr, u("a planilha 1 do arquivo gravado está incompleta")},
            {"a piece lost in the middle of the sheet, its end kept",
             [&](QList<ParteDoZip>& p) {
        QByteArray& f = parte(p, "xl/worksheets/sheet1.xml");
        f.remove(f.size() * 4 / 10, 4096);
             },
             nullptr, u("a planilha 1 do arquivo gravado tem")},
      {"styles cut short", [&](QList<ParteDoZip>& p) { parte(p, "xl/styles.xml").chop(20); }, nullptr,
       u("a parte xl/styles.xml do arquivo gravado está incompleta")},
      // Whole, with every row and cell, yet no XML a strict reader opens.
        {"a character XML does not allow in a text of the sheet",
         [&](QList<ParteDoZip>& p) {
        parte(p, "xl/worksheets/sheet1.xml").replace("Colaborador &lt;c 777<", "Colaborador \xEF\xBF\xBE<");
         },
         nullptr, u("a planilha 1 do arquivo gravado não é um XML válido (linha 2, coluna")},
        {"a reference to a character XML does not allow",
         [&](QList<ParteDoZip>& p) { parte(p, "xl/workbook.xml").replace("Folha", "Fo&#1;lha"); }, nullptr,
         u("a parte xl/workbook.xml do arquivo gravado não é um XML válido (linha 2, coluna 34: referência a um caractere "
           "que o XML não admite)")},
        {"sheet missing", [](QList<ParteDoZip>& p) { p.removeLast(); }, nullptr, u("falta a planilha 1 no arquivo gravado")},
        {"a byte changed in the sheet's data", nullptr,
         [](QByteArray& z) { z[z.size() / 2] = char(z[z.size() / 2] ^ 0x20); },
         u("a planilha 1 do arquivo gravado está danificada")},
        {"file cut short", nullptr, [](QByteArray& z) { z.truncate(z.size() / 2); },
         u("o arquivo gravado não é uma pasta de trabalho completa")},
        };
    for (bool deflacionado : {false, true}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.caso) + (deflacionado ? ", deflated" : ", stored"));
            QList<ParteDoZip> partes = inteira;
            if (c.planta) c.planta(partes);
            QByteArray zip = zipMontado(partes, deflacionado);
            if (c.estraga) c.estraga(zip);
            const QString arquivo = pasta.filePath("planilha.xlsx");
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(zip);
            f.close();
            const QString motivo = talvane::excel::conferencia::confereArquivo(arquivo, {{linhas, 2 * linhas}});
            if (c.motivo.isEmpty())
                EXPECT_EQ(motivo, QString());
            else
                EXPECT_TRUE(motivo.startsWith(c.motivo)) << motivo.toStdString();
        }
    }
}

// A large sheet's rows are checked in pieces on several threads, most by a
// quick check of the narrow form libxlsxwriter writes and anything outside it
// by expat: the verdict is a strict parser's either way. Each change keeps
// every row and cell, in a piece of the middle (row 777) and in the sheet's
// last piece (row 19990).
TEST(ConferenciaDaPlanilha, RowsCheckedInPiecesGetAStrictParsersVerdict) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const int linhas = 20000;
    const struct {
        const char* caso;
        const char* de; // %1: the row
        const char* para;
        bool valido;
    } casos[] = {
        {"a reference XML does not define", "Colaborador &lt;c %1<", "Colaborador &nbsp;c %1<", false},
        {"a bare ampersand", "Colaborador &lt;c %1<", "Colaborador & %1<", false},
        {"a control character", "Colaborador &lt;c %1<", "Colaborador \x01 %1<", false},
        {"a surrogate in UTF-8", "Colaborador &lt;c %1<", "Colaborador \xED\xA0\x80 %1<", false},
        {"an overlong UTF-8 sequence", "Colaborador &lt;c %1<", "Colaborador \xC0\xAF %1<", false},
        {"UTF-8 cut short", "Colaborador &lt;c %1<", "Colaborador \xE2\x82 %1<", false},
        {"\"]]>\" in a text", "Colaborador &lt;c %1<", "Colaborador ]]> %1<", false},
        {"end tags crossed", "&lt;c %1</t></is></c>", "&lt;c %1</is></t></c>", false},
        {"an attribute twice", "<c r=\"A%1\" t=\"inlineStr\">", "<c r=\"A%1\" t=\"inlineStr\" r=\"A%1\">", false},
        {"a \"<\" in an attribute", "<c r=\"A%1\"", "<c r=\"A<%1\"", false},
        {"an attribute's quote lost", "<c r=\"A%1\"", "<c r=\"A%1", false},
        {"a tag left open", "<v>%1</v>", "<v>%1</v", false},
        // Well formed, though not as libxlsxwriter writes it.
        {"a comment", "<row r=\"%1\">", "<!-- nota --><row r=\"%1\">", true},
        {"a character reference", "Colaborador &lt;c %1<", "Colaborador &#65;&#x42; %1<", true},
        {"a \">\" in a text", "Colaborador &lt;c %1<", "Colaborador > %1<", true},
        {"other spacing in a tag", "<c r=\"A%1\" t=\"inlineStr\">", "<c  r = \"A%1\"\tt=\"inlineStr\" >", true},
        {"single quotes", "<c r=\"A%1\"", "<c r='A%1'", true},
        {"CDATA", "Colaborador &lt;c %1<", "<![CDATA[Colaborador & %1]]><", true},
        {"characters outside ASCII", "Colaborador &lt;c %1<",
         "Colaboradora \xC3\xA7\xC3\xA3 \xE6\x97\xA5 \xF0\x9F\x98\x80 %1<", true},
    };
    for (const auto& c : casos) {
        for (int linha : {777, 19990}) {
            SCOPED_TRACE(QStringLiteral("%1, row %2").arg(c.caso).arg(linha).toStdString());
            QByteArray folha = folhaComLinhas(linhas);
            // Bytes, not text: some are not UTF-8.
            const QByteArray numero = QByteArray::number(linha);
            const QByteArray de = QByteArray(c.de).replace("%1", numero);
            ASSERT_EQ(folha.count(de), 1);
            folha.replace(de, QByteArray(c.para).replace("%1", numero));
            const QList<ParteDoZip> partes = {
                {"[Content_Types].xml", "<?xml version=\"1.0\"?><Types xmlns=\"t\"><Default Extension=\"xml\"/></Types>"},
                {"xl/workbook.xml",
                 "<?xml version=\"1.0\"?>\n<workbook><sheets><sheet name=\"Folha\"/></sheets></workbook>\n"},
                {"xl/worksheets/sheet1.xml", folha},
            };
            const QString arquivo = pasta.filePath("planilha.xlsx");
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(zipMontado(partes, true));
            f.close();
            const QString motivo = talvane::excel::conferencia::confereArquivo(arquivo, {{linhas, 2 * linhas}});
            if (c.valido) EXPECT_EQ(motivo, QString()) << motivo.toStdString();
            else
                EXPECT_TRUE(motivo.startsWith(u("a planilha 1 do arquivo gravado não é um XML válido (linha 2, coluna ")))
                    << motivo.toStdString();
        }
    }
}

// A writer run in a child process, to be stopped or killed while its zip is
// being written into its temporary file (".folha.XXXXXX.tmp"): once that
// holds more than the small parts written before the sheet, the sheet is
// being compressed into it. A child that ends before it is caught there (a
// busy machine) is run again with more rows.
class ExportacaoFilha {
public:
    ExportacaoFilha(const Writer& w, const QString& file, const QStringList& ignorar) {
        for (int rows = 10000; rows <= 640000 && temporario_.isEmpty(); rows *= 4) {
            pid_ = ::fork();
            if (pid_ == 0) {
                QString error;
                ::_exit(w.write(file, rows, &error) ? 0 : 1);
            }
            if (pid_ < 0) return;
            // Its own file: the one not in `ignorar`, once the sheet is going in.
            const QDir folder = QFileInfo(file).absoluteDir();
            while (temporario_.isEmpty()) {
                for (const QFileInfo& i : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
                    if (i.fileName().endsWith(".tmp") && !ignorar.contains(i.fileName()) && i.size() > 64 * 1024)
                        temporario_ = i.fileName();
                if (!temporario_.isEmpty() || ::waitpid(pid_, nullptr, WNOHANG) == pid_) break;
                ::usleep(100);
            }
            if (temporario_.isEmpty()) QFile::remove(file);   // it ended: again, longer
        }
        if (temporario_.isEmpty()) pid_ = -1;
    }
    ~ExportacaoFilha() {
        if (pid_ > 0 && !terminou_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool iniciou() const { return pid_ > 0 && !temporario_.isEmpty(); }
    const QString& temporario() const { return temporario_; }
    // Stopped where it is (returns once it is).
    void para() {
        ::kill(pid_, SIGSTOP);
        int status = 0;
        ::waitpid(pid_, &status, WUNTRACED);
    }
    // Killed: true when it was still writing (not ended on its own).
    bool mata() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        terminou_ = true;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    // Let go on to its end: true when its export succeeded.
    bool continua() {
        ::kill(pid_, SIGCONT);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        terminou_ = true;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
private:
    pid_t pid_ = -1;
    QString temporario_;
    bool terminou_ = false;
};

// An export killed half-way leaves its temporary file; the next export of
// that target removes it, but not the file of an export of it that is still
// alive (here: stopped while writing), which then ends well.
TEST_F(WorkbookWrite, TheNextExportRemovesWhatAKilledOneLeftButNotALiveOnesFile) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        const QString folder = dir.filePath(QString("morta-%1").arg(w.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + "/folha.xlsx";

        ExportacaoFilha viva(w, file, {});
        ASSERT_TRUE(viva.iniciou());
        viva.para();
        ExportacaoFilha morta(w, file, {viva.temporario()});
        ASSERT_TRUE(morta.iniciou());
        ASSERT_TRUE(morta.mata()) << "the export ended before it could be killed";
        auto ordenada = [](QStringList l) {
            l.sort(Qt::CaseInsensitive);
            return l;
        };
        ASSERT_EQ(entries(folder), ordenada({morta.temporario(), viva.temporario()}));

        QString error;
        ASSERT_TRUE(w.write(file, 10, &error)) << error.toStdString();
        EXPECT_EQ(entries(folder), ordenada({viva.temporario(), "folha.xlsx"}));

        EXPECT_TRUE(viva.continua());
        EXPECT_EQ(entries(folder), QStringList{"folha.xlsx"});
        EXPECT_GE(readSheet(file).maxRow(), 10000);
    }
}

// Only the target's own leftovers go: files of its exact pattern, owned by
// the user, not links, folders, or another target's.
TEST_F(WorkbookWrite, OnlyTheTargetsOwnLeftoversAreRemoved) {
    const QString folder = dir.path();
    auto cria = [&](const QString& nome) {
        QFile f(folder + "/" + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("sobra");
    };
    cria(".folha.AbC123.tmp");                  // a killed export of this target's
    for (const char* alheio : {".outra.AbC123.tmp", "folha.AbC123.tmp", ".folha.AbC1234.tmp", ".folha.AbC123.tmp~",
                               ".folha.xlsx.AbC123.tmp", "alvo"})
        cria(alheio);
    ASSERT_TRUE(QFile::link(folder + "/alvo", folder + "/.folha.LnK123.tmp"));
    ASSERT_TRUE(QDir(folder).mkdir(".folha.Dir123.tmp"));
    QStringList ficam = {".folha.AbC1234.tmp", ".folha.AbC123.tmp~", ".folha.LnK123.tmp", ".folha.xlsx.AbC123.tmp",
                         ".outra.AbC123.tmp", "alvo", "folha.AbC123.tmp"};
    if (::geteuid() == 0) {   // another user's file, as only root can make one
        cria(".folha.Out123.tmp");
        ASSERT_EQ(::chown(QFile::encodeName(folder + "/.folha.Out123.tmp").constData(), 65534, 65534), 0);
        ficam << ".folha.Out123.tmp";
    }
    QString error;
    ASSERT_TRUE(kWriters[0].write(folder + "/folha.xlsx", 10, &error)) << error.toStdString();
    ficam << "folha.xlsx";
    ficam.sort();
    EXPECT_EQ(entries(folder), ficam);
    EXPECT_TRUE(QFileInfo(folder + "/.folha.Dir123.tmp").isDir());
}

} // namespace
