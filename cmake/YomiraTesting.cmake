# One QtTest executable per source folder, made of every *.cpp in the current test folder
# (with RECURSE, in its sub-folders too, which mirror a source folder's sub-folders).
# Each test class registers itself with YOMIRA_TEST(Class); the shared main runs them all.
#   yomira_test_folder(<label> LIBS <libraries>... [GUI] [RECURSE])
# GUI tests get a QApplication and the offscreen platform; every test gets a temporary
# XDG_CONFIG_HOME from the test main itself.
function(yomira_test_folder label)
  cmake_parse_arguments(ARG "GUI;RECURSE" "" "LIBS" ${ARGN})
  set(glob GLOB)
  if(ARG_RECURSE)
    set(glob GLOB_RECURSE)
  endif()
  file(${glob} sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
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
  add_test(NAME ${label} COMMAND ${target})
  set_tests_properties(${label} PROPERTIES LABELS "${label}" TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu")
  if(TARGET install_tree)
    add_dependencies(${target} install_tree)
  endif()
endfunction()

# A Google Benchmark executable of every *.cpp in the current bench folder. Benchmarks print
# figures; they are not tests and never run under ctest.
#   yomira_benchmark(<name> LIBS <libraries>...)
function(yomira_benchmark name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_executable(bench_${name} ${sources})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  # Benchmarks share the tests' plain-string panes and the opening of the converted data.
  target_include_directories(bench_${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support"
                             "${CMAKE_SOURCE_DIR}/bench/support")
  target_compile_definitions(bench_${name} PRIVATE
    YOMIRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" YOMIRA_INSTALL_DIR="${YOMIRA_INSTALL_DIR}")
endfunction()
