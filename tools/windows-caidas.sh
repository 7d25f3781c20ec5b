#!/usr/bin/env bash
# tolvane.exe under Wine killed with TerminateProcess, as taskkill /F does,
# at random moments of an export, again and again (matar.exe of the Windows
# build: taskkill takes longer to start than an export takes to run). After
# each kill the next run must finish (exit 0: the folder lock died with the
# process, or with the upload script it had started; a run killed while it
# was starting its script leaves no process holding the folder); at the end
# every order of the station must have reached the central folder, and
# importing all that arrived there into a second station must give it each
# order exactly once.
#
#   tools/windows-caidas.sh <Windows build folder> [kills] [seed]   (30, now)
#
# Needs WINEPREFIX (tools/wine.sh); its drive C: is the stations'.
set -euo pipefail

windows=$(cd "$1" && pwd)
caidas=${2:-30}
RANDOM=${3:-$(date +%s)}
exe="$windows/src/tolvane.exe"
matar=${TOLVANE_MATAR:-$windows/tests/matar.exe}
trabajo="$windows/caidas"
unidad_c="$WINEPREFIX/drive_c"
echo "kills: $caidas, seed: $RANDOM"

rm -rf "$trabajo" "$unidad_c/PEDIDOS_AUTO" "$unidad_c/RECIBIR"
mkdir -p "$trabajo/central" "$unidad_c/PEDIDOS_AUTO" "$unidad_c/RECIBIR/PEDIDOS/PEDIDOS_AUTO"
. "$(dirname "$0")/windows-comun.sh"

# Each upload whole into a file of its own, named once it is complete, after
# the run that started it (SUBIDA): cmd's %RANDOM% repeats itself under Wine,
# and a killed run's script may still be copying while the next one runs.
printf '@echo off\r\ncopy /y PEDIDOS.TXT "%%TOLVANE_CENTRAL%%\\%%SUBIDA%%.tmp" >nul\r\nif errorlevel 1 exit /b 1\r\nmove /y "%%TOLVANE_CENTRAL%%\\%%SUBIDA%%.tmp" "%%TOLVANE_CENTRAL%%\\%%SUBIDA%%.TXT" >nul\r\nexit /b %%errorlevel%%\r\n' \
  > "$unidad_c/PEDIDOS_AUTO/Subir.cmd"
# The import takes what the test puts in place.
printf '@echo off\r\nexit /b 0\r\n' > "$unidad_c/RECIBIR/PEDIDOS/Descargar.cmd"

estacion() {
  local nombre=$1
  shift
  TOLVANE_DATOS=$(ventanas "$trabajo/$nombre") TOLVANE_CENTRAL=$(ventanas "$trabajo/central") \
    wine "$exe" "$@"
}
enviar="@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"
recibir="@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=Recibir;"
pedidos() {
  sqlite3 "$trabajo/$1/VENTAS.db" "SELECT IDCOMPROBANTE FROM MV_CPTE WHERE TC = 'NP' ORDER BY 1"
}

estacion receptora generar-estacion --base VENTAS --pedidos 1 --lineas 1 --primer-numero 90000 \
  >/dev/null 2>&1
base_receptora=$(pedidos receptora)
muertos=0
for ((i = 1; i <= caidas; i++)); do
  estacion emisora generar-estacion --base VENTAS --pedidos 20 --lineas 5 \
    --primer-numero $((i * 100)) --semilla "$i" >/dev/null 2>&1
  # An export of 20 orders lives some 100 ms under Wine: up to 130 ms
  # after it appears, a few past its end.
  wine "$matar" $((RANDOM % 130)) </dev/null >/dev/null 2>&1 &
  matador=$!
  sleep 0.2  # matar.exe is watching
  SUBIDA=$i-muerta estacion emisora "$enviar" >/dev/null 2>&1 </dev/null || true
  wait "$matador" && muertos=$((muertos + 1)) || true
  codigo=0
  SUBIDA=$i-siguiente estacion emisora "$enviar" >"$trabajo/salida.txt" 2>&1 || codigo=$?
  [ "$codigo" = 0 ] || falla "kill $i: the run after it ended with $codigo: $(cat "$trabajo/salida.txt")"
done

echo "  $muertos of $caidas runs were killed before they ended"
echo "== Every order reached the central folder"
pendientes=$(sqlite3 "$trabajo/emisora/VENTAS.db" \
  "SELECT COUNT(*) FROM MV_CPTE WHERE TC = 'NP' AND NROCOMPROBANTEASOCIADO IS NOT 'AUTO'")
[ "$pendientes" = 0 ] || falla "$pendientes orders were never marked as sent"
subidas=$(find "$trabajo/central" -name '*.TXT' | wc -l)
echo "  $subidas uploads"

echo "== Imported into another station, each order once"
for archivo in "$trabajo"/central/*.TXT; do
  cp "$archivo" "$unidad_c/RECIBIR/PEDIDOS/PEDIDOS_AUTO/PEDIDOS.TXT"
  codigo=0
  estacion receptora "$recibir" >"$trabajo/salida.txt" 2>&1 || codigo=$?
  [ "$codigo" = 0 ] || falla "importing $archivo ended with $codigo: $(cat "$trabajo/salida.txt")"
done
esperados=$(printf '%s\n%s\n' "$base_receptora" "$(pedidos emisora)" | sort)
[ "$(pedidos receptora)" = "$esperados" ] ||
  falla "the receiving station does not hold each order of the sender once"
echo "  $(pedidos emisora | wc -l) orders sent, $(pedidos receptora | wc -l) held by the receiver"

# A script whose program was killed may still be running: it goes too.
wine taskkill /F /IM cmd.exe >/dev/null 2>&1 </dev/null || true
[ "$fallos" = 0 ] || exit 1
echo "All went as expected."
