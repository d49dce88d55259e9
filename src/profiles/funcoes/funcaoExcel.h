#pragma once
// The workbook of one function: sheets "Conhecimentos", "Habilidades" and
// "Responsabilidades", each headed by "Função: " and the function's name
// (bold, size 14, thin black border) with one item per row below (row height
// 15) and the column as wide as its longest text.

#include <QString>
#include <QStringList>

namespace talvane::profiles {

struct ConteudoFuncaoExcel {
    QString funcao;
    QStringList conhecimentos, habilidades, responsabilidades;
};

// Column width (in the workbook's character units) that shows every text:
// the title's bold 14-point letters count wider than the items' own.
double larguraColunaFuncao(const QString& titulo, const QStringList& itens);

// Writes the workbook; throws excel::ExcelExportError with the reason.
void gravaFuncaoExcel(const QString& arquivo, const ConteudoFuncaoExcel& conteudo);

} // namespace talvane::profiles
