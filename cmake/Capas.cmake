# The layers of src/, from the ground floor up. A folder may include its own
# headers, those of its floor and those of any floor below; an include of a
# floor above fails. Run at configure time (include) and as the test
# "capas" (cmake -DFUENTES=<src> -P Capas.cmake).
#
#   base        plain types: the run-time error and its handling styles,
#               dates, money, values, text
#   os          the platform: clock, environment, dialogs, files, processes
#   components  the connection seam and its backends, the suite's helpers
#   sesion      what one run holds: connections, platform, settings, secrets
#   data        SQL text builders
#   errors      error reporting to a dialog, a log or a table
#   config      the configuration table and the settings load
#   sync startup reports
#   app input suite
#               the programs, the widgets, the suite's process-wide surface
set(TOLVANE_CAPAS base os components sesion data errors config "sync|startup|reports"
    "app|input|suite")

function(tolvane_piso carpeta salida)
  set(piso 0)
  foreach(capa IN LISTS TOLVANE_CAPAS)
    if(carpeta MATCHES "^(${capa})$")
      set(${salida} ${piso} PARENT_SCOPE)
      return()
    endif()
    math(EXPR piso "${piso} + 1")
  endforeach()
  set(${salida} -1 PARENT_SCOPE)
endfunction()

function(tolvane_revisar_capas fuentes)
  file(GLOB_RECURSE archivos RELATIVE ${fuentes} ${fuentes}/*.h ${fuentes}/*.cpp)
  set(faltas)
  foreach(archivo IN LISTS archivos)
    string(REGEX MATCH "^[^/]+" carpeta "${archivo}")
    tolvane_piso("${carpeta}" piso)
    if(piso EQUAL -1)
      continue()
    endif()
    file(STRINGS ${fuentes}/${archivo} lineas REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^/\"]+/")
    foreach(linea IN LISTS lineas)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^/\"]+)/.*" "\\1" destino "${linea}")
      tolvane_piso("${destino}" pisoDestino)
      if(pisoDestino GREATER piso)
        string(STRIP "${linea}" linea)
        list(APPEND faltas "src/${archivo}: ${linea} (${destino} is above ${carpeta})")
      endif()
    endforeach()
  endforeach()
  if(faltas)
    list(JOIN faltas "\n  " texto)
    message(FATAL_ERROR "Includes that point up a layer:\n  ${texto}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  tolvane_revisar_capas(${FUENTES})
endif()
