#include "core/access/itens.h"

namespace talvane {

ItemAcesso itemJanela(int id, const QString& comando, const QString& recurso, const QString& descricao,
                      const QString& formulario) {
    ItemAcesso i;
    i.ItemID = id;
    i.Nome = comando;
    i.Recurso = recurso;
    i.Descricao = descricao;
    i.FormularioPai = formulario;
    return i;
}

ItemAcesso itemFilho(int id, const QString& componente, const QString& descricao, const QString& formulario,
                     const QString& tipo) {
    ItemAcesso i;
    i.ItemID = id;
    i.Nome = componente;
    i.Descricao = descricao;
    i.NomeFormPai = formulario;
    i.CampoLogico = true;
    i.Tipo = tipo;
    return i;
}

} // namespace talvane
