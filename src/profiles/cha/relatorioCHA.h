#pragma once
// The printable sheets of the competence catalogue and of one function: the
// blank collection sheet of a group ("Coleta de C.H."), the blank C.H.R
// fill-in form, the function description sheet ("Relatório de Função") and
// the function's responsibility sheet. Data first, then the layout; every
// sheet carries the logo (when there is one) and the common footer.

#include "core/report/document.h"
#include "core/access/sessao.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace talvane::data {
class SqlConnection;
}

namespace talvane::profiles {

// A knowledge item with the specialist items under it.
struct ItemComEspecialistas {
    QString Descricao;
    QStringList especialistas;
};

// ---- "Coleta de C.H." ----------------------------------------------------------------------

struct DadosColetaCH {
    std::vector<ItemComEspecialistas> conhecimentos;  // by Descricao, specialists by Descricao
    QStringList habilidades;                          // by Descricao
};
DadosColetaCH dadosColetaCH(data::SqlConnection& c, int GrupoCHAID);
DadosColetaCH dadosColetaCH(const Sessao& sessao, int GrupoCHAID);
report::Document relatorioColetaCH(const DadosColetaCH& d, const QImage& logo);

// ---- "Preenchimento de C.H.R" (two blank pages) --------------------------------------------

report::Document relatorioPreenchimentoCHR(const QImage& logo);

// ---- the sheets of one function ------------------------------------------------------------

struct DadosFuncaoCHA {
    QString Area, Objetivo, Familia;
    std::vector<ItemComEspecialistas> conhecimentos;  // required, with the specialist items chosen under each
    QStringList habilidades;
    QStringList atividades;                           // responsibilities, by Atividade
    QStringList resultados, recursos, desafios;       // expected results, resources, main challenges
    QStringList contatosExternos, contatosInternos;
};
// Throws DatabaseError when the function does not exist.
DadosFuncaoCHA dadosFuncaoCHA(data::SqlConnection& c, int AreaAtividadeID);
DadosFuncaoCHA dadosFuncaoCHA(const Sessao& sessao, int AreaAtividadeID);
// "Relatório de Função" (rvpFuncaoCHA).
report::Document relatorioFuncaoCHA(const DadosFuncaoCHA& d, const QImage& logo);
// The responsibility sheet (rvpFuncaoResp): the responsibilities and a ruled
// space for additional ones.
report::Document relatorioFuncaoResp(const DadosFuncaoCHA& d, const QImage& logo);

} // namespace talvane::profiles
