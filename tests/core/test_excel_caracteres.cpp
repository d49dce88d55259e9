// Texts with characters a workbook cannot hold as they are, through both
// workbook writers: a character XML does not allow (U+FFFE, U+FFFF, NUL, a
// control character), which would leave a part no strict reader opens, and a
// literal "_xHHHH_", which Excel reads as the character HHHH. Each workbook is
// read back by a strict XML parser over every part of its zip, as Excel reads
// its texts (each text element decoded on its own) and by openpyxl.

#include "core/data/clientdataset.h"
#include "core/export/excelexport.h"
#include "core/export/planilhaformatada.h"
#include "conjuntos.h"
#include "texto.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

using talvane::data::ClientDataSet;
using talvane::data::FieldType;

namespace {

QString comChar(const char* antes, char16_t c, const char* depois) {
    return QString::fromUtf8(antes) + QChar(c) + QString::fromUtf8(depois);
}

// {typed, as every reader must show it}
struct TextoEsperado {
    QString digitado;
    QString lido;
};

const QList<TextoEsperado>& textosDificeis() {
    static const QList<TextoEsperado> t = {
        {comChar("Ana", 0xFFFE, "Maria"), comChar("Ana", 0xFFFD, "Maria")},
        {comChar("José ", 0xFFFF, ""), comChar("José ", 0xFFFD, "")},
        {comChar("Bruno", 0x0000, "Dias"), comChar("Bruno", 0xFFFD, "Dias")}, // not cut at the NUL
        {comChar("sino", 0x0007, ""), comChar("sino", 0xFFFD, "")},
        {u("_x0041_"), u("_x0041_")},
        {u("Carla_x00e9__X0042_ e _x12"), u("Carla_x00e9__X0042_ e _x12")},
        {u("tab\tlinha\nfim"), u("tab\tlinha\nfim")},
    };
    return t;
}

QByteArray parteDoZip(const QString& xlsx, const QString& parte) {
    // unzip takes the name as a pattern: "[Content_Types].xml" is named with its brackets escaped.
    QString padrao = parte;
    padrao.replace(QLatin1Char('['), QStringLiteral("\\[")).replace(QLatin1Char(']'), QStringLiteral("\\]"));
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, padrao});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return QByteArray();
    return unzip.readAllStandardOutput();
}

QStringList partesDoZip(const QString& xlsx) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), xlsx});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return {};
    return QString::fromUtf8(unzip.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Every part parsed by QXmlStreamReader: the parts that are not well formed, with the reason.
QStringList partesMalFormadas(const QString& xlsx) {
    QStringList ruins;
    const QStringList partes = partesDoZip(xlsx);
    if (partes.isEmpty()) return {QStringLiteral("o arquivo não pôde ser lido como zip")};
    for (const QString& parte : partes) {
        QXmlStreamReader x(parteDoZip(xlsx, parte));
        while (!x.atEnd()) x.readNext();
        if (x.hasError()) ruins << QStringLiteral("%1: %2").arg(parte, x.errorString());
    }
    return ruins;
}

// A text element as Excel reads it: "_xHHHH_" is the character HHHH.
QString comoOExcelLe(const QString& t) {
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString saida;
    qsizetype desde = 0;
    for (auto it = escape.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        saida += t.mid(desde, m.capturedStart() - desde) + QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        desde = m.capturedEnd();
    }
    return saida + t.mid(desde);
}

// The texts of the cells of the first sheet, by reference ("A1"), as Excel
// reads them: each text element (a cell's, a run's, a shared string's)
// decoded on its own.
QMap<QString, QString> textosComoOExcelLe(const QString& xlsx) {
    QStringList compartilhados;
    QXmlStreamReader ss(parteDoZip(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    while (!ss.atEnd()) {
        ss.readNext();
        if (ss.isStartElement() && ss.name() == QLatin1String("si")) compartilhados.append(QString());
        else if (ss.isStartElement() && ss.name() == QLatin1String("t") && !compartilhados.isEmpty())
            compartilhados.last() += comoOExcelLe(ss.readElementText());
    }
    QMap<QString, QString> textos;
    QXmlStreamReader x(parteDoZip(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    bool compartilhado = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            compartilhado = x.attributes().value(QLatin1String("t")) == QLatin1String("s");
        } else if (x.name() == QLatin1String("v") && compartilhado) {
            textos[ref] = compartilhados.value(x.readElementText().toInt());
        } else if (x.name() == QLatin1String("t") && !ref.isEmpty()) {
            textos[ref] += comoOExcelLe(x.readElementText());
        }
    }
    return textos;
}

// Each sheet's rows as openpyxl reads them ({} and the reason when it cannot).
QJsonObject lidoPeloOpenpyxl(const QString& xlsx, QString* erro) {
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
    QProcess p;
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import json, sys, openpyxl\n"
                                    "wb = openpyxl.load_workbook(sys.argv[1])\n"
                                    "print(json.dumps({ws.title: [[c.value for c in r] for r in ws.iter_rows()]"
                                    " for ws in wb.worksheets}))\n"),
                     xlsx});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *erro = QString::fromUtf8(p.readAllStandardError()) + p.errorString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Runs `corpo`; should it not end within `limite`, the test binary ends
// failing, naming `oQue`, instead of waiting for ever.
void semTravar(const char* oQue, std::chrono::seconds limite, const std::function<void()>& corpo) {
    std::atomic<bool> fim{false};
    std::thread vigia([&] {
        const auto ate = std::chrono::steady_clock::now() + limite;
        while (!fim && std::chrono::steady_clock::now() < ate) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (fim) return;
        std::fprintf(stderr, "FALHOU: %s não terminou em %lld s\n", oQue, static_cast<long long>(limite.count()));
        std::fflush(stderr);
        std::_Exit(1);
    });
    corpo();
    fim = true;
    vigia.join();
}

QString sequencias(int n) { return u("_x0041_").repeated(n); }

class TextosNaPlanilha : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
    QTemporaryDir pasta;
};

TEST_F(TextosNaPlanilha, TheGridExportWritesEveryTextSoThatEveryReaderShowsItAsItShouldRead) {
    ClientDataSet ds;
    ds.addField("Nome", FieldType::String, 80);
    ds.createDataSet();
    for (const TextoEsperado& t : textosDificeis()) talvane::test::addRow(ds, {t.digitado});
    const QString titulo = comChar("Nome _x0041_ ", 0xFFFE, "");
    const QString tituloLido = comChar("Nome _x0041_ ", 0xFFFD, "");
    const QString arquivo = pasta.filePath("nomes.xlsx");
    talvane::excel::writeGridWorkbook(arquivo, {{"Nome", titulo, true}}, &ds);

    EXPECT_EQ(partesMalFormadas(arquivo), QStringList());
    const QMap<QString, QString> excel = textosComoOExcelLe(arquivo);
    EXPECT_EQ(excel.value("A1"), tituloLido);
    for (int i = 0; i < textosDificeis().size(); ++i)
        EXPECT_EQ(excel.value(QStringLiteral("A%1").arg(i + 2)), textosDificeis()[i].lido) << i;

    QString erro;
    const QJsonObject abas = lidoPeloOpenpyxl(arquivo, &erro);
    ASSERT_EQ(abas.size(), 1) << "openpyxl (python3-openpyxl, from scripts/setup): " << erro.toStdString();
    const QJsonArray linhas = abas.begin().value().toArray();
    ASSERT_EQ(linhas.size(), textosDificeis().size() + 1);
    EXPECT_EQ(linhas[0].toArray()[0].toString(), tituloLido);
    for (int i = 0; i < textosDificeis().size(); ++i)
        EXPECT_EQ(linhas[i + 1].toArray()[0].toString(), textosDificeis()[i].lido) << i;
}

TEST_F(TextosNaPlanilha, TheFormattedWorkbookWritesEveryTextSoThatEveryReaderShowsItAsItShouldRead) {
    const QString arquivo = pasta.filePath("formatada.xlsx");
    {
        talvane::excel::PlanilhaFormatada p(arquivo);
        p.adicionaAba(comChar("Equipe", 0xFFFF, ""));
        talvane::excel::FormatoCelula negrito;
        negrito.negrito = true;
        p.mescla(0, 0, 2, u("Título _x0041_"), negrito);
        for (int i = 0; i < textosDificeis().size(); ++i) p.texto(i + 1, 0, textosDificeis()[i].digitado, negrito);
        p.salva();
    }

    EXPECT_EQ(partesMalFormadas(arquivo), QStringList());
    const QMap<QString, QString> excel = textosComoOExcelLe(arquivo);
    EXPECT_EQ(excel.value("A1"), u("Título _x0041_"));
    for (int i = 0; i < textosDificeis().size(); ++i)
        EXPECT_EQ(excel.value(QStringLiteral("A%1").arg(i + 2)), textosDificeis()[i].lido) << i;

    QString erro;
    const QJsonObject abas = lidoPeloOpenpyxl(arquivo, &erro);
    ASSERT_EQ(abas.size(), 1) << "openpyxl (python3-openpyxl, from scripts/setup): " << erro.toStdString();
    EXPECT_EQ(abas.begin().key(), comChar("Equipe", 0xFFFD, ""));
    const QJsonArray linhas = abas.begin().value().toArray();
    ASSERT_EQ(linhas.size(), textosDificeis().size() + 1);
    EXPECT_EQ(linhas[0].toArray()[0].toString(), u("Título _x0041_"));
    for (int i = 0; i < textosDificeis().size(); ++i)
        EXPECT_EQ(linhas[i + 1].toArray()[0].toString(), textosDificeis()[i].lido) << i;
}

// A text from outside may hold any number of "_xHHHH_": each cell is one
// call into the library (the library loops for ever on a text of 256 runs and
// refuses one of 255), and it holds up to the 32767 characters of an Excel
// cell. Cases with few sequences are written in runs, the others escaped;
// the longest accepted ends 7 characters short of the limit once escaped.
TEST_F(TextosNaPlanilha, AnyNumberOfEscapeLikeSequencesIsWrittenAsTypedOrRefusedForItsTrueLength) {
    const QList<int> aceitos = {1, 16, 17, 254, 255, 1000, 2520};
    ClientDataSet ds;
    ds.addField("Curriculo", FieldType::Memo);
    ds.createDataSet();
    for (int n : aceitos) talvane::test::addRow(ds, {sequencias(n)});
    const QString arquivo = pasta.filePath("curriculos.xlsx");
    semTravar("a exportação de textos com muitas sequências", std::chrono::seconds(60), [&] {
        try {
            talvane::excel::writeGridWorkbook(arquivo, {{"Curriculo", u("Currículo"), true}}, &ds);
        } catch (const talvane::excel::ExcelExportError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    });

    EXPECT_EQ(partesMalFormadas(arquivo), QStringList());
    const QMap<QString, QString> excel = textosComoOExcelLe(arquivo);
    for (int i = 0; i < aceitos.size(); ++i)
        EXPECT_EQ(excel.value(QStringLiteral("A%1").arg(i + 2)), sequencias(aceitos[i])) << aceitos[i];
    // openpyxl shows the text of a streamed sheet's cell as it is stored:
    // the runs joined, or the escapes that Excel reads as the typed text.
    QString erro;
    const QJsonObject abas = lidoPeloOpenpyxl(arquivo, &erro);
    ASSERT_EQ(abas.size(), 1) << "openpyxl (python3-openpyxl, from scripts/setup): " << erro.toStdString();
    const QJsonArray linhas = abas.begin().value().toArray();
    ASSERT_EQ(linhas.size(), aceitos.size() + 1);
    for (int i = 0; i < aceitos.size(); ++i) {
        const QString lido = linhas[i + 1].toArray()[0].toString();
        EXPECT_EQ(aceitos[i] <= 16 ? lido : comoOExcelLe(lido), sequencias(aceitos[i])) << aceitos[i];
    }

    // Refused, the old file kept: over Excel's limit as typed, or only once escaped.
    const struct {
        int n;
        QString motivo;
    } recusados[] = {
        {5000, u("o texto tem 35000 caracteres; uma célula do Excel comporta no máximo 32767")},
        {2521, u("o texto (17647 caracteres) tem 2521 sequências \"_xHHHH_\", que o Excel leria como caracteres; "
                 "para que apareça como foi digitado, cada uma ocupa 6 caracteres a mais, e a célula passaria do "
                 "máximo de 32767")},
    };
    for (const auto& r : recusados) {
        ClientDataSet longo;
        longo.addField("Curriculo", FieldType::Memo);
        longo.createDataSet();
        talvane::test::addRow(longo, {u("primeiro")});
        talvane::test::addRow(longo, {sequencias(r.n)});
        QString motivo;
        semTravar("a exportação de um texto longo demais", std::chrono::seconds(60), [&] {
            try {
                talvane::excel::writeGridWorkbook(arquivo, {{"Curriculo", u("Currículo"), true}}, &longo);
            } catch (const talvane::excel::ExcelExportError& e) {
                motivo = e.message();
            }
        });
        EXPECT_TRUE(motivo.endsWith(u("a célula da linha 3, coluna \"Currículo\", não pôde ser gravada: ") + r.motivo))
            << r.n << ": " << motivo.toStdString();
        EXPECT_EQ(textosComoOExcelLe(arquivo).value("A2"), sequencias(1)) << r.n;
    }
}

// The same texts in a formatted workbook, whose texts are shared strings:
// there openpyxl reads the escape of "_" as Excel does.
TEST_F(TextosNaPlanilha, TheFormattedWorkbookWritesAnyNumberOfEscapeLikeSequencesAsTyped) {
    const QList<int> aceitos = {1, 17, 255, 1000, 2520};
    const QString arquivo = pasta.filePath("equipe.xlsx");
    semTravar("a planilha formatada com muitas sequências", std::chrono::seconds(60), [&] {
        try {
            talvane::excel::PlanilhaFormatada p(arquivo);
            p.adicionaAba(u("Equipe"));
            talvane::excel::FormatoCelula negrito;
            negrito.negrito = true;
            p.mescla(0, 0, 2, sequencias(300), negrito);
            for (int i = 0; i < aceitos.size(); ++i) p.texto(i + 1, 0, sequencias(aceitos[i]), negrito);
            p.salva();
        } catch (const talvane::excel::ExcelExportError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    });

    EXPECT_EQ(partesMalFormadas(arquivo), QStringList());
    const QMap<QString, QString> excel = textosComoOExcelLe(arquivo);
    EXPECT_EQ(excel.value("A1"), sequencias(300));
    for (int i = 0; i < aceitos.size(); ++i)
        EXPECT_EQ(excel.value(QStringLiteral("A%1").arg(i + 2)), sequencias(aceitos[i])) << aceitos[i];
    QString erro;
    const QJsonObject abas = lidoPeloOpenpyxl(arquivo, &erro);
    ASSERT_EQ(abas.size(), 1) << "openpyxl (python3-openpyxl, from scripts/setup): " << erro.toStdString();
    const QJsonArray linhas = abas.begin().value().toArray();
    ASSERT_EQ(linhas.size(), aceitos.size() + 1);
    EXPECT_EQ(linhas[0].toArray()[0].toString(), sequencias(300));
    for (int i = 0; i < aceitos.size(); ++i)
        EXPECT_EQ(linhas[i + 1].toArray()[0].toString(), sequencias(aceitos[i])) << aceitos[i];
}

} // namespace
