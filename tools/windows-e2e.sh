#!/usr/bin/env bash
# The main job end to end as tolvane.exe under Wine, with the sample scripts
# of examples/guiones run by Wine's cmd.exe: station A exports its pending
# orders unattended twice, each Subir.cmd putting its transfer file in a
# central folder under a name of its own; station B's Descargar.cmd joins
# both and station B imports every order of both (nothing lost, the central
# folder emptied). The transfer file must be byte for byte the one the Linux
# build writes for the same station; an upload script that exits with 259
# must be read as ended with that code, not as still running.
#
#   tools/windows-e2e.sh <Windows build folder> <Linux build folder>
#
# Needs WINEPREFIX (tools/wine.sh makes it); its drive C: is the stations'.
set -euo pipefail

. "$(dirname "$0")/windows-comun.sh"
por_archivo "$@"

windows=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
fuente=$(cd "$(dirname "$0")/.." && pwd)
exe="$windows/src/tolvane.exe"
trabajo="$windows/e2e"
unidad_c="$WINEPREFIX/drive_c"

# The lookup catalogue goes too: the first start-up writes it beside the exe.
rm -rf "$trabajo" "$unidad_c/PEDIDOS_AUTO" "$unidad_c/RECIBIR" "$windows/src/consultas.qxt"
mkdir -p "$trabajo/central" "$trabajo/central-linux"

# Runs tolvane.exe as station $1 with the rest as arguments; its exit code in
# $codigo.
en_estacion() {
  local estacion=$1
  shift
  codigo=0
  TOLVANE_DATOS=$(ventanas "$trabajo/$estacion/datos") CENTRAL=$(ventanas "$trabajo/central") \
    wine "$exe" "$@" || codigo=$?
}

# The uploads waiting in the central folder, and what else is there.
subidas() { find "$trabajo/central" -maxdepth 1 -name '*.TXT' | sort; }
restos() { find "$trabajo/central" -mindepth 1 -maxdepth 1 ! -name '*.TXT'; }

contar() { sqlite3 "$trabajo/$1/datos/VENTAS.db" "$2"; }
pendientes() {
  contar "$1" "SELECT COUNT(*) FROM MV_CPTE WHERE TC = 'NP' AND (NROCOMPROBANTEASOCIADO = '' OR NROCOMPROBANTEASOCIADO IS NULL)"
}

enviar="@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"
recibir="@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=Recibir;"

echo "== The exe imports only Windows' own DLLs"
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)
# rstrtmgr.dll, the Restart Manager (who holds a transfer folder), is in
# every Windows since Vista.
for dll in $dlls; do
  case $dll in
    advapi32.dll | gdi32.dll | kernel32.dll | msvcrt.dll | odbc32.dll | shell32.dll | user32.dll | comctl32.dll | ws2_32.dll | rstrtmgr.dll) ;;
    *) falla "tolvane.exe needs $dll, which Windows does not bring" ;;
  esac
done
echo "  $(echo $dlls)"

echo "== Stations"
en_estacion estacionA generar-estacion --base VENTAS --pedidos 5 --lineas 3
[ "$codigo" = 0 ] || falla "generar-estacion A ended with $codigo"
en_estacion estacionB generar-estacion --base VENTAS --pedidos 2 --lineas 1 --primer-numero 900
[ "$codigo" = 0 ] || falla "generar-estacion B ended with $codigo"
mkdir -p "$unidad_c/PEDIDOS_AUTO" "$unidad_c/RECIBIR/PEDIDOS"
cp "$fuente/examples/guiones/Subir.cmd" "$unidad_c/PEDIDOS_AUTO/"
cp "$fuente/examples/guiones/Descargar.cmd" "$unidad_c/RECIBIR/PEDIDOS/"

echo "== The same station exported by the Linux build"
mkdir -p "$trabajo/linux/c/PEDIDOS_AUTO"
printf '#!/bin/sh\ncp PEDIDOS.TXT "%s/PEDIDOS.TXT"\n' "$trabajo/central-linux" \
  > "$trabajo/linux/c/PEDIDOS_AUTO/Subir.cmd"
TOLVANE_RAIZ="$trabajo/linux" TOLVANE_DATOS="$trabajo/linux/datos" \
  "$linux/src/tolvane" generar-estacion --base VENTAS --pedidos 5 --lineas 3 >/dev/null
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TOLVANE_RAIZ="$trabajo/linux" \
  TOLVANE_DATOS="$trabajo/linux/datos" "$linux/src/tolvane" "$enviar"

echo "== Station A previews its export on standard output"
en_estacion estacionA --simular "$enviar" > "$trabajo/vista-previa.TXT" 2> "$trabajo/vista-previa.err"
[ "$codigo" = 0 ] || falla "the preview ended with $codigo: $(cat "$trabajo/vista-previa.err")"
[ "$(pendientes estacionA)" = 5 ] || falla "the preview marked orders"
[ -z "$(subidas)" ] || falla "the preview ran the upload script"

echo "== Station A sends (Subir.cmd)"
en_estacion estacionA "$enviar"
[ "$codigo" = 0 ] || falla "the export ended with $codigo"
primera=$(subidas)
if [ "$(echo "$primera" | grep -c .)" != 1 ]; then
  falla "Subir.cmd left not one upload in the central folder: $primera"
else
  cmp "$primera" "$trabajo/central-linux/PEDIDOS.TXT" ||
    falla "the transfer file differs from the Linux build's"
  cmp "$primera" "$trabajo/vista-previa.TXT" ||
    falla "the export wrote another file than its preview (a CR added before each LF?)"
  echo "  $(basename "$primera"): $(($(wc -l < "$primera") - 1)) statements, the same bytes as on Linux"
fi
[ "$(pendientes estacionA)" = 0 ] || falla "station A still has pending orders"
# The catalogue's bytes do not depend on the system: the installer ships the
# reviewed file, as the Linux package does.
cmp "$windows/src/consultas.qxt" "$fuente/tests/fixtures/startup/consultas.qxt" ||
  falla "the consultas.qxt tolvane.exe wrote is not the reviewed catalogue"

echo "== Station A sends again before anyone downloads"
en_estacion estacionA generar-estacion --base VENTAS --pedidos 3 --lineas 2 --primer-numero 500
en_estacion estacionA "$enviar"
[ "$codigo" = 0 ] || falla "the second export ended with $codigo"
[ "$(subidas | grep -c .)" = 2 ] || falla "the central folder holds $(subidas | grep -c .) uploads, not 2"
[ -z "$(restos)" ] || falla "Subir.cmd left behind: $(restos)"
[ "$(pendientes estacionA)" = 0 ] || falla "station A still has pending orders"
echo "  $(subidas | xargs -n1 basename | tr '\n' ' ')"

echo "== Station B receives both (Descargar.cmd)"
en_estacion estacionB "$recibir"
[ "$codigo" = 0 ] || falla "the import ended with $codigo"
recibidos=$(contar estacionB "SELECT COUNT(*) FROM MV_CPTE WHERE TC = 'NP'")
[ "$recibidos" = 10 ] || falla "station B holds $recibidos orders, not 2 + 5 + 3"
[ ! -e "$unidad_c/RECIBIR/PEDIDOS/PEDIDOS_AUTO/PEDIDOS.TXT" ] ||
  falla "the imported file was not deleted"
[ -z "$(subidas)$(restos)" ] || falla "the central folder still holds: $(subidas) $(restos)"
[ -z "$(find "$unidad_c/RECIBIR/PEDIDOS/PEDIDOS_AUTO" -type f)" ] ||
  falla "Descargar.cmd left behind: $(find "$unidad_c/RECIBIR/PEDIDOS/PEDIDOS_AUTO" -type f)"
echo "  station B holds $recibidos orders; the central folder is empty"

echo "== An upload script that exits with 259 (STILL_ACTIVE)"
en_estacion estacionB generar-estacion --base VENTAS --pedidos 1 --lineas 1 --primer-numero 950
printf '@echo off\r\nexit /b 259\r\n' > "$unidad_c/PEDIDOS_AUTO/Subir.cmd"
en_estacion estacionB "$enviar"
[ "$codigo" = 9 ] || falla "a Subir.cmd exiting with 259 made tolvane end with $codigo, not 9"
echo "  tolvane.exe ended with $codigo (upload script failed)"

echo "== The run journals and estado"
# Line by line: generar-estacion, the preview, the export, then the second
# generar-estacion and the second export.
bitacoraA="$trabajo/estacionA/datos/tolvane.jsonl"
[ "$(grep -c '' "$bitacoraA")" = 5 ] || falla "station A's journal holds $(grep -c '' "$bitacoraA") runs, not 5"
sed -n 2p "$bitacoraA" | grep -q '"operacion":"enviar","simulacion":true,.*"codigo":0' ||
  falla "station A's journal has no preview: $(sed -n 2p "$bitacoraA")"
sed -n 3p "$bitacoraA" | grep -q '"operacion":"enviar","base":"VENTAS","pedidos":5,.*"codigo_script":0,"codigo":0' ||
  falla "station A's journal has no export of 5 orders: $(sed -n 3p "$bitacoraA")"
sed -n 5p "$bitacoraA" | grep -q '"operacion":"enviar","base":"VENTAS","pedidos":3,.*"codigo_script":0,"codigo":0' ||
  falla "station A's journal has no second export of 3 orders: $(sed -n 5p "$bitacoraA")"
bitacoraB="$trabajo/estacionB/datos/tolvane.jsonl"
tail -n 1 "$bitacoraB" | grep -q '"operacion":"enviar",.*"codigo_script":259,"codigo":9' ||
  falla "station B's journal has no failed upload: $(tail -n 1 "$bitacoraB")"
en_estacion estacionB estado "$enviar" > "$trabajo/estado.txt"
[ "$codigo" = 17 ] || falla "estado of station B ended with $codigo, not 16 + 1 (last export failed)"
grep -q 'código 9' "$trabajo/estado.txt" || falla "estado does not show the failed upload: $(cat "$trabajo/estado.txt")"

echo "== Through Windows' odbc32: Wine's, to this machine's SQLite ODBC driver"
# The Linux build's station file, reached as a server: odbc32 hands the
# connection string to the host's driver manager, which reads the driver
# from an odbcinst.ini of the test's own (ODBCSYSINI).
controlador=$(find /usr/lib -name libsqlite3odbc.so -print -quit)
if [ -z "$controlador" ]; then
  falla "no SQLite ODBC driver (apt-get install libsqliteodbc)"
else
  mkdir -p "$trabajo/odbc/c/PEDIDOS_AUTO" "$trabajo/odbc/ini"
  printf '[SQLite3]\nDriver=%s\n' "$controlador" > "$trabajo/odbc/ini/odbcinst.ini"
  TOLVANE_RAIZ="$trabajo/odbc" TOLVANE_DATOS="$trabajo/odbc/datos" \
    "$linux/src/tolvane" generar-estacion --base VENTAS --pedidos 5 --lineas 3 >/dev/null
  # Another station on this drive C: what the failed upload above left
  # belongs to station B.
  rm -rf "$unidad_c/PEDIDOS_AUTO" "$trabajo/central"
  mkdir -p "$unidad_c/PEDIDOS_AUTO" "$trabajo/central"
  cp "$fuente/examples/guiones/Subir.cmd" "$unidad_c/PEDIDOS_AUTO/Subir.cmd"
  # The driver takes a database named without a path (the statistics one) as
  # a file of the working folder: the run's own, never the caller's checkout.
  codigo=0
  (cd "$trabajo/odbc" && ODBCSYSINI="$trabajo/odbc/ini" TOLVANE_ODBC_DRIVER=SQLite3 \
    CENTRAL=$(ventanas "$trabajo/central") wine "$exe" \
    "@Server=local;@DbName=$trabajo/odbc/datos/VENTAS.db;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;") ||
    codigo=$?
  [ "$codigo" = 0 ] || falla "the export through ODBC ended with $codigo"
  subida=$(subidas)
  [ "$(echo "$subida" | grep -c .)" = 1 ] && cmp "$subida" "$trabajo/central-linux/PEDIDOS.TXT" ||
    falla "the transfer file written through ODBC differs from the Linux build's"
fi

[ "$fallos" = 0 ] || exit 1
echo "All went as expected."
