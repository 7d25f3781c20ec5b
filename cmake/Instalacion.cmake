# What runs on a station, in the component "programa": the two programs
# (src/CMakeLists.txt), the lookup catalogue beside them, the systemd units,
# the man page, the sample scripts and scheduling examples. `make paquete`
# makes a Debian package of it with CPack; `cmake --install build` installs
# it (and only it) under a prefix, and build/install_manifest.txt lists what
# to remove again.

# The units name the installed program, under the prefix of the install
# itself (/usr in the package), so they are made when installing.
set(tolvane_unidades)
foreach(unidad IN ITEMS tolvane@.service tolvane@.timer)
  list(APPEND tolvane_unidades ${PROJECT_BINARY_DIR}/systemd/${unidad})
endforeach()
install(CODE "
  set(TOLVANE_PROGRAMA_INSTALADO \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tolvane\")
  set(TOLVANE_ETC /etc/tolvane)
  foreach(unidad IN ITEMS tolvane@.service tolvane@.timer)
    configure_file(${PROJECT_SOURCE_DIR}/paquete/systemd/\${unidad}.in
                   ${PROJECT_BINARY_DIR}/systemd/\${unidad} @ONLY)
  endforeach()" COMPONENT programa)
install(FILES ${tolvane_unidades} DESTINATION lib/systemd/system COMPONENT programa)

# The start-up writes consultas.qxt into the program's folder when it is
# missing; a system folder is not writable, so the catalogue comes with the
# program (the reviewed file, the bytes the start-up writes).
install(FILES ${PROJECT_SOURCE_DIR}/tests/fixtures/startup/consultas.qxt
        DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programa)

install(FILES ${PROJECT_SOURCE_DIR}/paquete/tolvane.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programa)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/examples/guiones/posix/Subir.cmd
                 ${PROJECT_SOURCE_DIR}/examples/guiones/posix/Descargar.cmd
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvane COMPONENT programa)
install(FILES ${PROJECT_SOURCE_DIR}/paquete/estacion.conf
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvane COMPONENT programa)
install(FILES ${PROJECT_SOURCE_DIR}/paquete/cron/tolvane
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvane RENAME cron.tolvane COMPONENT programa)
install(FILES ${PROJECT_SOURCE_DIR}/paquete/windows/programar.cmd
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvane COMPONENT programa)

# The Debian package: the component "programa" only, under /usr, with the
# libraries it needs found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "moves sales orders between a station's database and the central site")
set(CPACK_PACKAGE_DESCRIPTION
    "Exports a station's pending sales orders into a transfer file of SQL statements and imports the central site's file, unattended from a scheduler or from a small window.")
set(CPACK_PACKAGE_CONTACT "tolvane <tolvane@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL programa)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "passwd")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/paquete/debian/postinst ${PROJECT_SOURCE_DIR}/paquete/debian/prerm
    ${PROJECT_SOURCE_DIR}/paquete/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
