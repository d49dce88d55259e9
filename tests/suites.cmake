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

# No COST here: a COST property outweighs the figures ctest measures, for
# good. The order of a run comes from those figures (scripts/run-tests starts
# a new build folder from tests/custos-entradas.txt).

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
        # A suite named ...NaMesa runs on the desk with a window manager
        # (tests/support/mesax11.h); the others offscreen.
        set(ambiente QT_QPA_PLATFORM=offscreen)
        if(suite MATCHES "NaMesa$")
          set(ambiente TALVANE_MESA_X11=1)
        endif()
        string(APPEND conteudo "set_tests_properties([==[${nome}.${suite}]==] PROPERTIES ENVIRONMENT ${ambiente}")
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
