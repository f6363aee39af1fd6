# Runs one example and checks it: exit code 0; every pattern of EXPECT found in its
# output; and, with SAME_AS, exactly the output of that other program.
#   cmake -DPROGRAM=... [-DARGS=a@@b] [-DEXPECT=re1@@re2] [-DSAME_AS=...] -P run_example.cmake
string(REPLACE "@@" ";" args "${ARGS}")
string(REPLACE "@@" ";" patterns "${EXPECT}")
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${PROGRAM} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${code}")
endif()
foreach(pattern IN LISTS patterns)
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "the output does not show: ${pattern}")
  endif()
endforeach()
if(SAME_AS)
  execute_process(COMMAND ${SAME_AS} RESULT_VARIABLE other_code OUTPUT_VARIABLE other_out)
  if(NOT other_code EQUAL 0 OR NOT out STREQUAL other_out)
    message(FATAL_ERROR "the output differs from that of ${SAME_AS}:\n${other_out}")
  endif()
endif()
