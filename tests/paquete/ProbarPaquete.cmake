# Installs tolvane's development component into a fresh prefix, builds the
# consumer project against it with find_package(tolvane) and runs it.
#
#   cmake -DBINARIO=<tolvane build> -DFUENTE=<consumer source> -DTRABAJO=<scratch folder>
#         -DGENERADOR=<generator> -P ProbarPaquete.cmake

include(${CMAKE_CURRENT_LIST_DIR}/Pasos.cmake)
requerir(BINARIO FUENTE TRABAJO GENERADOR)

file(REMOVE_RECURSE ${TRABAJO})
file(MAKE_DIRECTORY ${TRABAJO}/salida)

paso("install" ${CMAKE_COMMAND} --install ${BINARIO} --prefix ${TRABAJO}/prefijo
     --component desarrollo)
foreach(instalado
    include/tolvane/suite/clsConsCptesVtas.h
    include/tolvane/suite/clsCtrlDiff_HTM.h
    include/tolvane/suite/clsConexion.h
    include/tolvane/components/conexion/Conexion.h
    include/tolvane/components/motores/MotoresReales.h)
  if(NOT EXISTS ${TRABAJO}/prefijo/${instalado})
    message(FATAL_ERROR "${instalado} was not installed")
  endif()
endforeach()

# The backends' internals stay out, and with them the database APIs'
# headers: no installed header names <sql.h>, <sqlext.h> or sqlite3.h, nor a
# header that was not installed.
set(incluidos ${TRABAJO}/prefijo/include/tolvane)
foreach(interno components/sqlite components/odbc)
  if(EXISTS ${incluidos}/${interno})
    message(FATAL_ERROR "the backend's headers ${interno} were installed")
  endif()
endforeach()
file(GLOB_RECURSE cabeceras ${incluidos}/*.h)
foreach(cabecera IN LISTS cabeceras)
  file(STRINGS ${cabecera} inclusiones REGEX "^#include")
  foreach(inclusion IN LISTS inclusiones)
    if(inclusion MATCHES "[<\"/](sql|sqlext|sqltypes|sqlite3)\\.h[>\"]")
      message(FATAL_ERROR "${cabecera} includes a database API: ${inclusion}")
    endif()
    if(inclusion MATCHES "^#include \"([^\"]+)\"")
      if(NOT EXISTS ${incluidos}/${CMAKE_MATCH_1})
        message(FATAL_ERROR "${cabecera} includes ${CMAKE_MATCH_1}, which is not installed")
      endif()
    endif()
  endforeach()
endforeach()

paso("configure the consumer" ${CMAKE_COMMAND} -S ${FUENTE} -B ${TRABAJO}/consumidor
     -G ${GENERADOR} -DCMAKE_PREFIX_PATH=${TRABAJO}/prefijo -DCMAKE_BUILD_TYPE=Release)
paso("build the consumer" ${CMAKE_COMMAND} --build ${TRABAJO}/consumidor)
paso("run the consumer" ${TRABAJO}/consumidor/consumidor ${TRABAJO}/salida)

string(FIND "${salida_paso}" "<TITLE> Consumidor</TITLE>" posicion)
if(posicion EQUAL -1)
  message(FATAL_ERROR "unexpected head from the consumer:\n${salida_paso}")
endif()
file(READ ${TRABAJO}/salida/diferencias.htm pagina)
string(FIND "${pagina}" "Desde otro programa" posicion)
if(posicion EQUAL -1)
  message(FATAL_ERROR "the consumer's page lacks its banner:\n${pagina}")
endif()
if(NOT EXISTS ${TRABAJO}/salida/Style_CtrlDIFF.css)
  message(FATAL_ERROR "the consumer wrote no style sheet")
endif()
message(STATUS "find_package(tolvane) works from ${TRABAJO}/prefijo")
