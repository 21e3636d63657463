# Writes the test classes of a test executable, one a line, to OUTPUT; run after each link.
#   cmake -D EXECUTABLE=<test executable> -D OUTPUT=<file> -P YomiraListTestClasses.cmake
execute_process(COMMAND "${EXECUTABLE}" --list-classes
  OUTPUT_VARIABLE classes ERROR_VARIABLE error RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --list-classes failed (${result}): ${error}")
endif()
file(WRITE "${OUTPUT}" "${classes}")
