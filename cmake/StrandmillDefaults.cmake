# SPDX-License-Identifier: MIT
# Compiler settings shared by every target of the project.

# Applies warnings, sanitizers and Qt's strictness flags to one project target.
function(strandmill_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  target_compile_definitions(${target} PRIVATE
    QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
  if(STRANDMILL_SANITIZE OR STRANDMILL_BUILD_FUZZ)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all)
  endif()
  if(STRANDMILL_BUILD_FUZZ)
    # Coverage feedback for the fuzzer in every project target; the harnesses add the runtime.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# Adds one QtTest executable per tst_*.cpp file of the calling directory, linked to LIBS.
function(strandmill_add_tests)
  cmake_parse_arguments(ARG "GUI" "" "LIBS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  get_filename_component(family ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(source IN LISTS test_sources)
    get_filename_component(name ${source} NAME_WE)
    set(target ${family}_${name})
    add_executable(${target} ${source})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} Qt6::Test)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${target} PRIVATE
      STRANDMILL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
      STRANDMILL_CLI_PATH="$<TARGET_FILE_DIR:strandmill-cli>/strandmill-cli")
    strandmill_target_defaults(${target})
    add_test(NAME ${target} COMMAND ${target})
    # Each test keeps its settings in a folder of its own, never the user's.
    set(env "QT_QPA_PLATFORM=offscreen"
            "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${target}-config"
            "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:abort_on_error=0"
            "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
  endforeach()
endfunction()

# Links mimalloc into an executable so that it replaces malloc for the whole process, Qt
# included: a document is a million small strings, and the system allocator spends a third of
# a bulk step merging and splitting their chunks. Sanitizer builds keep their own allocator.
# (Its 2 MiB pages were tried: fewer page faults, but a run of a second now and then waits twice
# as long while the kernel gathers the pages, and the window's editor fills three times slower.)
function(strandmill_fast_allocator target)
  if(STRANDMILL_SANITIZE OR STRANDMILL_BUILD_FUZZ)
    return()
  endif()
  find_package(mimalloc CONFIG QUIET)
  if(TARGET mimalloc)
    target_link_libraries(${target} PRIVATE mimalloc)
  else()
    message(STATUS "mimalloc not found: ${target} uses the system allocator")
  endif()
endfunction()
