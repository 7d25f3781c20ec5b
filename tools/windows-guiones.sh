#!/usr/bin/env bash
# The sample .cmd scripts of examples/guiones, run by Wine's cmd.exe for
# tolvane.exe, against a central folder that sets traps: a pipe, a folder, a
# link to the receiving folder, and transfer files under names that no
# upload makes (holding "&", "%", "^", "!", parentheses, a blank, a leading
# dash, a line break, letters outside ASCII, an extension that only starts
# with TXT). Station A exports twice through Subir.cmd, station B imports
# through Descargar.cmd: every order of A arrives once, none of the planted
# files is taken, moved or deleted, no name runs a command, and both scripts
# stay as they were.
#
# What Wine cannot show: a symbolic link to a file. Wine presents a Unix link
# as the file it points to (no reparse point, attribute "l"), and its mklink
# makes nothing; cmd.exe under Wine would read such a link. On Windows the
# attribute shows it, and a share's links to the local disk are not followed
# (docs/transferencia.md, "The scripts").
#
#   tools/windows-guiones.sh <Windows build folder>
#
# Needs WINEPREFIX (tools/wine.sh makes it); its drive C: is the stations'.
set -euo pipefail

. "$(dirname "$0")/windows-comun.sh"
por_archivo "$@"

windows=$(cd "$1" && pwd)
fuente=$(cd "$(dirname "$0")/.." && pwd)
exe="$windows/src/tolvane.exe"
trabajo="$windows/guiones"
unidad_c="$WINEPREFIX/drive_c"
central="$trabajo/central"

rm -rf "$trabajo" "$unidad_c/PEDIDOS_AUTO" "$unidad_c/RECIBIR"
mkdir -p "$central" "$trabajo/aparte" "$unidad_c/PEDIDOS_AUTO" "$unidad_c/RECIBIR/PEDIDOS"

# Runs tolvane.exe as station $1 with the rest as arguments; its exit code in
# $codigo, what it wrote in $trabajo/salida.txt.
en_estacion() {
  local estacion=$1
  shift
  codigo=0
  TOLVANE_DATOS=$(ventanas "$trabajo/$estacion/datos") CENTRAL=$(ventanas "$central") \
    wine "$exe" "$@" >"$trabajo/salida.txt" 2>&1 || codigo=$?
}
contar() { sqlite3 "$trabajo/$1/datos/VENTAS.db" "SELECT COUNT(*) FROM MV_CPTE WHERE TC = 'NP'"; }
# What stands in the central folder, one entry a line (a line break in a name
# shown as "?").
lista_central() { (cd "$central" && ls -A1q | LC_ALL=C sort); }

enviar="@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"
recibir="@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=Recibir;"

echo "== A transfer file of order 9001, to plant under names no upload makes"
en_estacion plantada generar-estacion --base VENTAS --pedidos 1 --lineas 1 --primer-numero 9001
printf '@copy /b PEDIDOS.TXT "%s" >nul\r\n' "$(ventanas "$trabajo/aparte/PEDIDOS.TXT")" \
  > "$unidad_c/PEDIDOS_AUTO/Subir.cmd"
en_estacion plantada "$enviar"
[ "$codigo" = 0 ] || falla "the planted file's export ended with $codigo: $(cat "$trabajo/salida.txt")"
rm -rf "$unidad_c/PEDIDOS_AUTO"
mkdir -p "$unidad_c/PEDIDOS_AUTO"

echo "== The traps"
for nombre in 'a&b.TXT' 'p%CENTRAL%.TXT' 'x)&del Descargar.cmd&(.TXT' 'y&echo PWNED>pwned&.TXT' \
  '-rf.TXT' 'con blanco.TXT' $'nl\nDescargar.cmd\n.TXT' 'b^c.TXT' 'ex!x!.TXT' 'ñandú.TXT' \
  'LARGO.TXTX' '.oculto.TXT' 'q=1.TXT' 'coma,1.TXT'; do
  cp "$trabajo/aparte/PEDIDOS.TXT" "$central/$nombre"
done
mkfifo "$central/TUBERIA.TXT"
mkdir "$central/CARPETA.TXT"
ln -s "$unidad_c/RECIBIR/PEDIDOS" "$central/ENLACE.TXT"
plantados=$(lista_central)
echo "$plantados" | sed 's/^/  /'

cp "$fuente/examples/guiones/Subir.cmd" "$unidad_c/PEDIDOS_AUTO/"
cp "$fuente/examples/guiones/Descargar.cmd" "$unidad_c/RECIBIR/PEDIDOS/"
guiones_intactos() {
  cmp -s "$unidad_c/PEDIDOS_AUTO/Subir.cmd" "$fuente/examples/guiones/Subir.cmd" ||
    falla "$1: Subir.cmd changed or is gone"
  cmp -s "$unidad_c/RECIBIR/PEDIDOS/Descargar.cmd" "$fuente/examples/guiones/Descargar.cmd" ||
    falla "$1: Descargar.cmd changed or is gone"
}
# The uploads: what the central folder holds beyond the traps.
subidas() { comm -13 <(echo "$plantados") <(lista_central); }

echo "== Station A sends three orders (Subir.cmd)"
en_estacion estacionA generar-estacion --base VENTAS --pedidos 3 --lineas 2
en_estacion estacionA "$enviar"
[ "$codigo" = 0 ] || falla "the export ended with $codigo: $(cat "$trabajo/salida.txt")"
subida=$(subidas)
if ! echo "$subida" | grep -Eqx '[A-Za-z0-9][A-Za-z0-9._-]*\.TXT'; then
  falla "Subir.cmd left not one upload with a plain name: '$subida'"
fi
guiones_intactos "after the upload"

echo "== Station B receives (Descargar.cmd)"
en_estacion estacionB crear-estacion --base VENTAS
en_estacion estacionB "$recibir"
[ "$codigo" = 0 ] || falla "the import ended with $codigo: $(cat "$trabajo/salida.txt")"
grep -q 'no se tomaron' "$trabajo/salida.txt" ||
  falla "Descargar.cmd did not say what it left: $(cat "$trabajo/salida.txt")"
! grep -q PWNED "$trabajo/salida.txt" || falla "a name ran a command: $(cat "$trabajo/salida.txt")"
[ "$(contar estacionB)" = 3 ] || falla "station B holds $(contar estacionB) orders, not A's 3"
[ -z "$(subidas)" ] || falla "the upload is still in the central folder: $(subidas)"
[ "$(lista_central)" = "$plantados" ] || falla "the traps changed: $(lista_central)"
guiones_intactos "after the download"

echo "== Once more: two orders"
en_estacion estacionA generar-estacion --base VENTAS --pedidos 2 --lineas 1 --primer-numero 50
en_estacion estacionA "$enviar"
[ "$codigo" = 0 ] || falla "the second export ended with $codigo"
en_estacion estacionB "$recibir"
[ "$codigo" = 0 ] || falla "the second import ended with $codigo: $(cat "$trabajo/salida.txt")"
[ "$(contar estacionB)" = 5 ] || falla "station B holds $(contar estacionB) orders, not A's 5"
[ "$(lista_central)" = "$plantados" ] || falla "the central folder holds: $(lista_central)"
[ -z "$(ls -A "$unidad_c/RECIBIR/PEDIDOS/PEDIDOS_AUTO")" ] ||
  falla "Descargar.cmd left behind: $(ls -A "$unidad_c/RECIBIR/PEDIDOS/PEDIDOS_AUTO")"
[ ! -e "$unidad_c/RECIBIR/PEDIDOS/pwned" ] && [ ! -e "$central/pwned" ] ||
  falla "a name ran a command"
[ ! -d "$unidad_c/RECIBIR/PEDIDOS/RECHAZADOS" ] ||
  falla "something was set aside: $(ls "$unidad_c/RECIBIR/PEDIDOS/RECHAZADOS")"
guiones_intactos "at the end"

[ "$fallos" = 0 ] || exit 1
echo "All went as expected."
