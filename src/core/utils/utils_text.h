#pragma once
// Names and other texts, validations (e-mail, CNPJ), identifiers, random texts,
// colours, digests and password hashes.

#include <QString>

class QColor;
class QDateTime;

// The text before the first blank; the whole text when it has none or begins with one.
QString PrimeiroNome(const QString& texto);
// The last word (words are separated by blanks and control characters; a part
// in double quotes is one word); empty when it equals PrimeiroNome of the text.
QString UltimoNome(const QString& texto);
// The text without any blank.
QString RemoveEspacos(const QString& texto);
// The digits of the text, in order.
QString SomenteNumeros(const QString& texto);
// True when the text holds one of the accented letters "àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ".
bool PossuiAcento(const QString& texto);
// Each of those letters replaced by its plain letter; other characters unchanged.
QString RemoveAcentos(const QString& texto);
// The accented letters of Portuguese written as HTML entities ("&aacute;", "&Ccedil;"...).
QString CodificaHTML(const QString& texto);
// The reverse of CodificaHTML; other entities are left alone.
QString DecodificaHTML(const QString& texto);
// True (invalid) unless the first "@" is not the first character and, after it,
// the first "." is neither the first nor the last character.
bool EmailInvalido(const QString& email);
// True when the text is exactly 14 digits ending with the CNPJ check digits.
// Pass the digits of a formatted number through SomenteNumeros first.
bool ValidaCNPJ(const QString& cnpj);

// A time-based identifier: now (days since 30/12/1899 with the time as the
// fraction) times 100000000, in upper-case hexadecimal of at least 14 digits
// or in decimal. Waits 50 ms before returning, so two calls in this process
// never give the same value.
QString GeraIDUnico(bool hexadecimal);
// A random text of the given length from the chosen alphabets:
// "abcdefghijklmnopqrstuvxwy", "ABCDEFGHIJKLMNOPQRSTUVXWY" and "1234567890".
// Drawn from the system's cryptographic generator: the texts serve as web
// passwords and link tokens. Empty when no alphabet is chosen.
QString GeraTextoAleatorio(int tamanho, bool minusculas, bool maiusculas, bool numeros);
// A random colour value from 0 to 16777215 (red in the low byte).
int CorAleatoria();
// "RRGGBB" to a colour value with red in the low byte, green in the middle and
// blue in the high byte; raises UtilsError when a pair is not hexadecimal.
int HexParaCor(const QString& hex);
// MD5 of the text as ASCII (characters above 127 become "?"), 32 upper-case hex digits.
QString GeraMD5(const QString& texto);

// Password storage: a salted argon2id hash (libsodium's string form, about 100
// characters). HashSenha raises UtilsError when memory for the hash runs out.
QString HashSenha(const QString& senha);
// True when the password matches the stored hash; false for an empty or foreign hash.
// The cost is read from the hash, so hashes of either cost below verify.
bool VerificaSenha(const QString& senha, const QString& hash);

// The cost of new hashes: the interactive cost (64 MiB, 2 passes) unless a
// test program lowers it to libsodium's minimum to create its many users
// quickly. The programs never lower it.
enum class CustoSenha { Interativo, MinimoDeTeste };
void DefineCustoSenha(CustoSenha custo);

namespace talvane::utils {

// A colour value (red in the low byte, as HexParaCor and CorAleatoria give) as a QColor.
QColor corParaQColor(int cor);
// The identifier of GeraIDUnico for a given moment, without the wait.
QString idUnicoDe(const QDateTime& momento, bool hexadecimal);

} // namespace talvane::utils
