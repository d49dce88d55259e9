#pragma once
// Texts and the columns that hold them. A text column holds at most the
// length the schema creates it with; a text longer than that is refused
// naming the field when it was typed, and cut with a word to the user when it
// came from outside (a web CV), never cut without one.

#include <QString>

namespace talvane::data {

// The length a text column of a table the schema knows is created with (a
// text of no set length: 255); 0 for an unknown table or column, or a column
// that is not a text of a set length (a memo).
int tamanhoColuna(const QString& tabela, const QString& coluna);

// "Campo Nome: o texto tem 5.000 caracteres e o campo guarda no máximo 250",
// without the full stop: the caller ends the sentence.
QString textoMaiorQueCampo(const QString& campo, qsizetype tamanho, int limite);

// A text from outside (another system's database, a file) as a one-line field
// holds it: line breaks and tabs become one space, and characters a name
// cannot hold are dropped (control characters, the bidirectional marks,
// overrides, embeddings and isolates that would turn a name around on the
// screen, the byte-order mark).
QString textoDeUmaLinha(const QString& texto);

} // namespace talvane::data
