# Runs ctest on entries of its own for the classes of SkippingClasses.cpp, each with the skip
# rule that every test of the suite carries, and fails unless ctest shows each run as what it
# was: skipped where something skipped and nothing failed, failed where anything failed, also
# when another class of the same run skipped, as a whole or in part, before it.
#   cmake -D EXECUTABLE=<skipping_classes> -D SKIP_PATTERN=<the rule> -D CTEST=<ctest>
#         -D WORK_DIR=<scratch folder> -P CheckSkips.cmake
cmake_minimum_required(VERSION 3.25)

# <entry>=<class run, or "" for all of them>=<what ctest must show>
set(runs
  "Passes=Passes=Passed"
  "PassesAndSkips=PassesAndSkips=Skipped"
  "SkipsFromTheStart=SkipsFromTheStart=Skipped"
  "SkipsAndFails=SkipsAndFails=Failed"
  "AllClasses==Failed")

file(REMOVE_RECURSE "${WORK_DIR}")
set(entries "")
foreach(run IN LISTS runs)
  string(REPLACE "=" ";" run "${run}")
  list(GET run 0 entry)
  list(GET run 1 class)
  string(APPEND entries "add_test(${entry} [==[${EXECUTABLE}]==] ${class})\n"
         "set_tests_properties(${entry} PROPERTIES SKIP_REGULAR_EXPRESSION [==[${SKIP_PATTERN}]==])\n")
endforeach()
file(WRITE "${WORK_DIR}/CTestTestfile.cmake" "${entries}")

execute_process(COMMAND "${CTEST}" --test-dir "${WORK_DIR}" -j1
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(wrong "")
foreach(run IN LISTS runs)
  string(REPLACE "=" ";" run "${run}")
  list(GET run 0 entry)
  list(GET run 2 expected)
  if(NOT output MATCHES "Test +#[0-9]+: ${entry} \\.+ *(\\*\\*\\*)?([A-Za-z]+)")
    string(APPEND wrong "\n  ${entry}: not in ctest's report")
  elseif(NOT CMAKE_MATCH_2 STREQUAL expected)
    string(APPEND wrong "\n  ${entry}: ${CMAKE_MATCH_2}, not ${expected}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
if(wrong)
  message(FATAL_ERROR "ctest shows runs as what they were not:${wrong}\nctest said:\n${output}")
endif()
message(STATUS "Every run shows as what it was: skipped only where something skipped and nothing failed")
