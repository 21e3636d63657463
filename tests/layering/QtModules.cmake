# The Qt modules the engine stays free of, for CheckLayering.cmake: those of widgets (QtWidgets,
# every Qt...Widgets, QtPrintSupport, whose dialogs are widgets) and the web engine with its
# channel.
set(WIDGET_AND_WEB_MODULES "^Qt([A-Za-z0-9]*Widgets|PrintSupport|WebEngine[A-Za-z0-9]*|WebChannel)$")

# Indexes the headers of those modules in Qt's include folder `qt_headers`
# (<qt_headers>/QtWidgets/QWidget ...), for qt_module_of.
function(index_widget_and_web_headers qt_headers)
  if(NOT IS_DIRECTORY "${qt_headers}/QtCore")
    message(FATAL_ERROR "QT_HEADERS='${qt_headers}' is not Qt's include folder (the one holding QtCore/)")
  endif()
  file(GLOB modules LIST_DIRECTORIES true RELATIVE "${qt_headers}" "${qt_headers}/Qt*")
  foreach(module IN LISTS modules)
    if(module MATCHES "${WIDGET_AND_WEB_MODULES}" AND IS_DIRECTORY "${qt_headers}/${module}")
      file(GLOB headers LIST_DIRECTORIES false RELATIVE "${qt_headers}/${module}" "${qt_headers}/${module}/*")
      foreach(header IN LISTS headers)
        set("widget_or_web_module_of_${header}" "${module}" PARENT_SCOPE)
      endforeach()
    endif()
  endforeach()
  set(QT_HEADERS_INDEXED "${qt_headers}" PARENT_SCOPE)
endfunction()

# The widget or web-engine module an include (`QWidget`, `QtWidgets/QWidget`, `QtWidgets`)
# names, or nothing when it names another header. A header name that a module of neither
# kind holds as well (QtGui's qaction.h beside QtWidgets' old one) is not counted.
function(widget_or_web_module_of included out)
  set(module "")
  get_filename_component(name "${included}" NAME)
  if(included MATCHES "^(Qt[A-Za-z0-9]*)/")
    set(prefix "${CMAKE_MATCH_1}")
    if(prefix MATCHES "${WIDGET_AND_WEB_MODULES}")
      set(module "${prefix}")
    endif()
  elseif(DEFINED "widget_or_web_module_of_${name}")
    set(module "${widget_or_web_module_of_${name}}")
    file(GLOB holders LIST_DIRECTORIES false RELATIVE "${QT_HEADERS_INDEXED}" "${QT_HEADERS_INDEXED}/Qt*/${name}")
    foreach(holder IN LISTS holders)
      string(REGEX REPLACE "/.*$" "" holder_module "${holder}")
      if(NOT holder_module MATCHES "${WIDGET_AND_WEB_MODULES}")
        set(module "")
      endif()
    endforeach()
  endif()
  set(${out} "${module}" PARENT_SCOPE)
endfunction()
