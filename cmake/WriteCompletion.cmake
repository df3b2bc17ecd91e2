# SPDX-License-Identifier: MIT
# Writes the bash completion script of strandmill-cli as the built tool prints it:
#   cmake -DTOOL=<strandmill-cli> -DOUTPUT=<file> -P WriteCompletion.cmake
# A sanitizer build's leak report at exit would fail the build, so it is switched off here.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND "${TOOL}" --completion bash
  OUTPUT_FILE "${OUTPUT}.part" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.part")
  message(FATAL_ERROR "${TOOL} --completion bash failed: ${status}")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
