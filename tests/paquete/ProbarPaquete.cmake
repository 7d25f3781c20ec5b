# Installs tolvane's development component into a fresh prefix, builds the
# consumer project against it with find_package(tolvane) and runs it.
#
#   cmake -DBINARIO=<tolvane build> -DFUENTE=<consumer source> -DTRABAJO=<scratch folder>
#         -DGENERADOR=<generator> -P ProbarPaquete.cmake

foreach(variable BINARIO FUENTE TRABAJO GENERADOR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${TRABAJO})
file(MAKE_DIRECTORY ${TRABAJO}/salida)

function(paso descripcion)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE resultado OUTPUT_VARIABLE salida
                  ERROR_VARIABLE errores)
  if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "${descripcion} failed (${resultado}):\n${salida}\n${errores}")
  endif()
  set(salida_paso "${salida}" PARENT_SCOPE)
endfunction()

paso("install" ${CMAKE_COMMAND} --install ${BINARIO} --prefix ${TRABAJO}/prefijo
     --component desarrollo)
foreach(instalado
    include/tolvane/reports/clsConsCptesVtas.h
    include/tolvane/reports/clsCtrlDiff_HTM.h
    include/tolvane/components/clsConexion.h)
  if(NOT EXISTS ${TRABAJO}/prefijo/${instalado})
    message(FATAL_ERROR "${instalado} was not installed")
  endif()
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
