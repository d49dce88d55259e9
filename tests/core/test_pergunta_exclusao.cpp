// The delete question every window asks: built in one place from the object
// the window names and, where the window says more, the note after it; the
// text each window shows is the one built here.

#include "core/ui/exclusao.h"
#include "core/ui/scriptedmessages.h"
#include "texto.h"

#include <gtest/gtest.h>

using namespace talvane;
using namespace talvane::ui;

namespace {

struct CasoExclusao {
    const char* objeto;
    const char* nota;
    const char* texto; // what the box shows
};

const CasoExclusao kCasosExclusao[] = {
    {"este registro", "", "Tem certeza que deseja excluir este registro?"},
    {"", "", "Tem certeza que deseja excluir?"},
    {"o feriado selecionado", "", "Tem certeza que deseja excluir o feriado selecionado?"},
    // A name typed by the user is taken as it stands: no placeholder in it is filled.
    {"a equipe 100% %1 <b>Vendas</b>", "", "Tem certeza que deseja excluir a equipe 100% %1 <b>Vendas</b>?"},
    // The company window names the bank followed by a space before the mark.
    {"o Banco Banco Itaú ", "", "Tem certeza que deseja excluir o Banco Banco Itaú ?"},
    // The evaluation window's question ends in a space.
    {"o(s) colaborador(es) selecionado(s)", " ", "Tem certeza que deseja excluir o(s) colaborador(es) selecionado(s)? "},
    {"o grupo de perguntas", "\n\nObs.: Ao remover um grupo de respostas, todas as perguntas deste grupo serão excluidas.",
     "Tem certeza que deseja excluir o grupo de perguntas?\n\nObs.: Ao remover um grupo de respostas, todas as perguntas "
     "deste grupo serão excluidas."},
    {"este registro", "\r\rAo excluir o arquivo será excluido.",
     "Tem certeza que deseja excluir este registro?\r\rAo excluir o arquivo será excluido."},
};

} // namespace

TEST(PerguntaExclusao, TextAndAnswerOfEveryForm) {
    for (const CasoExclusao& c : kCasosExclusao) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(textoExclusao(u(c.objeto), u(c.nota)), u(c.texto));
        for (const bool sim : {true, false}) {
            ScriptedMessages msgs;
            msgs.answers.enqueue(sim);
            EXPECT_EQ(confirmaExclusao(u(c.objeto), u(c.nota)), sim);
            ASSERT_EQ(msgs.recorded.size(), 1);
            EXPECT_EQ(msgs.recorded[0].kind, u("ask"));
            EXPECT_EQ(msgs.recorded[0].caption, u("Atenção"));
            EXPECT_EQ(msgs.recorded[0].icon, Icon::Question);
            EXPECT_EQ(msgs.recorded[0].text, u(c.texto));
        }
    }
}
