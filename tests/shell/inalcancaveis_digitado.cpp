#include "varredor.h"

// What the sweep "digitado" cannot reach, with why (see inalcancaveis.cpp).

namespace talvane::test {

std::vector<Inalcancavel> inalcancaveisDigitado() {
    return {
        {"digitado", "actCriarAcompanhamento", "cbxEmpresa",
         "a lista de empresas traz só a empresa da sessão, e só quando ela é matriz (EmpresaID = a da sessão e "
         "EmpresaMatrizID nulo); o desenvolvimento novo já a tem: não há outra opção a escolher"},
    };
}

} // namespace talvane::test
