# lex_add_subfolders(<first>...)
#
# Every subfolder of the calling folder that has a CMakeLists.txt is one
# module: those named come first, in the order given (their dependencies'
# order), the rest follow alphabetically.
function(lex_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  set(done)
  foreach(child IN LISTS ARGN children)
    if(NOT child IN_LIST done AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
      list(APPEND done ${child})
    endif()
  endforeach()
endfunction()

# Registers the GoogleTest cases of `target` with CTest. Tests find their
# fixtures through LEX_SOURCE_DIR; scripts/test adds the sanitizers' options
# (one variable per property here: discovered tests cannot carry a list).
# The machine's code page follows the locale, so tests run in the C locale
# whatever the developer's is; a test that wants another sets LC_ALL itself.
function(lex_discover_tests target)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LEX_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "LC_ALL=set:C.UTF-8")
endfunction()

# lex_module(NAME <target> [DEPS <libs>...])
#
# One folder, one static library: every .cpp in the calling folder except the
# *_test.cpp files becomes library <target>; the *_test.cpp files become the
# test program <target>_tests, registered with CTest. New files are picked up
# at the next build without editing this list.
function(lex_module)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  else()
    # A folder of headers only.
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
  endif()
  if(LEX_BUILD_TESTS AND tests)
    add_executable(${ARG_NAME}_tests ${tests})
    target_link_libraries(${ARG_NAME}_tests PRIVATE ${ARG_NAME} ${ARG_TEST_DEPS} GTest::gtest_main GTest::gmock)
    lex_discover_tests(${ARG_NAME}_tests)
  endif()
endfunction()

# lex_fuzz_target(NAME <name> SOURCE <file> DEPS <libs>...)
#
# A fuzz target defines LLVMFuzzerTestOneInput. It is always built as a
# replay program that runs every file of fuzz/corpus/<name>/ through the
# target (a CTest regression test); with LEX_FUZZ it is also built as a
# libFuzzer binary <name>_fuzzer.
function(lex_fuzz_target)
  cmake_parse_arguments(ARG "" "NAME;SOURCE" "DEPS" ${ARGN})
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${ARG_NAME})
  if(NOT EXISTS ${ARG_SOURCE})
    message(WARNING "fuzz target ${ARG_NAME}: ${ARG_SOURCE} is missing")
    return()
  endif()
  add_executable(${ARG_NAME}_replay ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(${ARG_NAME}_replay PRIVATE ${ARG_DEPS})
  if(LEX_BUILD_TESTS)
    add_test(NAME fuzz_corpus_${ARG_NAME} COMMAND ${ARG_NAME}_replay ${corpus})
  endif()
  if(LEX_FUZZ)
    add_executable(${ARG_NAME}_fuzzer ${ARG_SOURCE})
    target_compile_options(${ARG_NAME}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${ARG_NAME}_fuzzer PRIVATE ${ARG_DEPS} -fsanitize=fuzzer)
  endif()
endfunction()

# lex_command_line_program(<target>)
#
# A program without windows that users and scripts run often, for one short
# job (an unattended install, one registry change, a kit dump). Binding the
# shared C++ runtime costs such a run more than a millisecond at start, about
# a third of a short command, so the runtime is linked in. Not for programs
# that load Qt (it brings the shared runtime along), nor under the
# sanitizers, whose runtime expects the shared one.
function(lex_command_line_program target)
  if(LEX_STATIC_CXX_RUNTIME AND NOT LEX_SANITIZE AND NOT LEX_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
