# Adds every sub-folder of `dir` (recursively, parents first) that has a CMakeLists.txt,
# so a new source folder joins the build without touching a shared file.
function(yomira_add_subdirectories dir)
  file(GLOB_RECURSE lists RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
       CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(list IN LISTS lists)
    get_filename_component(sub "${list}" DIRECTORY)
    # Only folders whose parent is not itself a CMake folder (that parent adds them).
    get_filename_component(parent "${sub}" DIRECTORY)
    if(parent STREQUAL dir OR NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${parent}/CMakeLists.txt")
      add_subdirectory("${sub}")
    endif()
  endforeach()
endfunction()

# Every source file (*.cpp, *.h, *.qrc) of the current folder, or with RECURSE (any true
# value) of its sub-folders too; a file added later joins at the next build.
#   yomira_folder_sources(<variable> [RECURSE])
function(yomira_folder_sources variable)
  set(glob GLOB)
  if(ARGN)
    set(glob GLOB_RECURSE)
  endif()
  file(${glob} sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# A static library made of every source file of the current folder, or with RECURSE of its
# sub-folders too (their headers are then included by their folder: "search/Foo.h").
#   yomira_library(<target> [RECURSE] [LIBS <libraries>...])
function(yomira_library target)
  cmake_parse_arguments(ARG "RECURSE" "" "LIBS" ${ARGN})
  yomira_folder_sources(sources ${ARG_RECURSE})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()
