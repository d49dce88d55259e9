#pragma once
// The employee statement ("Extrato Colaborador"): for the chosen people, the
// basic data with photo and, by the sections the user ticks, personal data,
// documents and dependants, competences, the financial history and other
// data. Every section is read for all chosen people in one statement (ids
// bound), then the statement is drawn person after person.

#include "core/access/sessao.h"
#include "core/report/document.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <utility>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::people {

// The sections and their sub-sections (a sub-section prints only when its
// section is ticked too).
struct SecoesExtrato {
    bool pessoais = false, endereco = true, contato = true, bancario = true;
    bool secundarios = false, identidade = true, carteira = true, habilitacao = true, nascimento = true,
         dependentes = true, outrosDocs = true;
    bool cha = false, generico = true, especialista = true, habilidade = true;
    bool financeiro = false, car = true, beneficios = true, reajuste = true, ferias = true, ocorrencias = true;
    bool outros = false, cursos = true, mapeamento = true, ocupacao = true, local = true;
    bool foto = true;          // "Com Foto do Colaborador"
    bool umPorFolha = false;   // "1 Registro por Folha"
};

using LinhaExtrato = QVariantMap;
using LinhasExtrato = QList<QVariantMap>;

struct PessoaExtrato {
    int ColaboradorID = 0;
    QString Nome, Apelido, Tipo, EstadoCivil;
    QString icalcCargo, icalcPlano, icalcEquipe, icalcFilial, icalcTempoCasa;
    QString Idade;              // real age in years; empty without a birth date
    QByteArray Foto;            // empty unless the photo is asked and held
    // Rows of each sub-section, by its key ("endereco", "dependentes", ...).
    QHash<QString, LinhasExtrato> secoes;
    const LinhasExtrato& linhas(const QString& chave) const;
};

// Teams text: member entries "X" in double quotes, leader entries
// Líder da "X", by team name; the first as is, the last after " e ", the
// others after ", "; "Nenhuma" without any. Each entry is (name, leader).
QString textoEquipesExtrato(std::vector<std::pair<QString, bool>> equipes);

// Reads the statement of the people `ids` (by name) for the session's company,
// on `hoje`. Occurrences follow the session's visibility rule; a director's
// analyses are left out unless the signed-in user is a director.
std::vector<PessoaExtrato> carregaExtrato(data::SqlConnection& c, const Sessao& sessao, const QList<int>& ids,
                                          const SecoesExtrato& s, const QDate& hoje);
// The same on the session's central database, on the server's date; the
// connection is closed after the reads.
std::vector<PessoaExtrato> carregaExtrato(const Sessao& sessao, const QList<int>& ids, const SecoesExtrato& s);

report::Document relatorioExtrato(const std::vector<PessoaExtrato>& pessoas, const SecoesExtrato& s,
                                  const QImage& logo);

} // namespace talvane::people
