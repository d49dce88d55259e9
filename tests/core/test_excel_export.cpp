// Grid export to an Excel workbook: the file is read back from its XML parts
// (the sheet and, when there is one, the shared-string table) to check the
// title row, every cell's value and type (numbers only for floating-point
// fields), fitted columns, the messages shown, and that a cancelled or failed
// export leaves no file behind.

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/export/excelexport.h"
#include "core/export/planilhaformatada.h"
#include "core/ui/dbgrid.h"
#include "core/ui/scriptedmessages.h"
#include "texto.h"
#include "conjuntos.h"

#include <QDate>
#include <QDir>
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
#include <sys/mount.h>
#include <sys/resource.h>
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

// A small file system of its own (a tmpfs of `bytes`), mounted over a new
// folder while the object lives; not available when the tests do not run as
// root.
class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes) : folder_(folder) {
        QDir().mkpath(folder_);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Fills what is left of it.
    void fill() const {
        QFile f(folder_ + "/enchimento");
        if (!f.open(QIODevice::WriteOnly)) return;
        const QByteArray block(4096, 'x');
        while (f.write(block) == block.size() && f.flush()) {
        }
    }
private:
    QString folder_;
    bool mounted_ = false;
};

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
        SmallDisk disk(folder, 256 * 1024);
        if (!disk.mounted()) GTEST_SKIP() << "a small file system needs root to be mounted";
        disk.fill();
        QString error;
        EXPECT_FALSE(w.write(folder + "/folha.xlsx", 2000, &error));
        EXPECT_TRUE(error.contains(u("O disco está cheio"))) << error.toStdString();
        EXPECT_FALSE(error.contains("ZIP")) << error.toStdString();
        EXPECT_EQ(entries(folder), QStringList{"enchimento"});
    }
}

} // namespace
