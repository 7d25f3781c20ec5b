# What the package tests share.

# Stops unless every variable named was given (-D).
function(requerir)
  foreach(variable IN LISTS ARGN)
    if(NOT DEFINED ${variable})
      message(FATAL_ERROR "${variable} is not set")
    endif()
  endforeach()
endfunction()

# Runs a command that must succeed; its output is left in salida_paso and
# errores_paso.
function(paso descripcion)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE resultado OUTPUT_VARIABLE salida
                  ERROR_VARIABLE errores)
  if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "${descripcion} failed (${resultado}):\n${salida}\n${errores}")
  endif()
  set(salida_paso "${salida}" PARENT_SCOPE)
  set(errores_paso "${errores}" PARENT_SCOPE)
endfunction()
