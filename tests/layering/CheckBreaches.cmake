# Plants one breach of each kind in a copy of src/ and fails unless CheckIncludes.cmake
# fails on each, for that breach; the copy without a breach must pass.
#   cmake -D SOURCE_DIR=<src folder> -D WORK_DIR=<scratch folder> -D CHECK=<CheckIncludes.cmake> -P CheckBreaches.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(COPY "${SOURCE_DIR}/" DESTINATION "${WORK_DIR}/src"
     FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp" PATTERN "README.md")

set(failures "")

# Runs the check on the copy with `content` written to `file` (none: the copy as it is);
# `expected` is a pattern its report must match, empty when it must pass.
function(check_copy what file content expected)
  if(file)
    file(WRITE "${WORK_DIR}/src/${file}" "${content}\n")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${WORK_DIR}/src" -P "${CHECK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(file)
    file(REMOVE "${WORK_DIR}/src/${file}")
  endif()
  if(expected STREQUAL "" AND NOT result EQUAL 0)
    string(APPEND failures "\n  ${what}: the check failed:\n${output}")
  elseif(NOT expected STREQUAL "" AND result EQUAL 0)
    string(APPEND failures "\n  ${what}: the check passed")
  elseif(NOT expected STREQUAL "" AND NOT output MATCHES "${expected}")
    string(APPEND failures "\n  ${what}: the check failed for another reason:\n${output}")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

check_copy("the copy as it is" "" "" "")
check_copy("search includes entry, which comes after it"
           "engine/search/PlantedBreach.cpp" "#include \"entry/EntryView.h\""
           "PlantedBreach.cpp \\(engine/search\\) includes entry/EntryView.h of engine/entry, which engine/search/README.md does not name")
check_copy("lists includes outside, which its README does not name"
           "engine/lists/PlantedBreach.cpp" "#include \"outside/UrlOpener.h\""
           "PlantedBreach.cpp \\(engine/lists\\) includes outside/UrlOpener.h of platform/outside, which engine/lists/README.md does not name")
check_copy("a program includes a header of src/ with angle brackets"
           "editor/PlantedBreach.cpp" "#include <outside/UrlOpener.h>"
           "PlantedBreach.cpp \\(editor\\) includes outside/UrlOpener.h of platform/outside with angle brackets")
check_copy("the engine includes the web layer"
           "engine/pages/PlantedBreach.cpp" "#include \"HtmlPane.h\""
           "PlantedBreach.cpp \\(engine/pages\\) includes HtmlPane.h of platform/web: the engine stays free of the web layer")
check_copy("the engine includes Qt WebEngine"
           "engine/text/PlantedBreach.h" "#include <QWebEngineView>"
           "PlantedBreach.h \\(engine/text\\) includes QWebEngineView: the engine stays free of the web layer")

file(REMOVE_RECURSE "${WORK_DIR}")
if(failures)
  message(FATAL_ERROR "Breaches of the layers the check let pass:${failures}")
endif()
message(STATUS "Every planted breach fails the layering check")
