// The monthly time sheet with as many working-hour lines as a week can give
// (every day ticked, each with its own hours): the Saturday and rest-day rows
// follow the text's height, nothing is printed over anything else, and the
// day table still starts below them.

#include "core/report/layoutcheck.h"
#include "leave/ponto/folhaPontoMensal.h"
#include "paginasinteiras.h"
#include "texto.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::leave;

namespace {

struct Semana {
    const char* nome;
    const char* fins[7];     // each day's end
    int intervalos[7];
    bool enderecoLongo;
    int linhas;              // distinct working-hour lines expected
};

// The first text of the page starting with `inicio`.
const report::PlacedText* texto(const std::vector<report::PlacedText>& textos, const QString& inicio) {
    for (const report::PlacedText& t : textos)
        if (t.text.startsWith(inicio)) return &t;
    return nullptr;
}

} // namespace

TEST(FolhaPontoMensalPagina, SevenWorkingHourLinesPushTheRowsBelowDown) {
    const Semana semanas[] = {
        {"seven days, six end times", {"17:00", "17:30", "17:45", "18:00", "18:15", "12:00", "18:15"}, {1, 1, 1, 1, 1, 0, 1}, false, 6},
        {"seven distinct lines", {"17:00", "17:12", "17:24", "17:36", "17:48", "12:00", "13:00"}, {1, 2, 3, 1, 2, 0, 0}, false, 7},
        {"seven distinct lines, long employer", {"23:59", "22:48", "21:37", "20:26", "19:15", "18:04", "17:53"}, {12, 11, 10, 9, 8, 7, 6}, true, 7},
        {"a usual week", {"17:00", "17:00", "17:00", "17:00", "17:00", "17:00", "17:00"}, {1, 1, 1, 1, 1, 1, 1}, false, 2},
    };
    for (const Semana& s : semanas) {
        SCOPED_TRACE(s.nome);
        SemanaHorarios semana;
        for (int i = 0; i < 7; ++i)
            semana[size_t(i)] = {true, i % 2 ? u("07:30") : u("08:00"), QString::fromLatin1(s.fins[i]), s.intervalos[i]};
        DadosFolhaPonto d;
        d.RazaoSocial = u("Comércio Gonçalves Ltda");
        d.razaoSocial = s.enderecoLongo ? test::textoLongo(u("Indústria e Comércio de Máquinas Agrícolas Gonçalves"), 150) : d.RazaoSocial;
        d.cnpj = formataCNPJ(u("12345678000190"));
        d.endereco = s.enderecoLongo ? test::textoLongo(u("Avenida Presidente Juscelino Kubitschek de Oliveira, 99999, Jardim das Acácias"), 200)
                                     : u("Rua das Flores, 10");
        d.horarioTrabalho = textoHorarioTrabalho(semana);
        ASSERT_EQ(d.horarioTrabalho.count(QChar('\r')) + 1, s.linhas);
        d.sabado = textoSabado(semana[5]);
        d.descanso = textoDescanso({true, true, true, true, true, true, true});
        d.mes = 11;
        d.ano = 2026;
        d.anoTexto = u("2026");
        const report::Document doc = relatorioFolhaPontoMensal(
            d, {{1, test::nome(0), u("9999999 série 99999-SP"), test::dataLonga(), test::texto(120, u("Técnico em Segurança do Trabalho "))},
                {2, test::nome(1), u("1/2/3"), QDate(2020, 1, 2), u("Auxiliar")}});
        test::guardaPdf(doc, u("folha-ponto-") + QString::fromLatin1(s.nome));
        ASSERT_GE(doc.pageCount(), 2);

        const QStringList falhas = test::falhasDeDesenho(doc);
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u("\n")).toStdString();

        int folhas = 0;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const std::vector<report::PlacedText> textos = doc.placedTexts(p);
            if (!texto(textos, u("Horário de trabalho:"))) continue;   // the signatures of a sheet that runs over
            ++folhas;
            // The working-hour lines, Saturday, the rest days and the day table, in that order down the page.
            double ultimaLinha = 0;
            int linhas = 0;
            for (const QString& l : d.horarioTrabalho.split(QChar('\r')))
                for (const report::PlacedText& t : textos)
                    if (l.startsWith(t.text) && t.x > 4.9 && t.x < 5.1) {
                        ultimaLinha = std::max(ultimaLinha, t.y);
                        ++linhas;
                    }
            EXPECT_GE(linhas, s.linhas) << "page " << p + 1;
            const report::PlacedText* sabado = texto(textos, u("Sábado:"));
            const report::PlacedText* sabadoTexto = texto(textos, d.sabado.trimmed());
            const report::PlacedText* descanso = texto(textos, u("Descanso semanal:"));
            const report::PlacedText* dia = texto(textos, u("Dia"));
            ASSERT_TRUE(sabado && sabadoTexto && descanso && dia) << "page " << p + 1;
            EXPECT_NEAR(sabado->y, sabadoTexto->y, 1e-9);
            // A 9-point line is 0.37 cm: each row at least a line below the one above it.
            EXPECT_GE(sabado->y - ultimaLinha, 0.37) << "page " << p + 1;
            EXPECT_GE(descanso->y - sabado->y, 0.37) << "page " << p + 1;
            EXPECT_GT(dia->y, descanso->y + 0.37) << "page " << p + 1;
        }
        EXPECT_EQ(folhas, 2);
    }
}
