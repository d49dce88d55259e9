#pragma once
// Build constants of the client: the edition and its update numbers.
//
// The edition is chosen when the client is built (CMake option TALVANE_EDICAO:
// "T" by default, "CV" or "A", written into a generated header and source)
// and read only through EdicaoSistema(). A test
// switches it for its own duration with EdicaoTemporaria, so one test binary
// covers every edition.

#include <QString>

namespace talvane {

// The edition written at build time (generated source edicao_build.cpp).
const char* edicaoCompilada();

namespace detalhe {
inline QString& edicaoAtual() {
    static QString edicao = QString::fromLatin1(edicaoCompilada());
    return edicao;
}
} // namespace detalhe

// "T" talent-management edition, "CV" recruitment-only edition, "A"
// administrator edition (the evaluation windows work on master models).
inline QString EdicaoSistema() { return detalhe::edicaoAtual(); }
// True in the administrator edition.
inline bool EdicaoAdministrador() { return detalhe::edicaoAtual() == QLatin1String("A"); }

// Switches the edition while it lives and restores the previous one (tests).
class EdicaoTemporaria {
public:
    explicit EdicaoTemporaria(const QString& edicao) : anterior_(detalhe::edicaoAtual()) {
        detalhe::edicaoAtual() = edicao;
    }
    ~EdicaoTemporaria() { detalhe::edicaoAtual() = anterior_; }
    EdicaoTemporaria(const EdicaoTemporaria&) = delete;
    EdicaoTemporaria& operator=(const EdicaoTemporaria&) = delete;

private:
    QString anterior_;
};

// The client's own update number per edition, compared with Atualizacao.Versao.
constexpr int VersaoUpdateEdicaoT = 202;
constexpr int VersaoUpdateEdicaoCV = 2;
// Which picture the splash shows: edition "T"'s when true, edition "CV"'s when false.
constexpr bool SplashEdicaoT = true;

} // namespace talvane
