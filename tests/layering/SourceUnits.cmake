# The units of src/ and what their READMEs let them use, for CheckLayering.cmake.

# The unit a file of src/ belongs to: "platform/<folder>", "engine/<folder>", or the top
# folder; "platform" or "engine" for a file lying directly in src/platform/ or src/engine/,
# which belongs to none of their folders.
function(unit_of path out)
  string(REPLACE "/" ";" parts "${path}")
  list(GET parts 0 top)
  list(LENGTH parts depth)
  if((top STREQUAL "platform" OR top STREQUAL "engine") AND depth GREATER 2)
    list(GET parts 1 sub)
    set(${out} "${top}/${sub}" PARENT_SCOPE)
  else()
    set(${out} "${top}" PARENT_SCOPE)
  endif()
endfunction()

# 0 for src/platform, 1 for src/engine and src/controls, 2 for the programs.
function(layer_of unit out)
  if(unit MATCHES "^platform(/|$)")
    set(${out} 0 PARENT_SCOPE)
  elseif(unit MATCHES "^engine(/|$)" OR unit STREQUAL "controls")
    set(${out} 1 PARENT_SCOPE)
  else()
    set(${out} 2 PARENT_SCOPE)
  endif()
endfunction()

# The units the README of `folder` (relative to src/) names in its sentence "Uses `a/`, `b/`
# and `src/platform/db`.": `text/` is a folder of src/engine, `outside/` one of src/platform,
# `src/...` a path. A name that is no folder of src/ comes back as "unknown folder <name>".
# A README without that sentence names none.
function(units_named_by_readme folder out)
  set(named "")
  set(readme "${SOURCE_DIR}/${folder}/README.md")
  if(EXISTS "${readme}")
    file(READ "${readme}" text)
    string(REGEX MATCH "Uses[ \t\n]+([^.]*)\\." sentence "${text}")
    string(REGEX MATCHALL "`[^`]+`" names "${CMAKE_MATCH_1}")
    foreach(quoted IN LISTS names)
      string(REGEX REPLACE "^`(src/)?([^`]*[^/`])/?`$" "\\2" name "${quoted}")
      if(name MATCHES "/" AND IS_DIRECTORY "${SOURCE_DIR}/${name}")
        list(APPEND named "${name}")
      elseif(NOT name MATCHES "/" AND IS_DIRECTORY "${SOURCE_DIR}/engine/${name}")
        list(APPEND named "engine/${name}")
      elseif(NOT name MATCHES "/" AND IS_DIRECTORY "${SOURCE_DIR}/platform/${name}")
        list(APPEND named "platform/${name}")
      else()
        list(APPEND named "unknown folder ${name}")
      endif()
    endforeach()
  endif()
  set(${out} "${named}" PARENT_SCOPE)
endfunction()
