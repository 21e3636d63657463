# One QtTest executable per source folder, made of every *.cpp in the current test folder
# (with RECURSE, in its sub-folders too, which mirror a source folder's sub-folders).
# Each test class registers itself with YOMIRA_TEST(Class); the shared main runs them all,
# or the one class named by its first argument.
#   yomira_test_folder(<label> LIBS <libraries>... [GUI] [RECURSE] [OWN_ENTRIES])
# Each class is a test of its own, "<label>.<Class>", labelled <label>, so that `ctest -j`
# runs a folder's classes side by side: the build lists the executable's classes after each
# link, and ctest reads that list. A class added in a new file needs no other step.
# With OWN_ENTRIES the folder adds its ctest entries itself (YOMIRA_TEST_ENVIRONMENT and
# YOMIRA_TEST_SKIP_PATTERN hold what every test gets), for a test run more than once under
# different settings.
# GUI tests get a QApplication and the offscreen platform; every test gets a temporary
# XDG_CONFIG_HOME from the test main itself.
function(yomira_test_folder label)
  cmake_parse_arguments(ARG "GUI;RECURSE;OWN_ENTRIES" "" "LIBS" ${ARGN})
  yomira_folder_sources(sources ${ARG_RECURSE})
  set(target "test_${label}")
  string(REPLACE "/" "_" target "${target}")
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE testsupport_gui)
  else()
    target_link_libraries(${target} PRIVATE testsupport_core)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} Qt6::Test)
  # Tables of test cases read best with plain string literals.
  target_compile_options(${target} PRIVATE -UQT_NO_CAST_FROM_ASCII)
  target_compile_definitions(${target} PRIVATE
    YOMIRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" YOMIRA_INSTALL_DIR="${YOMIRA_INSTALL_DIR}")
  if(NOT ARG_OWN_ENTRIES)
    yomira_test_per_class(${target} ${label})
  endif()
  if(TARGET install_tree)
    add_dependencies(${target} install_tree)
  endif()
endfunction()

set(YOMIRA_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu")

# What makes ctest show a test as skipped rather than passed (SKIP_REGULAR_EXPRESSION, which
# wins over the exit code): QtTest's "SKIP   : " line of a QSKIP, and after it the test main's
# last line (TestRegistry::runAll) saying that no class failed. A run in which anything failed,
# or that ended before its last line, fails as it would without a skip.
set(YOMIRA_TEST_SKIP_PATTERN "SKIP   : .*Test classes: [0-9]+ run, 0 failed")

# The ctest entries of a test executable's classes (see yomira_test_folder).
function(yomira_test_per_class target label)
  set(classes "${CMAKE_CURRENT_BINARY_DIR}/${target}.classes")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -D "EXECUTABLE=$<TARGET_FILE:${target}>" -D "OUTPUT=${classes}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/YomiraListTestClasses.cmake"
    COMMENT "Listing the test classes of ${target}"
    VERBATIM)
  set(environment "${YOMIRA_TEST_ENVIRONMENT}")
  set(entries "${CMAKE_CURRENT_BINARY_DIR}/${target}_entries.cmake")
  file(GENERATE OUTPUT "${entries}" CONTENT
"# Made by yomira_test_per_class: one test per class of ${target}.
if(EXISTS [==[${classes}]==])
  file(STRINGS [==[${classes}]==] classes)
  foreach(class IN LISTS classes)
    add_test(\"${label}.\${class}\" [==[$<TARGET_FILE:${target}>]==] \"\${class}\")
    set_tests_properties(\"${label}.\${class}\" PROPERTIES LABELS [==[${label}]==] TIMEOUT 600
      ENVIRONMENT [==[${environment}]==] SKIP_REGULAR_EXPRESSION [==[${YOMIRA_TEST_SKIP_PATTERN}]==])
  endforeach()
else()
  add_test([==[${label}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${entries}")
endfunction()

# A Google Benchmark executable of every *.cpp in the current bench folder. Benchmarks print
# figures; they are not tests and never run under ctest.
#   yomira_benchmark(<name> LIBS <libraries>...)
function(yomira_benchmark name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  yomira_folder_sources(sources)
  add_executable(bench_${name} ${sources})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  # Benchmarks share the tests' plain-string panes and the opening of the converted data.
  target_include_directories(bench_${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support"
                             "${CMAKE_SOURCE_DIR}/bench/support")
  target_compile_definitions(bench_${name} PRIVATE
    YOMIRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" YOMIRA_INSTALL_DIR="${YOMIRA_INSTALL_DIR}")
endfunction()

# The test <label> (also its label): <target> run on an Xvfb server of its own (xvfb-run) with a
# screen of the given size, within TIMEOUT seconds, with the given environment.
#   yomira_xvfb_test(<label> <target> SCREEN <width>x<height> TIMEOUT <seconds>
#                    [ENVIRONMENT <name>=<value>...])
function(yomira_xvfb_test label target)
  cmake_parse_arguments(ARG "" "SCREEN;TIMEOUT" "ENVIRONMENT" ${ARGN})
  find_program(XVFB_RUN xvfb-run REQUIRED)
  add_test(NAME ${label}
    COMMAND "${XVFB_RUN}" -a -s "-screen 0 ${ARG_SCREEN}x24 -noreset" $<TARGET_FILE:${target}>)
  set_tests_properties(${label} PROPERTIES LABELS "${label}" TIMEOUT ${ARG_TIMEOUT}
    SKIP_REGULAR_EXPRESSION "${YOMIRA_TEST_SKIP_PATTERN}")
  if(ARG_ENVIRONMENT)
    set_tests_properties(${label} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
endfunction()

# A test executable of every *.cpp in the current folder that starts the suite's built
# programs on a real X11 display: an Xvfb server of its own at 1280 × 1024 (xvfb-run), with the
# X11 client of tests/support (X11Desktop.h: another program's window, a tray, openbox, keys).
#   yomira_x11_test(<label> PROGRAMS <program targets>...)
function(yomira_x11_test label)
  cmake_parse_arguments(ARG "" "" "PROGRAMS" ${ARGN})
  yomira_folder_sources(sources)
  set(target "test_${label}")
  add_executable(${target} ${sources})
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(X11_TEST_XCB REQUIRED IMPORTED_TARGET xcb xcb-xtest)
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
  target_link_libraries(${target} PRIVATE testsupport_core platform_db Qt6::Test PkgConfig::X11_TEST_XCB)
  target_compile_options(${target} PRIVATE -UQT_NO_CAST_FROM_ASCII)
  target_compile_definitions(${target} PRIVATE
    YOMIRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" YOMIRA_INSTALL_DIR="${YOMIRA_INSTALL_DIR}")
  add_dependencies(${target} ${ARG_PROGRAMS})
  yomira_xvfb_test(${label} ${target} SCREEN 1280x1024 TIMEOUT 300
    ENVIRONMENT QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu)
endfunction()
