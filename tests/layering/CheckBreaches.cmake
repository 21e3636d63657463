# Plants one breach of each kind that CheckLayering.cmake knows in a copy of src/, one at a
# time, and fails unless the check fails on each, for that breach; the copy as it is must pass.
#   cmake -D SOURCE_DIR=<src folder> -D TESTS_DIR=<tests folder> -D QT_HEADERS=<Qt's include folder>
#         -D WORK_DIR=<scratch folder> -D CHECK=<CheckLayering.cmake> -P CheckBreaches.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK_DIR}")
file(COPY "${SOURCE_DIR}/" DESTINATION "${WORK_DIR}/src"
     FILES_MATCHING PATTERN "*.h" PATTERN "*.hpp" PATTERN "*.hh" PATTERN "*.hxx" PATTERN "*.cpp" PATTERN "*.cc"
                    PATTERN "*.cxx" PATTERN "README.md" PATTERN "CMakeLists.txt" PATTERN "*.cmake")

set(failures "")

# Runs the check on the copy with `content` written into `file` (mode WRITE), added to its end
# (APPEND) or, in a README, put first among the names of its "Uses" sentence (USES), then puts
# the file back as it was; with no file, on the copy as it is.
# `expected` is a pattern the check's report must match, empty when the check must pass.
function(check_copy what file mode content expected)
  set(path "${WORK_DIR}/src/${file}")
  if(file)
    set(had_file FALSE)
    if(EXISTS "${path}")
      set(had_file TRUE)
      file(READ "${path}" original)
    endif()
    if(mode STREQUAL "USES")
      string(FIND "${original}" "Uses " at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${file} has no \"Uses\" sentence to plant ${content} in")
      endif()
      math(EXPR rest "${at} + 5")
      string(SUBSTRING "${original}" 0 ${at} before)
      string(SUBSTRING "${original}" ${rest} -1 after)
      file(WRITE "${path}" "${before}Uses ${content}, ${after}")
    else()
      file(${mode} "${path}" "${content}\n")
    endif()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${WORK_DIR}/src" -D "TESTS_DIR=${TESTS_DIR}"
                          -D "QT_HEADERS=${QT_HEADERS}" -P "${CHECK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(file AND had_file)
    file(WRITE "${path}" "${original}")
  elseif(file)
    file(REMOVE "${path}")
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

check_copy("the copy as it is" "" "" "" "")

# Where files lie and which layer includes which.
check_copy("a source file lies directly in src/engine/"
           "engine/PlantedBreach.cpp" WRITE "#include \"HtmlPane.h\""
           "engine/PlantedBreach.cpp lies directly in src/engine/, outside its folders")
check_copy("a program includes another program's files"
           "editor/PlantedBreach.cpp" WRITE "#include \"ManagerCommands.h\""
           "PlantedBreach.cpp \\(editor\\) includes ManagerCommands.h of manager, a folder beside its own")
check_copy("a lower layer includes a higher one"
           "platform/db/PlantedBreach.cpp" WRITE "#include \"search/DictionarySearch.h\""
           "PlantedBreach.cpp \\(platform/db\\) includes search/DictionarySearch.h of engine/search, a higher layer")
check_copy("a header of src/ is included with angle brackets"
           "editor/PlantedBreach.cpp" WRITE "#include <outside/UrlOpener.h>"
           "PlantedBreach.cpp \\(editor\\) includes outside/UrlOpener.h of platform/outside with angle brackets")

# The engine's folders and what their READMEs let them use.
check_copy("an engine folder includes an engine folder its README does not name"
           "engine/search/PlantedBreach.cpp" WRITE "#include \"entry/EntryView.h\""
           "PlantedBreach.cpp \\(engine/search\\) includes entry/EntryView.h of engine/entry, which engine/search/README.md does not name")
check_copy("an engine folder includes a platform folder its README does not name"
           "engine/lists/PlantedBreach.cpp" WRITE "#include \"outside/UrlOpener.h\""
           "PlantedBreach.cpp \\(engine/lists\\) includes outside/UrlOpener.h of platform/outside, which engine/lists/README.md does not name")
check_copy("an engine folder's README names no folder of src/"
           "engine/pages/README.md" USES "`nowhere/`"
           "engine/pages/README.md names nowhere, which is no folder of src/engine or src/platform")
check_copy("an engine folder's README names a folder the engine does not use"
           "engine/lists/README.md" USES "`src/platform/shell`"
           "engine/lists/README.md names platform/shell, which engine/README.md does not let the engine use")
check_copy("the engine folders' READMEs go round in a circle"
           "engine/pages/README.md" USES "`search/`"
           "engine/pages/README.md, engine/search/README.md go round in a circle \\(engine/pages uses engine/search uses engine/pages\\)")

# A header is read whatever its extension.
check_copy("a header ending in .hpp breaks a rule"
           "engine/text/PlantedBreach.hpp" WRITE "#include \"HtmlPane.h\""
           "PlantedBreach.hpp \\(engine/text\\) includes HtmlPane.h of platform/web")

# The engine uses QtCore, the standard libraries and the system's C library, nothing else.
check_copy("the engine includes the web layer of src/"
           "engine/pages/PlantedBreach.cpp" WRITE "#include \"HtmlPane.h\""
           "PlantedBreach.cpp \\(engine/pages\\) includes HtmlPane.h of platform/web: the engine stays free of the web layer")
foreach(header_and_module IN ITEMS "QWidget QtWidgets" "QWebEngineView QtWebEngineWidgets" "QImage QtGui"
                                   "QGuiApplication QtGui" "QNetworkAccessManager QtNetwork" "QtGui/QPixmap QtGui")
  string(REPLACE " " ";" header_and_module "${header_and_module}")
  list(GET header_and_module 0 header)
  list(GET header_and_module 1 module)
  check_copy("the engine includes ${header} of ${module}"
             "engine/text/PlantedBreach.h" WRITE "#include <${header}>"
             "PlantedBreach.h \\(engine/text\\) includes ${header} of ${module}: the engine uses no module of Qt but QtCore")
endforeach()
check_copy("the engine includes a header of a library outside Qt"
           "engine/dictfile/PlantedBreach.cpp" WRITE "#include <xcb/xcb.h>"
           "PlantedBreach.cpp \\(engine/dictfile\\) includes xcb/xcb.h of no library the engine may use")
foreach(module IN ITEMS Widgets Gui Network)
  check_copy("the engine links Qt6::${module}"
             "engine/CMakeLists.txt" APPEND "target_link_libraries(engine PUBLIC Qt6::${module})"
             "engine/CMakeLists.txt links Qt6::${module}: the engine uses no module of Qt but QtCore")
endforeach()
check_copy("the engine links a library from outside src/"
           "engine/CMakeLists.txt" APPEND "target_link_libraries(engine PUBLIC xcb)"
           "engine/CMakeLists.txt links xcb, neither QtCore nor a library of src/")
check_copy("the engine links a library of src/ that engine/README.md does not name"
           "engine/CMakeLists.txt" APPEND "target_link_libraries(engine PUBLIC platform_shell)"
           "engine/CMakeLists.txt links platform_shell of platform/shell, which engine/README.md does not name")

# Links keep the layers as includes do.
check_copy("a platform library links the engine"
           "platform/db/CMakeLists.txt" APPEND "target_link_libraries(platform_db PUBLIC engine)"
           "platform/db/CMakeLists.txt links engine of engine, a higher layer")
check_copy("the controls link a program"
           "controls/CMakeLists.txt" APPEND "target_link_libraries(controls PUBLIC dictionary)"
           "controls/CMakeLists.txt links dictionary of dictionary, a higher layer")
check_copy("the controls link the engine"
           "controls/CMakeLists.txt" APPEND "target_link_libraries(controls PUBLIC engine)"
           "controls/CMakeLists.txt links engine of engine, a folder beside its own")
check_copy("a program links another program"
           "editor/CMakeLists.txt" APPEND "target_link_libraries(editor PRIVATE manager)"
           "editor/CMakeLists.txt links manager of manager, a folder beside its own")

# The tests' code stays out of src/.
check_copy("a program includes a header of tests/"
           "dictionary/PlantedBreach.cpp" WRITE "#include \"FakeUrlOpener.h\""
           "PlantedBreach.cpp \\(dictionary\\) includes FakeUrlOpener.h of tests/support: the code of tests/ stays out of src/")
check_copy("a platform folder includes a header of Qt's test module"
           "platform/shell/PlantedBreach.cpp" WRITE "#include <QSignalSpy>"
           "PlantedBreach.cpp \\(platform/shell\\) includes QSignalSpy of QtTest: the code of tests/ stays out of src/")
check_copy("a program links a library of tests/"
           "dictionary/CMakeLists.txt" APPEND "target_link_libraries(dictionary PRIVATE testsupport_gui)"
           "dictionary/CMakeLists.txt links testsupport_gui of tests/support: the code of tests/ stays out of src/")
check_copy("a platform library links Qt's test module"
           "platform/files/CMakeLists.txt" APPEND "target_link_libraries(platform_files PUBLIC Qt6::Test)"
           "platform/files/CMakeLists.txt links Qt6::Test: the code of tests/ stays out of src/")

file(REMOVE_RECURSE "${WORK_DIR}")
if(failures)
  message(FATAL_ERROR "Breaches of the layers the check let pass:${failures}")
endif()
message(STATUS "Every planted breach fails the layering check")
