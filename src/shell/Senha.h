#pragma once
// One rule for passwords everywhere they are typed (sign-in, user accounts,
// own-password change, first-run dialog): kept as typed (letter case counts),
// blanks around them ignored, at most TamanhoMaximoSenha characters. Stored
// only as a salted slow hash (HashSenha / VerificaSenha of Utils).

namespace talvane {

constexpr int TamanhoMaximoSenha = 20;

} // namespace talvane
