# Which Qt module a header belongs to, for CheckLayering.cmake: the engine uses QtCore and no
# other module of Qt.

# Indexes the headers of every module in Qt's include folder `qt_headers`
# (<qt_headers>/QtGui/QImage ...), for qt_module_of. A name that QtCore holds is QtCore's,
# whichever other module holds it too.
function(index_qt_headers qt_headers)
  if(NOT IS_DIRECTORY "${qt_headers}/QtCore")
    message(FATAL_ERROR "QT_HEADERS='${qt_headers}' is not Qt's include folder (the one holding QtCore/)")
  endif()
  file(GLOB modules LIST_DIRECTORIES true RELATIVE "${qt_headers}" "${qt_headers}/Qt*")
  list(REMOVE_ITEM modules QtCore)
  list(APPEND modules QtCore)
  foreach(module IN LISTS modules)
    if(IS_DIRECTORY "${qt_headers}/${module}")
      file(GLOB headers LIST_DIRECTORIES false RELATIVE "${qt_headers}/${module}" "${qt_headers}/${module}/*")
      foreach(header IN LISTS headers)
        set("qt_module_of_header_${header}" "${module}" PARENT_SCOPE)
      endforeach()
    endif()
  endforeach()
endfunction()

# The Qt module an include (`QImage`, `QtGui/QImage`, `qimage.h`, `QtGui`) names: the module
# that holds it, "a Qt module not installed here" for a Qt class header (`QFoo`) that no module
# holds, or nothing when it names no header of Qt.
function(qt_module_of included out)
  set(module "")
  get_filename_component(name "${included}" NAME)
  if(included MATCHES "^(Qt[A-Za-z0-9]*)/")
    set(module "${CMAKE_MATCH_1}")
  elseif(DEFINED "qt_module_of_header_${name}")
    set(module "${qt_module_of_header_${name}}")
  elseif(included MATCHES "^Q[A-Za-z0-9]+$")
    set(module "a Qt module not installed here")
  endif()
  set(${out} "${module}" PARENT_SCOPE)
endfunction()
