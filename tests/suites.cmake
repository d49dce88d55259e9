# Read by ctest before a run (see talvane_test in CMakeLists.txt): registers
# one ctest entry per GoogleTest suite of a test binary, so that the tests of a
# suite share one process (one start of Qt and the program) instead of paying
# for it once per test. The suite list is read from the binary and kept beside
# it until the binary changes.
#
# In: binario (the test binary), lista (the file of entries to write), nome
# (the prefix of the entries), lock (a resource lock, or empty).

if(NOT EXISTS "${binario}")
  add_test("${nome}_NAO_COMPILADO" "${binario}")
  return()
endif()

# The entries of eight seconds or more and their seconds on 2 cores (a run of
# `scripts/run-tests` prints them): ctest starts the costliest first, so that
# on a few cores no long entry is left running alone at the end. A clean
# clone has no times of its own; after a run ctest orders by those it measured.
set(entradas_longas
    "test_shell.Engines/VarreduraCelulasF=58" "test_shell.Engines/VarreduraCelulasE=54"
    "test_shell.Engines/VarreduraCelulasB=43" "test_shell.Engines/VarreduraNiveisF=11"
    "test_shell.Engines/VarreduraNiveisE=10" "test_shell.Engines/VarreduraCelulasD=31"
    "test_shell.Engines/VarreduraCelulasC=23" "test_shell.Engines/VarreduraNiveisB=16"
    "test_leave.Engines/Feriados=20" "test_shell.Engines/VarreduraCelulasG=19"
    "test_shell.Engines/VarreduraNiveisH=16" "test_shell.Engines/VarreduraNiveisA=8"
    "test_shell.Engines/VarreduraCelulasH=16" "test_shell.Engines/CopiaOffline=15"
    "test_shell.VarreduraErros=14" "test_recruitment.Engines/SolicitacaoCurriculoTest=14"
    "test_recruitment.Engines/BancoTalentosTest=13" "test_shell.Engines/VarreduraMarcarB=13"
    "test_install.NoviraDownloadTest=13" "test_recruitment.Engines/CurriculoCadastradoTest=12"
    "test_people.Engines/DoisAtendentesJanelas=12" "test_profiles.Engines/RequisitosNivelTest=11"
    "test_recruitment.Engines/BancoCandidatosTest=11" "test_shell.Engines/VarreduraCelulasA=11"
    "test_people.Engines/OcupacaoColaborador=10"
    "test_shell.Engines/VarreduraMarcarA=10" "test_profiles.Engines/PlanoCarreiraJanela=10"
    "test_shell.VarreduraDigitado=10" "test_evaluation.Engines/JanelaAvaliacao=9"
    "test_evaluation.Engines/GestaoTreinamento=9"
    "test_recruitment.Engines/GestaoTest=9" "test_shell.Engines/VarreduraMarcacao=9"
    "test_teams.Engines/EquipeJanelas=8" "test_teams.Engines/Desenvolvimento=8"
    "test_people.Engines/CHAColaborador=8" "test_shell.Engines/UsuarioTest=8"
    "test_comum.Engines/CategoriaTest=8")

if(NOT EXISTS "${lista}" OR "${binario}" IS_NEWER_THAN "${lista}" OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${lista}")
  execute_process(COMMAND "${binario}" --gtest_list_tests
    OUTPUT_VARIABLE saida ERROR_VARIABLE erros RESULT_VARIABLE rc TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(WARNING "${binario} --gtest_list_tests failed (${rc}): ${erros}")
    add_test("${nome}_LISTA" "${binario}" --gtest_list_tests)
    return()
  endif()
  string(REPLACE ";" "\\;" saida "${saida}")
  string(REPLACE "\n" ";" linhas "${saida}")
  set(conteudo "")
  foreach(linha IN LISTS linhas)
    # Suite lines start in the first column and end in "." (a typed or
    # parameterised suite may carry a comment after it).
    if(linha MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      if(NOT suite MATCHES "(^|/)DISABLED_")
        string(APPEND conteudo "add_test([==[${nome}.${suite}]==] [==[${binario}]==] [==[--gtest_filter=${suite}.*]==])\n")
        string(APPEND conteudo "set_tests_properties([==[${nome}.${suite}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen")
        foreach(longa IN LISTS entradas_longas)
          if(longa MATCHES "^(.*)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL "${nome}.${suite}")
            string(APPEND conteudo " COST ${CMAKE_MATCH_2}")
            break()
          endif()
        endforeach()
        if(lock)
          string(APPEND conteudo " RESOURCE_LOCK ${lock}")
        endif()
        string(APPEND conteudo ")\n")
      endif()
    endif()
  endforeach()
  file(WRITE "${lista}" "${conteudo}")
endif()
include("${lista}")
