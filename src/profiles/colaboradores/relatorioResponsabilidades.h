#pragma once
// The employee responsibilities report: one person's knowledge (with the
// specialist items under each) and skills, the functions the person performs
// and the person's responsibilities in each, with photo, position and
// admission date, and two signature lines.

#include "core/report/document.h"
#include "core/access/sessao.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::profiles {

// A person of the picker: admitted (an open employment row) or dismissed.
struct PessoaResponsabilidades {
    int ColaboradorID = 0;
    QString Nome;
    bool Admitido = false;
};
// The company's active and former employees, each once, by name.
std::vector<PessoaResponsabilidades> listaResponsabilidades(data::SqlConnection& c, int EmpresaID);
std::vector<PessoaResponsabilidades> listaResponsabilidades(const Sessao& sessao, int EmpresaID);

struct ItemCompetencia {
    QString Descricao;
    QStringList especialistas;   // knowledge only
};
struct FuncaoResponsabilidades {
    int AreaAtividadeID = 0;
    QString Area;
    QStringList atividades;      // the person's responsibilities in the function
};

struct DadosResponsabilidades {
    QString Nome, Apelido, Email;
    QString Tipo;                // the position's title
    QString DataAdmissao;        // dd/mm/yyyy of the open employment row (the latest one when none is open)
    QString calcTempoEmpresa;    // time since the admission, or "Demitido"
    int calcIdade = 0;
    QImage Foto;
    std::vector<ItemCompetencia> conhecimentos, habilidades;
    std::vector<FuncaoResponsabilidades> funcoes;
    // Section titles: singular, plural, or empty without items.
    QString tituloConhecimento() const;
    QString tituloHabilidade() const;
    QString tituloFuncao() const { return funcoes.empty() ? QString() : QStringLiteral("Função"); }
};

enum class FaltaResponsabilidades { Nenhuma, Cargo, Funcao };

// Reads the person's report rows; `conhecimentos` / `habilidades` false leave
// those sections empty. `falta` tells why the report cannot go on.
DadosResponsabilidades dadosResponsabilidades(data::SqlConnection& c, int ColaboradorID, bool conhecimentos,
                                              bool habilidades, const QDate& hoje, FaltaResponsabilidades* falta);
DadosResponsabilidades dadosResponsabilidades(const Sessao& sessao, int ColaboradorID, bool conhecimentos,
                                              bool habilidades, const QDate& hoje, FaltaResponsabilidades* falta);

report::Document relatorioResponsabilidades(const DadosResponsabilidades& dados, const QImage& logo);

} // namespace talvane::profiles
