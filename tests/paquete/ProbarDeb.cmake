# Builds the Debian package with CPack, unpacks it into a scratch root with
# dpkg -x and runs the installed program there on a new station: its
# version, an export through the sample upload script and estado. Checks the
# systemd units with systemd-analyze verify where it is installed, and that
# a plain cmake --install puts in only what runs.
#
#   cmake -DBINARIO=<tolvane build> -DTRABAJO=<scratch folder> -P ProbarDeb.cmake

include(${CMAKE_CURRENT_LIST_DIR}/Pasos.cmake)
requerir(BINARIO TRABAJO)

file(REMOVE_RECURSE ${TRABAJO})
file(MAKE_DIRECTORY ${TRABAJO})
set(raiz ${TRABAJO}/raiz)

function(debe_existir)
  foreach(ruta IN LISTS ARGN)
    if(NOT EXISTS ${ruta})
      message(FATAL_ERROR "${ruta} is missing")
    endif()
  endforeach()
endfunction()

function(no_debe_existir)
  foreach(ruta IN LISTS ARGN)
    if(EXISTS ${ruta})
      message(FATAL_ERROR "${ruta} should not be there")
    endif()
  endforeach()
endfunction()

# A plain install: the programs and their files, no headers, no libraries.
paso("cmake --install" ${CMAKE_COMMAND} --install ${BINARIO} --prefix ${TRABAJO}/prefijo)
debe_existir(${TRABAJO}/prefijo/bin/tolvane ${TRABAJO}/prefijo/bin/consultas.qxt
             ${TRABAJO}/prefijo/lib/systemd/system/tolvane@.service)
no_debe_existir(${TRABAJO}/prefijo/include)
file(GLOB_RECURSE bibliotecas ${TRABAJO}/prefijo/*.a ${TRABAJO}/prefijo/*Config.cmake)
if(bibliotecas)
  message(FATAL_ERROR "the development component was installed: ${bibliotecas}")
endif()

paso("cpack" cpack -G DEB --config ${BINARIO}/CPackConfig.cmake -B ${TRABAJO}/cpack)
file(GLOB deb ${TRABAJO}/cpack/tolvane_*.deb)
list(LENGTH deb paquetes)
if(NOT paquetes EQUAL 1)
  message(FATAL_ERROR "expected one tolvane_*.deb in ${TRABAJO}/cpack, found: ${deb}")
endif()
paso("dpkg-deb --field" dpkg-deb --field ${deb} Package Depends)
foreach(dependencia IN ITEMS "Package: tolvane" libsqlite3 libodbc libqt6widgets6 passwd)
  string(FIND "${salida_paso}" "${dependencia}" posicion)
  if(posicion EQUAL -1)
    message(FATAL_ERROR "the package's control lacks ${dependencia}:\n${salida_paso}")
  endif()
endforeach()
paso("dpkg-deb --info" dpkg-deb --info ${deb})
foreach(guion IN ITEMS postinst prerm postrm)
  string(FIND "${salida_paso}" " ${guion}" posicion)
  if(posicion EQUAL -1)
    message(FATAL_ERROR "the package has no ${guion}:\n${salida_paso}")
  endif()
endforeach()

# The maintainer scripts run as root on the station: at least they parse.
paso("dpkg-deb --control" dpkg-deb --control ${deb} ${TRABAJO}/control)
foreach(guion IN ITEMS postinst prerm postrm)
  paso("sh -n ${guion}" sh -n ${TRABAJO}/control/${guion})
endforeach()

paso("dpkg -x" dpkg -x ${deb} ${raiz})
debe_existir(${raiz}/usr/bin/tolvane ${raiz}/usr/bin/tolvane-ventana ${raiz}/usr/bin/consultas.qxt
             ${raiz}/usr/lib/systemd/system/tolvane@.service
             ${raiz}/usr/lib/systemd/system/tolvane@.timer
             ${raiz}/usr/share/man/man1/tolvane.1 ${raiz}/usr/share/tolvane/Subir.cmd
             ${raiz}/usr/share/tolvane/Descargar.cmd ${raiz}/usr/share/tolvane/estacion.conf
             ${raiz}/usr/share/tolvane/cron.tolvane ${raiz}/usr/share/tolvane/programar.cmd)
no_debe_existir(${raiz}/usr/include)

# The installed program, on a station of its own.
set(estacion ${TRABAJO}/estacion)
set(ENV{TOLVANE_RAIZ} ${estacion})
set(ENV{TOLVANE_DATOS} ${estacion}/datos)
set(ENV{CENTRAL} ${TRABAJO}/central)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
file(MAKE_DIRECTORY ${TRABAJO}/central ${estacion}/c/PEDIDOS_AUTO)
set(tolvane ${raiz}/usr/bin/tolvane)
paso("tolvane --version" ${tolvane} --version)
if(NOT salida_paso MATCHES "^tolvane [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "unexpected version: ${salida_paso}")
endif()
paso("generar-estacion" ${tolvane} generar-estacion --base VENTAS --pedidos 3)
file(COPY ${raiz}/usr/share/tolvane/Subir.cmd DESTINATION ${estacion}/c/PEDIDOS_AUTO)
file(GLOB antes LIST_DIRECTORIES true ${raiz}/usr/bin/*)
# The parameter text holds ";", which CMake would take for list separators.
file(WRITE ${TRABAJO}/enviar.sh
     "exec '${tolvane}' --quiet '@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;'\n")
file(WRITE ${TRABAJO}/estado.sh
     "exec '${tolvane}' estado --json '@Server=;@DbName=VENTAS;@Usuario=vendedor1;'\n")
paso("the export" sh ${TRABAJO}/enviar.sh)
if(NOT salida_paso STREQUAL "")
  message(FATAL_ERROR "--quiet printed: ${salida_paso}")
endif()
file(GLOB subidos ${TRABAJO}/central/*.TXT)
list(LENGTH subidos cuantos)
if(NOT cuantos EQUAL 1)
  message(FATAL_ERROR "the sample upload script left ${cuantos} files in the central folder")
endif()
# The catalogue came with the package: the run wrote nothing into the
# program's folder and still recorded its access.
file(GLOB despues LIST_DIRECTORIES true ${raiz}/usr/bin/*)
if(NOT antes STREQUAL despues)
  message(FATAL_ERROR "the run changed the program's folder:\n${antes}\n${despues}")
endif()
paso("the access log" sqlite3 ${estacion}/datos/VENTAS.db "SELECT COUNT(*) FROM Control_Acceso")
if(NOT salida_paso STREQUAL "1\n")
  message(FATAL_ERROR "the access was not recorded: ${salida_paso}")
endif()
# The cron line as shipped, on the station's settings file: the settings
# reach the program and the sample script.
file(READ ${raiz}/usr/share/tolvane/cron.tolvane cron)
if(NOT cron MATCHES "\n#[*]/15 [*] [*] [*] [*] tolvane ([^\n]*ENVIAR[^\n]*)")
  message(FATAL_ERROR "no export line in the cron file:\n${cron}")
endif()
set(linea "${CMAKE_MATCH_1}")
string(REPLACE "/etc/tolvane/estacion.conf" "${TRABAJO}/estacion.conf" linea "${linea}")
string(REPLACE "/usr/bin/tolvane" "${tolvane}" linea "${linea}")
file(READ ${raiz}/usr/share/tolvane/estacion.conf ajustes)
string(REPLACE "/mnt/central" "${TRABAJO}/central" ajustes "${ajustes}")
file(WRITE ${TRABAJO}/estacion.conf "${ajustes}")
file(WRITE ${TRABAJO}/cron.sh "${linea}\n")
unset(ENV{CENTRAL})
paso("generar-estacion" ${tolvane} generar-estacion --base VENTAS --pedidos 1 --primer-numero 100)
paso("the cron line" sh ${TRABAJO}/cron.sh)
file(GLOB subidos ${TRABAJO}/central/*.TXT)
list(LENGTH subidos cuantos)
if(NOT cuantos EQUAL 2)
  message(FATAL_ERROR "after the cron line the central folder has ${cuantos} files")
endif()

paso("estado" sh ${TRABAJO}/estado.sh)
string(FIND "${salida_paso}" "\"pedidos_pendientes\":0" posicion)
string(FIND "${salida_paso}" "\"pedidos\":1" enviados)
if(posicion EQUAL -1 OR enviados EQUAL -1)
  message(FATAL_ERROR "unexpected estado:\n${salida_paso}")
endif()

# The maintainer script as root, on the unpacked package's root (DPKG_ROOT,
# as dpkg --root runs it): the user tolvane and its folder tree, owned by it,
# closed to others; run again as on an upgrade, it mends the folder's mode and
# makes nothing through a link planted in the tree. Then the README's install
# steps and the cron line as that user. Needs root (CI runs as root).
execute_process(COMMAND id -u OUTPUT_VARIABLE usuario_actual OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(setpriv setpriv)
find_program(useradd useradd PATHS /usr/sbin /sbin)
if(usuario_actual STREQUAL "0" AND setpriv AND useradd)
  file(MAKE_DIRECTORY ${raiz}/etc)
  foreach(base IN ITEMS passwd group shadow gshadow)
    file(WRITE ${raiz}/etc/${base} "")
  endforeach()
  file(APPEND ${raiz}/etc/passwd "root:x:0:0:root:/root:/bin/sh\n")
  file(APPEND ${raiz}/etc/group "root:x:0:\n")
  set(postinst ${CMAKE_COMMAND} -E env DPKG_ROOT=${raiz} sh ${TRABAJO}/control/postinst configure)
  paso("postinst configure" ${postinst})
  file(STRINGS ${raiz}/etc/passwd cuenta REGEX "^tolvane:")
  if(NOT cuenta MATCHES "^tolvane:x:([0-9]+):([0-9]+):[^:]*:/var/lib/tolvane:/usr/sbin/nologin$")
    message(FATAL_ERROR "postinst made no system user tolvane: ${cuenta}")
  endif()
  set(uid ${CMAKE_MATCH_1})
  set(gid ${CMAKE_MATCH_2})
  set(casa ${raiz}/var/lib/tolvane)
  # Stops unless each of the paths is, as stat prints it, what `patron` says.
  function(son_de_tolvane patron cuando)
    foreach(ruta IN LISTS ARGN)
      execute_process(COMMAND stat -c "%F %u:%g %a" ${ruta} OUTPUT_VARIABLE como
                      OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(NOT como MATCHES "^${patron}$")
        message(FATAL_ERROR "${cuando}: ${ruta} is '${como}', not '${patron}'")
      endif()
    endforeach()
  endfunction()
  function(arbol_de_tolvane cuando)
    son_de_tolvane("directory ${uid}:${gid} 750" "${cuando}" ${casa} ${casa}/c
                   ${casa}/c/PEDIDOS_AUTO ${casa}/c/RECIBIR ${casa}/c/RECIBIR/PEDIDOS ${casa}/datos)
  endfunction()
  arbol_de_tolvane("after postinst")

  # An upgrade: a folder opened to others is closed again; links planted in
  # the tree (to a folder of root's) get nothing made through them.
  file(CHMOD ${casa} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
             GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(MAKE_DIRECTORY ${TRABAJO}/de-root)
  file(REMOVE_RECURSE ${casa}/datos ${casa}/c/PEDIDOS_AUTO)
  file(CREATE_LINK ${TRABAJO}/de-root ${casa}/datos SYMBOLIC)
  file(CREATE_LINK ${TRABAJO}/de-root/nueva ${casa}/c/PEDIDOS_AUTO SYMBOLIC)
  paso("postinst configure again" ${postinst})
  file(GLOB hecho ${TRABAJO}/de-root/*)
  if(hecho)
    message(FATAL_ERROR "postinst made something through a link: ${hecho}")
  endif()
  file(REMOVE ${casa}/datos ${casa}/c/PEDIDOS_AUTO)
  paso("postinst configure once more" ${postinst})
  arbol_de_tolvane("after an upgrade")

  # The README's steps as the user tolvane, then the cron line: a station
  # made and exported by tolvane, its files its own.
  set(como_tolvane ${setpriv} --reuid=${uid} --regid=${gid} --clear-groups)
  execute_process(COMMAND ${como_tolvane} test -x ${tolvane} RESULT_VARIABLE alcanza)
  if(alcanza EQUAL 0)
    file(MAKE_DIRECTORY ${TRABAJO}/central-tolvane)
    execute_process(COMMAND chown ${uid}:${gid} ${TRABAJO}/central-tolvane)
    paso("install Subir.cmd as tolvane" ${como_tolvane} install -m 750
         ${raiz}/usr/share/tolvane/Subir.cmd ${casa}/c/PEDIDOS_AUTO/Subir.cmd)
    string(REPLACE "${TRABAJO}/central" "${TRABAJO}/central-tolvane" ajustes "${ajustes}")
    file(WRITE ${TRABAJO}/estacion-tolvane.conf "${ajustes}")
    string(REPLACE "${TRABAJO}/estacion.conf" "${TRABAJO}/estacion-tolvane.conf" linea "${linea}")
    file(WRITE ${TRABAJO}/cron-tolvane.sh
         "umask 022\nexport TOLVANE_RAIZ=${casa} TOLVANE_DATOS=${casa}/datos HOME=${casa}\n"
         "'${tolvane}' generar-estacion --base VENTAS --pedidos 2 >/dev/null || exit 1\n"
         "${linea}\n")
    paso("the cron line as tolvane" ${como_tolvane} env -i PATH=/usr/bin:/bin
         sh ${TRABAJO}/cron-tolvane.sh)
    file(GLOB subidos ${TRABAJO}/central-tolvane/*.TXT)
    list(LENGTH subidos cuantos)
    if(NOT cuantos EQUAL 1)
      message(FATAL_ERROR "the export as tolvane left ${cuantos} files in the central folder")
    endif()
    son_de_tolvane("regular file ${uid}:${gid} 6[04]0" "the cron line as tolvane"
                   ${casa}/datos/VENTAS.db ${casa}/datos/tolvane.jsonl
                   ${casa}/c/PEDIDOS_AUTO/PEDIDOS.TXT ${subidos})
  else()
    message(STATUS "the user tolvane cannot reach ${tolvane}: the cron run as tolvane was left out")
  endif()
else()
  message(STATUS "not root, or no setpriv/useradd: the maintainer script was not run")
endif()

# The units as installed, naming the unpacked program, for each operation.
find_program(systemd_analyze systemd-analyze)
if(systemd_analyze)
  set(unidades ${TRABAJO}/unidades)
  file(MAKE_DIRECTORY ${unidades})
  set(verificar)
  foreach(operacion IN ITEMS ENVIAR Recibir)
    foreach(tipo IN ITEMS service timer)
      file(READ ${raiz}/usr/lib/systemd/system/tolvane@.${tipo} texto)
      string(REPLACE "/usr/bin/tolvane" "${tolvane}" texto "${texto}")
      file(WRITE ${unidades}/tolvane@${operacion}.${tipo} "${texto}")
      list(APPEND verificar ${unidades}/tolvane@${operacion}.${tipo})
    endforeach()
  endforeach()
  paso("systemd-analyze verify" ${systemd_analyze} verify --man=no ${verificar})
  if(NOT errores_paso STREQUAL "")
    message(FATAL_ERROR "systemd-analyze verify:\n${errores_paso}")
  endif()
else()
  message(STATUS "systemd-analyze is not installed: the units were not verified")
endif()
message(STATUS "the package ${deb} installs and runs")
