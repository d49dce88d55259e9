/*
 * Loads a web user's curriculum into memory and lays it out as a printable document. All the
 * queries run first, on one connection, and fill a CurriculoWeb whose rows are maps with
 * lower-case column names; the report then works from that structure and the two images without
 * touching the database. The small formatting functions at the top turn stored values into printed
 * text. In the report, local lambdas share the writer and the current right-hand limit, so their
 * calls depend on order.
 */
#include "recruitment/candidatosweb/curriculoweb.h"
#include "core/access/sessao.h"

#include "core/data/connection.h"
#include "core/report/reportwriter.h"
#include "core/data/sqlquery.h"
#include "core/settings.h"
#include "recruitment/bancoCentral.h"
#include "session/logotipo.h"

#include <QDate>
#include <algorithm>
#include <QRegularExpression>
#include <stdexcept>

namespace talvane::recruitment {

// Removes the exact spelling "<br />" in any letter case and puts nothing in its place; real line
// breaks in the text stay.
QString semQuebrasHtml(QString texto) {
    static const QRegularExpression br(QStringLiteral("<br />"), QRegularExpression::CaseInsensitiveOption);
    return texto.remove(br);
}

// Replaces only the first hyphen: 3333-4444 becomes 3333 4444, while 11-3333-4444 becomes 11
// 3333-4444. A number without one is returned as it is.
QString telefoneRelatorio(const QString& fone) {
    QString t = fone;
    const int i = t.indexOf(QLatin1Char('-'));
    if (i >= 0) t[i] = QLatin1Char(' ');
    return t;
}

// 01/01/1500 counts as no date and prints blank, like a null or invalid value.
QString dataRelatorio(const QVariant& v) {
    const QDate d = v.toDate();
    if (!d.isValid() || d == QDate(1500, 1, 1)) return {};
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Only 1 gives "Sim"; null, 0 and any other number give "Não".
QString simNao(const QVariant& v) { return v.toInt() == 1 ? QStringLiteral("Sim") : QStringLiteral("Não"); }

// The user row is the only one required: without it the function throws, while the other lists may
// come back empty and the report then leaves out their sections.
CurriculoWeb carregaCurriculoWeb(BancoWeb& banco, int id) {
    CurriculoWeb cv;
    // One connection for the whole read, closed afterwards whatever happens.
    banco.executa([&](data::SqlConnection& c) {
        // Runs one query and copies its rows into maps. It binds :id each time, so every statement
        // passed here must use that parameter for the user's key.
        auto linhas = [&](const QString& sql) {
            QList<QVariantMap> out;
            data::SqlQuery q(&c, sql);
            q.bind(QStringLiteral("id"), id);
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                QVariantMap l;
                // Lower-casing makes lookups independent of how the server or the query spells a
                // column.
                for (int i = 0; i < int(q.columns().size()); ++i) l.insert(q.columns()[i].name.toLower(), q.value(i));
                out << l;
            }
            return out;
        };
        // The left joins keep a user whose state or city is not set. The aliases matter because
        // the map has one entry per name: a plain e.nome or ci.nome would share the key "nome"
        // with the user's own name.
        const auto u = linhas(QStringLiteral("SELECT u.*, e.nome AS nomeEstado, ci.nome AS nomeCidade FROM usuario u "
                                             "LEFT JOIN estado e ON e.idEstado = u.idEstado "
                                             "LEFT JOIN cidade ci ON ci.idCidade = u.idCidade WHERE u.idUsuario = :id"));
        if (u.isEmpty()) throw std::runtime_error("Curriculum vitae não encontrado.");
        cv.usuario = u.first();
        cv.estado = cv.usuario.value(QStringLiteral("nomeestado")).toString();
        cv.cidade = cv.usuario.value(QStringLiteral("nomecidade")).toString();
        const auto obj = linhas(QStringLiteral("SELECT * FROM objetivoprofissional WHERE idUsuario = :id "
                                               "ORDER BY idObjetivoProfissional"));
        // Only the objective with the lowest key is kept.
        if (!obj.isEmpty()) cv.objetivo = obj.first();
        QStringList desejadas;
        for (const auto& l : linhas(QStringLiteral("SELECT p.Profissao FROM usuario_profissao up JOIN profissao p "
                                                   "ON p.idProfissao = up.idProfissao WHERE up.idUsuario = :id")))
            desejadas << l.value(QStringLiteral("profissao")).toString();
        cv.profissoesDesejadas = desejadas.join(QStringLiteral(", "));
        cv.trajetoria = linhas(QStringLiteral("SELECT * FROM trajetoriaprofissional WHERE idUsuario = :id "
                                              "ORDER BY inicio DESC"));
        // Fetches the professions of all jobs in one query instead of one per job; the loop below
        // hands them out by idtrajetoria.
        const auto profs = linhas(QStringLiteral("SELECT tp.idTrajetoria, p.Profissao FROM trajetoria_profissao tp "
                                                 "JOIN profissao p ON p.idProfissao = tp.idProfissao "
                                                 "WHERE tp.idUsuario = :id ORDER BY tp.idTrajetoriaProfissao"));
        for (auto& t : cv.trajetoria) {
            QStringList nomes;
            for (const auto& pr : profs)
                if (pr.value(QStringLiteral("idtrajetoria")) == t.value(QStringLiteral("idtrajetoria")))
                    nomes << pr.value(QStringLiteral("profissao")).toString();
            // Adds a column the table does not supply, under a lower-case key because t()
            // lower-cases the name it looks up. Two professions give "A, B", and a job with none
            // gets an empty text.
            t.insert(QStringLiteral("calcprofissao"), nomes.join(QStringLiteral(", ")));
        }
        cv.conhecimentos = linhas(QStringLiteral("SELECT * FROM conhecimentoprofissional WHERE idUsuario = :id"));
        cv.treinamentos = linhas(QStringLiteral("SELECT * FROM treinamentorealizado WHERE idUsuario = :id "
                                                "ORDER BY ano_realizado DESC"));
        cv.formacao = linhas(QStringLiteral("SELECT * FROM formacaoacademica WHERE idUsuario = :id ORDER BY ano DESC"));
    });
    return cv;
}

namespace {

// Lets the report spell columns in mixed case, such as "sobreNome"; a column that is missing
// yields an empty text.
QString t(const QVariantMap& m, const char* k) { return m.value(QString::fromLatin1(k).toLower()).toString(); }

} // namespace

QImage logotipoCurriculo(data::SqlConnection& c, int EmpresaID) {
    return LogotipoOuVazio(c, EmpresaID, AvisoSemLogotipo::Nenhum);
}

report::Document relatorioCurriculoWeb(const CurriculoWeb& cv, const QImage& foto, const QImage& logo) {
    // The footer sits in the bottom margin, under the body's last line.
    report::PageSetup pagina;
    // The footer text starts 1.9 above the page end, so this margin leaves 0.4 between it and the
    // body.
    pagina.marginBottom = 2.3;
    report::ReportWriter w(pagina);
    w.setTitle(QStringLiteral("Curriculum Vitae"));
    // Labels start 0.3 inside the section and values 4.2 further on.
    const double esq = w.sectionLeft() + 0.3, valor = esq + 4.2, dir = w.sectionRight();
    double limite = dir;  // right edge of the values (left of the photo in the personal data)
    // Prints a bold label and its value, wrapped between the value column and `limite`. The limit
    // is captured by reference, so changing it affects the fields printed afterwards.
    const auto campo = [&](const QString& rotulo, const QString& texto) {
        w.setBold(true);
        w.printLeft(rotulo, esq);
        // A label longer than the label column pushes its value to the right.
        const double x = std::max(valor, esq + w.textWidth(rotulo) + 0.3);
        // Bold is turned off only after x is worked out, so that textWidth measures the label in
        // the face it was printed in.
        w.setBold(false);
        w.printWrapped(texto, x, limite - x);
        w.newLine();
    };
    const auto secao = [&](const QString& titulo) {
        w.newLine();
        // Asks for room before the title is printed, so that a heading is not left alone at the
        // foot of a page.
        w.keepSpace(2.0);
        w.setFont(QStringLiteral("Arial"), 12, true);
        w.printLeft(titulo, w.sectionLeft());
        w.newLine();
        w.hLine(w.sectionLeft(), dir, w.lineTop());
        // Goes back to the size of the fields, since campo changes only the boldness.
        w.setFont(QStringLiteral("Arial"), 9);
    };
    // The header and footer callbacks must be set before generate() runs. Each selects its own
    // font, as it cannot count on the one the body was using.
    w.onPageFooter = [&](report::ReportWriter& r) {
        r.setFont(QStringLiteral("Arial"), 7);
        const double y = r.pageHeight() - 1.9;
        const QString bloco = QStringList{AppSettings::value(QStringLiteral("Rodape/Fabricante")).toString(),
                                          AppSettings::value(QStringLiteral("Rodape/Slogan")).toString(),
                                          AppSettings::value(QStringLiteral("Rodape/Site")).toString(),
                                          AppSettings::value(QStringLiteral("Rodape/Email")).toString(),
                                          AppSettings::value(QStringLiteral("Rodape/Telefone")).toString()}
                                  .join(QStringLiteral("  "))
                                  .trimmed();
        r.printAt(bloco, r.sectionLeft(), y);
        r.hLine(r.sectionLeft(), r.sectionRight(), y + 0.25);
        r.printAt(QStringLiteral("Página: %1 / %2").arg(r.currentPage()).arg(r.totalPages()), r.sectionRight(), y + 0.65,
                  report::Align::Right);
    };
    // The header of every page: the picture at the left, the title centred.
    w.onPageHeader = [&](report::ReportWriter& r) {
        const double topo = r.sectionTop();
        if (!logo.isNull()) r.picture(QRectF(r.sectionLeft(), topo, 4.0, 1.4), logo, true);
        r.setFont(QStringLiteral("Arial"), 16, true);
        r.gotoXY(r.sectionLeft(), topo + 0.9);
        r.printCenter(QStringLiteral("Curriculum Vitae"), (r.sectionLeft() + r.sectionRight()) / 2);
        // Fixes the body's start at 1.6 below the top, clear of the 1.4 high logo, whether or not
        // there is a logo.
        r.setYPos(topo + 1.6);
        // Drops the title's 16 point bold, which would otherwise carry over into body text
        // continuing on a new page.
        r.setFont(QStringLiteral("Arial"), 9);
    };
    w.generate([&](report::ReportWriter&) {
        const QVariantMap& u = cv.usuario;
        secao(QStringLiteral("Dados Pessoais"));
        // The top is noted before any field is printed, because the photo frame is drawn after
        // them but beside the first ones.
        const double topoFoto = w.lineTop();
        // Values stop 3.6 from the right edge and the frame begins at 3.2, which leaves a gap of
        // 0.4.
        limite = dir - 3.6;
        campo(QStringLiteral("Nome:"), t(u, "nome") + QLatin1Char(' ') + t(u, "sobreNome"));
        campo(QStringLiteral("Email:"), t(u, "email"));
        campo(QStringLiteral("Skype:"), t(u, "skype"));
        campo(QStringLiteral("Msn:"), t(u, "msn"));
        campo(QStringLiteral("Endereço:"), t(u, "endereco") + QStringLiteral(", ") + t(u, "bairro"));
        campo(QStringLiteral("Região:"), cv.cidade + QStringLiteral(" - ") + cv.estado);
        campo(QStringLiteral("Cep:"), t(u, "cep"));
        // Each number is converted before joining: telefoneRelatorio changes one hyphen only, so
        // the joined text would keep the second number's.
        campo(QStringLiteral("Telefone:"),
              telefoneRelatorio(t(u, "telefone")) + QStringLiteral(" / ") + telefoneRelatorio(t(u, "celular")));
        campo(QStringLiteral("Data Nascimento:"), dataRelatorio(u.value(QStringLiteral("datanascimento"))));
        const QRectF moldura(dir - 3.2, topoFoto + 0.1, 3.0, 3.6);
        // The photo's column ends here; later sections use the full width again.
        limite = dir;
        // The frame is drawn even without a photo, so the layout is the same either way.
        w.rectangle(moldura);
        if (!foto.isNull()) w.picture(moldura, foto);
        // When the fields end above the frame's bottom, the next section moves down past it. The
        // frame spans 0.1 to 3.7 below topoFoto, so printing resumes at 4.0; longer data goes on
        // from where it ended.
        if (w.yPos() < moldura.bottom()) w.setYPos(moldura.bottom() + 0.3);

        if (!cv.formacao.isEmpty()) {
            secao(QStringLiteral("Formação Acadêmica"));
            for (const auto& f : cv.formacao) {
                campo(QStringLiteral("Instituição:"), t(f, "nome"));
                campo(QStringLiteral("Nível:"), t(f, "nivel"));
                campo(QStringLiteral("Ano:"), t(f, "ano"));
                campo(QStringLiteral("Atuação:"), t(f, "atuacao"));
                w.newLine();
            }
        }
        // The salary and the three yes/no answers come from the user row, yet they print only when
        // an objective exists, because they belong to this section.
        if (!cv.objetivo.isEmpty()) {
            secao(QStringLiteral("Objetivo Profissional"));
            campo(QStringLiteral("Objetivo:"), t(cv.objetivo, "Objetivo"));
            campo(QStringLiteral("Profissão Desejada:"), cv.profissoesDesejadas);
            campo(QStringLiteral("Perfil Profissional:"), semQuebrasHtml(t(cv.objetivo, "PerfilProfissional")));
            campo(QStringLiteral("Pretensão Salarial:"), t(u, "pretencaoSalarial"));
            campo(QStringLiteral("Aceita Trabalhar em outra cidade?"), simNao(u.value(QStringLiteral("trabalharoutracidade"))));
            campo(QStringLiteral("Aceitar Viajar pela empresa?"), simNao(u.value(QStringLiteral("viajarpelaempresa"))));
            campo(QStringLiteral("Está disposto(a) a trabalhar em qualquer área?"),
                  simNao(u.value(QStringLiteral("trabalharnasareas"))));
        }
        if (!cv.trajetoria.isEmpty()) {
            secao(QStringLiteral("Trajetória Profissional"));
            for (const auto& j : cv.trajetoria) {
                campo(QStringLiteral("Empresa:"), t(j, "empresa"));
                // This is the joined list carregaCurriculoWeb added to each job, not a stored
                // column.
                campo(QStringLiteral("Profissão:"), t(j, "calcProfissao"));
                campo(QStringLiteral("Data Ínicio:"), dataRelatorio(j.value(QStringLiteral("inicio"))));
                campo(QStringLiteral("Data Término:"), dataRelatorio(j.value(QStringLiteral("termino"))));
                campo(QStringLiteral("Descrição:"), semQuebrasHtml(t(j, "descricao")));
                w.newLine();
            }
        }
        if (!cv.conhecimentos.isEmpty()) {
            secao(QStringLiteral("Conhecimento Profissional"));
            for (const auto& k : cv.conhecimentos) {
                // Entries here have no label, so the text starts at the label column and takes the
                // whole width.
                w.printWrapped(t(k, "conhecimento"), esq, dir - esq);
                w.newLine();
            }
        }
        if (!cv.treinamentos.isEmpty()) {
            secao(QStringLiteral("Treinamento Realizado"));
            for (const auto& k : cv.treinamentos) {
                campo(QStringLiteral("Instituição:"), t(k, "instituicao"));
                campo(QStringLiteral("Nome:"), t(k, "nome"));
                campo(QStringLiteral("Ano Conclusão:"), t(k, "ano_realizado"));
                campo(QStringLiteral("Carga Horária:"), t(k, "carga_horaria"));
                w.newLine();
            }
        }
    });
    return w.takeDocument();
}

// ---- the same on the session's central database --------------------------------------------


QImage logotipoCurriculo(const Sessao& s, int EmpresaID) { return logotipoCurriculo(central(s), EmpresaID); }

} // namespace talvane::recruitment
