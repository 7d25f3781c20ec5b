# The Windows build's tests beyond GoogleTest's, run by CTest under Wine
# (tools/wine.sh makes the prefix and keeps a wineserver up for the run).
# They use the prefix's drive C: as the stations' and so run one at a time.
# The end to end run compares the transfer file with the Linux build's, so it
# needs that build (TOLVANE_LINUX_BUILD, which `make test` gives).
set(TOLVANE_LINUX_BUILD "" CACHE PATH "The Linux build folder, for the end-to-end comparison")
if(TOLVANE_LINUX_BUILD AND TARGET tolvane)
  add_test(NAME windows_extremo_a_extremo
    COMMAND ${PROJECT_SOURCE_DIR}/tools/windows-e2e.sh ${CMAKE_BINARY_DIR} ${TOLVANE_LINUX_BUILD})
  set_tests_properties(windows_extremo_a_extremo PROPERTIES RUN_SERIAL ON)
endif()
# tolvane.exe killed with taskkill /F at random moments of 30 exports.
if(TARGET tolvane)
  add_test(NAME windows_caidas COMMAND ${PROJECT_SOURCE_DIR}/tools/windows-caidas.sh
                                       ${CMAKE_BINARY_DIR} 30)
  set_tests_properties(windows_caidas PROPERTIES RUN_SERIAL ON TIMEOUT 600)
endif()
# A transfer script outliving tolvane.exe, killed while it runs, keeps the
# transfer folder until it ends.
if(TARGET tolvane)
  add_test(NAME windows_cerrojo_guion
    COMMAND ${PROJECT_SOURCE_DIR}/tools/windows-cerrojo-guion.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(windows_cerrojo_guion PROPERTIES RUN_SERIAL ON)
endif()
# The sample .cmd scripts against a central folder that sets traps.
if(TARGET tolvane)
  add_test(NAME windows_guiones
    COMMAND ${PROJECT_SOURCE_DIR}/tools/windows-guiones.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(windows_guiones PROPERTIES RUN_SERIAL ON)
endif()
# The installer installed and uninstalled silently.
if(TARGET instalador)
  add_test(NAME windows_instalador
    COMMAND ${PROJECT_SOURCE_DIR}/tools/windows-instalador.sh ${TOLVANE_INSTALADOR})
  set_tests_properties(windows_instalador PROPERTIES RUN_SERIAL ON)
endif()
