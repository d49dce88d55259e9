# Removes from a resource compiler's output the comments that name each
# embedded file by its absolute path: they are the only part of the output
# that depends on the folder of the checkout, and they would make the compiler
# cache miss for every clone in another folder.
# Usage: cmake -DENTRADA=<rcc output> -DSAIDA=<file to write> -P rcc-sem-caminhos.cmake
file(READ "${ENTRADA}" texto)
string(REGEX REPLACE "\n  // /[^\n]*" "" texto "${texto}")
file(WRITE "${SAIDA}.novo" "${texto}")
file(COPY_FILE "${SAIDA}.novo" "${SAIDA}" ONLY_IF_DIFFERENT)
file(REMOVE "${SAIDA}.novo" "${ENTRADA}")
