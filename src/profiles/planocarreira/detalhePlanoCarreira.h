#pragma once
// "Relatório Plano de Carreira": the career plans of chosen positions, level
// by level from the entry level up, with the functions of each level and
// their chosen responsibilities, skills and knowledge (with the specialist
// items chosen at the level).

#include "core/report/document.h"
#include "core/access/sessao.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::profiles {

struct FuncaoNivel {
    QString Area;
    int TotalConhecimento = 0, TotalHabilidade = 0, TotalResponsabilidade = 0;
    QStringList responsabilidades, habilidades;
    struct Conhecimento {
        QString descricao;
        QStringList especialistas;
    };
    std::vector<Conhecimento> conhecimentos;
};

struct NivelDetalhe {
    QString Titulo;
    double SalarioInicio = 0, SalarioFim = 0;
    int Mes = 0, MesFim = 0;
    std::vector<FuncaoNivel> funcoes;
};

struct CargoDetalhe {
    int TituloID = 0;
    QString Titulo;
    std::vector<NivelDetalhe> niveis;   // from the entry level (highest Ordem) up
};

struct DetalhePlanos {
    QString Familia;                    // the family of the first position
    std::vector<CargoDetalhe> cargos;   // by title
};

struct SecoesDetalhe {
    bool conhecimentos = true, responsabilidades = true, habilidades = true;
};

// The positions `ids` of company EmpresaID (others are ignored); a section
// left out is not read.
DetalhePlanos leDetalhePlanos(data::SqlConnection& c, int EmpresaID, const QList<int>& ids, const SecoesDetalhe& secoes);
DetalhePlanos leDetalhePlanos(const Sessao& sessao, int EmpresaID, const QList<int>& ids, const SecoesDetalhe& secoes);

// `agrupado` false starts every position on a new page.
report::Document relatorioDetalhePlanos(const DetalhePlanos& d, const SecoesDetalhe& secoes, bool agrupado,
                                        const QImage& logo);

// The chooser's lists: families that hold a shown position with levels, and
// those positions.
struct FamiliaPlano {
    int FamiliaID = 0;
    QString Familia;
};
struct CargoPlano {
    int TituloID = 0, FamiliaID = 0;
    QString Codigo, Titulo;
};
std::vector<FamiliaPlano> familiasComPlano(data::SqlConnection& c, int EmpresaID);
std::vector<FamiliaPlano> familiasComPlano(const Sessao& sessao, int EmpresaID);
std::vector<CargoPlano> cargosComPlano(data::SqlConnection& c, int EmpresaID);
std::vector<CargoPlano> cargosComPlano(const Sessao& sessao, int EmpresaID);

} // namespace talvane::profiles
