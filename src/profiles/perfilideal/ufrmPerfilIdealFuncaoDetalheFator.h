#pragma once
// One factor side of an ideal profile under review, opened from "Detalhes".

#include "core/ui/ufrmBase.h"

#include <array>

class QLabel;
class QPlainTextEdit;

namespace talvane {

// The four factors of the ideal profile, in their order.
inline constexpr const char* kNomesFatores[4] = {"Ação", "Comunicação", "Estabilidade", "Referenciais"};

class TdmPerfilIdealFuncaoRevisao;

// "Detalhes do Fator A": the name, summary and characteristics of one factor side.
class TfrmPerfilIdealFuncaoDetalheFator : public ui::TfrmBase {
    Q_OBJECT
public:
    // `lado`: "+A", "-C"...; `classe`: the class text the review window shows.
    TfrmPerfilIdealFuncaoDetalheFator(Sessao& sessao, QWidget* parent, const TdmPerfilIdealFuncaoRevisao& dm,
                                      const QString& lado, const QString& classe);

private:
    QLabel* lblFator;
    QPlainTextEdit* memResumo;
    QPlainTextEdit* memDescritivo;
};

} // namespace talvane
