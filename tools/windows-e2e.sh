#!/usr/bin/env bash
# The main job end to end as tolvane.exe under Wine: station A exports its
# pending orders unattended, its Subir.cmd (run by cmd.exe) puts the transfer
# file in a central folder, station B's Descargar.cmd fetches it and station B
# imports it. The transfer file must be byte for byte the one the Linux build
# writes for the same station; an upload script that exits with 259 must be
# read as ended with that code, not as still running.
#
#   tools/windows-e2e.sh <Windows build folder> <Linux build folder>
#
# Needs WINEPREFIX (tools/wine.sh makes it); its drive C: is the stations'.
set -euo pipefail

windows=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
fuente=$(cd "$(dirname "$0")/.." && pwd)
exe="$windows/src/tolvane.exe"
trabajo="$windows/e2e"
unidad_c="$WINEPREFIX/drive_c"
fallos=0

rm -rf "$trabajo" "$unidad_c/PEDIDOS_AUTO" "$unidad_c/RECIBIR"
mkdir -p "$trabajo/central" "$trabajo/central-linux"

# A Unix path as Windows sees it under Wine (drive Z: is /).
ventanas() { printf 'Z:%s' "${1//\//\\}"; }

falla() {
  echo "FAILED: $*" >&2
  fallos=$((fallos + 1))
}

# Runs tolvane.exe as station $1 with the rest as arguments; its exit code in
# $codigo.
en_estacion() {
  local estacion=$1
  shift
  codigo=0
  TOLVANE_DATOS=$(ventanas "$trabajo/$estacion/datos") TOLVANE_CENTRAL=$(ventanas "$trabajo/central") \
    wine "$exe" "$@" || codigo=$?
}

contar() { sqlite3 "$trabajo/$1/datos/VENTAS.db" "$2"; }
pendientes() {
  contar "$1" "SELECT COUNT(*) FROM MV_CPTE WHERE TC = 'NP' AND (NROCOMPROBANTEASOCIADO = '' OR NROCOMPROBANTEASOCIADO IS NULL)"
}

enviar="@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"
recibir="@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=Recibir;"

echo "== The exe imports only Windows' own DLLs"
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)
for dll in $dlls; do
  case $dll in
    advapi32.dll | gdi32.dll | kernel32.dll | msvcrt.dll | odbc32.dll | shell32.dll | user32.dll | comctl32.dll | ws2_32.dll) ;;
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
cp "$fuente/examples/windows/Subir.cmd" "$unidad_c/PEDIDOS_AUTO/"
cp "$fuente/examples/windows/Descargar.cmd" "$unidad_c/RECIBIR/PEDIDOS/"

echo "== The same station exported by the Linux build"
mkdir -p "$trabajo/linux/c/PEDIDOS_AUTO"
printf '#!/bin/sh\ncp PEDIDOS.TXT "%s/PEDIDOS.TXT"\n' "$trabajo/central-linux" \
  > "$trabajo/linux/c/PEDIDOS_AUTO/Subir.cmd"
TOLVANE_RAIZ="$trabajo/linux" TOLVANE_DATOS="$trabajo/linux/datos" \
  "$linux/src/tolvane" generar-estacion --base VENTAS --pedidos 5 --lineas 3 >/dev/null
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TOLVANE_RAIZ="$trabajo/linux" \
  TOLVANE_DATOS="$trabajo/linux/datos" "$linux/src/tolvane" "$enviar"

echo "== Station A sends (Subir.cmd)"
en_estacion estacionA "$enviar"
[ "$codigo" = 0 ] || falla "the export ended with $codigo"
[ -f "$trabajo/central/PEDIDOS.TXT" ] || falla "Subir.cmd left no PEDIDOS.TXT in the central folder"
cmp "$trabajo/central/PEDIDOS.TXT" "$trabajo/central-linux/PEDIDOS.TXT" ||
  falla "the transfer file differs from the Linux build's"
[ "$(pendientes estacionA)" = 0 ] || falla "station A still has pending orders"
echo "  $(($(wc -l < "$trabajo/central/PEDIDOS.TXT") - 1)) statements, the same bytes as on Linux"

echo "== Station B receives (Descargar.cmd)"
en_estacion estacionB "$recibir"
[ "$codigo" = 0 ] || falla "the import ended with $codigo"
recibidos=$(contar estacionB "SELECT COUNT(*) FROM MV_CPTE WHERE TC = 'NP'")
[ "$recibidos" = 7 ] || falla "station B holds $recibidos orders, not 2 + 5"
[ ! -e "$unidad_c/RECIBIR/PEDIDOS/PEDIDOS_AUTO/PEDIDOS.TXT" ] ||
  falla "the imported file was not deleted"
echo "  station B holds $recibidos orders"

echo "== An upload script that exits with 259 (STILL_ACTIVE)"
en_estacion estacionB generar-estacion --base VENTAS --pedidos 1 --lineas 1 --primer-numero 950
printf '@echo off\r\nexit /b 259\r\n' > "$unidad_c/PEDIDOS_AUTO/Subir.cmd"
en_estacion estacionB "$enviar"
[ "$codigo" = 9 ] || falla "a Subir.cmd exiting with 259 made tolvane end with $codigo, not 9"
echo "  tolvane.exe ended with $codigo (upload script failed)"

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
  rm -rf "$unidad_c/PEDIDOS_AUTO" "$trabajo/central/PEDIDOS.TXT"
  mkdir -p "$unidad_c/PEDIDOS_AUTO"
  cp "$fuente/examples/windows/Subir.cmd" "$unidad_c/PEDIDOS_AUTO/Subir.cmd"
  codigo=0
  ODBCSYSINI="$trabajo/odbc/ini" TOLVANE_ODBC_DRIVER=SQLite3 \
    TOLVANE_CENTRAL=$(ventanas "$trabajo/central") wine "$exe" \
    "@Server=local;@DbName=$trabajo/odbc/datos/VENTAS.db;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;" ||
    codigo=$?
  [ "$codigo" = 0 ] || falla "the export through ODBC ended with $codigo"
  cmp "$trabajo/central/PEDIDOS.TXT" "$trabajo/central-linux/PEDIDOS.TXT" ||
    falla "the transfer file written through ODBC differs from the Linux build's"
fi

[ "$fallos" = 0 ] || exit 1
echo "All went as expected."
