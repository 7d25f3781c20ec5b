# Runs bench/run --rapido and checks that it wrote its CSV: a header and the
# four comparisons for each of its two station sizes, each with the times,
# ratios and memory of tolvane, the shell and the floor.
execute_process(COMMAND ${EJECUTAR} --rapido --construccion ${CONSTRUCCION} --salida ${SALIDA}
                RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "bench/run --rapido ended with ${resultado}")
endif()
file(STRINGS ${SALIDA}/tiempos.csv lineas)
list(LENGTH lineas cuantas)
if(NOT cuantas EQUAL 9)
  message(FATAL_ERROR "tiempos.csv has ${cuantas} lines instead of 9:\n${lineas}")
endif()
foreach(prueba IN ITEMS exportar exportar[+]marcar importar nada)
  foreach(n IN ITEMS 20 100)
    set(fila ${lineas})
    list(FILTER fila INCLUDE REGEX "^${prueba},${n},3,[0-9.]+,[0-9.]+,[0-9.]+,[0-9.]+,[0-9.]+,[0-9]+,[0-9]+,[0-9]+,")
    if(NOT fila)
      message(FATAL_ERROR "tiempos.csv has no figures for ${prueba} of ${n} orders:\n${lineas}")
    endif()
  endforeach()
endforeach()
