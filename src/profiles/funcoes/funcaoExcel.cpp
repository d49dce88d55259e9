/*
 * Builds a three-sheet workbook for one function and saves it at the end. Each sheet repeats the
 * same heading in row 0 and lists its own items from row 1, and its single column is sized from
 * the texts it holds.
 */
#include "profiles/funcoes/funcaoExcel.h"

#include "core/export/planilhaformatada.h"

#include <algorithm>

namespace talvane::profiles {

double larguraColunaFuncao(const QString& titulo, const QStringList& itens) {
    // The workbook's unit is one digit of the 11-point default font; a bold
    // 14-point letter takes about 1.4 of them.
    double largura = titulo.size() * 1.4;
    for (const QString& item : itens) largura = std::max(largura, double(item.size()) * 1.1);
    // The 2.0 is margin, and the result stays between 10 and 255: a 20-letter title with items of
    // up to 30 letters gives max(28, 33) + 2 = 35.
    return std::clamp(largura + 2.0, 10.0, 255.0);
}

void gravaFuncaoExcel(const QString& arquivo, const ConteudoFuncaoExcel& conteudo) {
    excel::PlanilhaFormatada wb(arquivo);
    excel::FormatoCelula titulo;
    titulo.negrito = true;
    titulo.tamanho = 14;
    titulo.bordaFina = true;
    const QString cabecalho = QStringLiteral("Função: ") + conteudo.funcao;
    const std::pair<const char*, const QStringList*> abas[] = {
        {"Conhecimentos", &conteudo.conhecimentos},
        {"Habilidades", &conteudo.habilidades},
        {"Responsabilidades", &conteudo.responsabilidades},
    };
    for (const auto& [nome, itens] : abas) {
        wb.adicionaAba(QString::fromLatin1(nome));
        wb.texto(0, 0, cabecalho, titulo);
        for (int i = 0; i < itens->size(); ++i) {
            wb.alturaLinha(i + 1, 15);
            wb.texto(i + 1, 0, itens->at(i));
        }
        wb.larguraColuna(0, larguraColunaFuncao(cabecalho, *itens));
    }
    wb.salva();
}

} // namespace talvane::profiles
