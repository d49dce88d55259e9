# talvane_lotes(<target> <size>): the target's C++ sources compile in batches
# of <size> files, one compile per batch (a unity build).
#
# CMake's own unity build writes each source's absolute path into its batch
# file, so a clone in another folder would miss the compiler cache for every
# batch. Here each batch file names its sources relative to the top source
# folder, which only the batch's compile line gives (as an include folder,
# which the cache maps to the clone's own): a clone compiles byte-identical
# batch files. A batch file is rewritten only when its list changes.
#
# The sources stay in the target (moc still reads them) but are no longer
# compiled on their own. Left out: sources outside the source tree or inside
# the build tree (moc's and the resource compiler's output), and any marked
# SKIP_UNITY_BUILD_INCLUSION (in the folder that lists it).
function(talvane_lotes alvo tamanho)
  if(NOT tamanho MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "talvane_lotes: batch size of ${alvo} must be a positive number (is '${tamanho}')")
  endif()
  get_target_property(fontes ${alvo} SOURCES)
  get_target_property(pastaAlvo ${alvo} SOURCE_DIR)
  set(nosLotes)
  foreach(f IN LISTS fontes)
    if(NOT f MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY "${pastaAlvo}" NORMALIZE OUTPUT_VARIABLE abs)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${abs}" NORMALIZE naBuild)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${abs}" NORMALIZE naFonte)
    if(naBuild OR NOT naFonte)
      continue()
    endif()
    get_source_file_property(fora "${abs}" SKIP_UNITY_BUILD_INCLUSION)
    if(fora)
      continue()
    endif()
    list(APPEND nosLotes "${abs}")
  endforeach()
  list(LENGTH nosLotes total)
  if(total LESS 2)
    return()
  endif()

  set(pastaLotes "${CMAKE_CURRENT_BINARY_DIR}/lotes/${alvo}")
  set(conteudo "")
  set(noLote 0)
  set(lote 0)
  set(arquivosLote)
  foreach(abs IN LISTS nosLotes)
    cmake_path(RELATIVE_PATH abs BASE_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE rel)
    string(APPEND conteudo "#include \"${rel}\"\n")
    math(EXPR noLote "${noLote} + 1")
    if(noLote EQUAL tamanho)
      file(CONFIGURE OUTPUT "${pastaLotes}/lote_${lote}.cpp" CONTENT "${conteudo}" @ONLY)
      list(APPEND arquivosLote "${pastaLotes}/lote_${lote}.cpp")
      math(EXPR lote "${lote} + 1")
      set(conteudo "")
      set(noLote 0)
    endif()
  endforeach()
  if(noLote GREATER 0)
    file(CONFIGURE OUTPUT "${pastaLotes}/lote_${lote}.cpp" CONTENT "${conteudo}" @ONLY)
    list(APPEND arquivosLote "${pastaLotes}/lote_${lote}.cpp")
  endif()

  set_source_files_properties(${nosLotes} PROPERTIES HEADER_FILE_ONLY ON)
  set_source_files_properties(${arquivosLote} PROPERTIES
    INCLUDE_DIRECTORIES "${CMAKE_SOURCE_DIR}" SKIP_AUTOGEN ON)
  # GCC takes a batched source for a header, and warns of every class with
  # linkage deriving from a file's own (a test fixture in an anonymous
  # namespace): true of a header, not of a source compiled once.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${arquivosLote} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
  target_sources(${alvo} PRIVATE ${arquivosLote})
endfunction()
