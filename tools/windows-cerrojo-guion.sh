#!/usr/bin/env bash
# A transfer script outlives tolvane.exe, killed under Wine with
# TerminateProcess (matar.exe) while the script runs: the script holds the
# transfer folder, so the next run waits and ends with 10 (busy) without
# starting a second script, and after three such runs estado needs a person;
# once the script has ended, the next run goes through.
#
#   tools/windows-cerrojo-guion.sh <Windows build folder> [tolvane.exe]
#
# Needs WINEPREFIX (tools/wine.sh); its drive C: is the station's.
set -euo pipefail

windows=$(cd "$1" && pwd)
exe=${2:-$windows/src/tolvane.exe}
matar=${TOLVANE_MATAR:-$windows/tests/matar.exe}
trabajo="$windows/cerrojo-guion"
unidad_c="$WINEPREFIX/drive_c"

rm -rf "$trabajo" "$unidad_c/PEDIDOS_AUTO"
mkdir -p "$trabajo/central" "$unidad_c/PEDIDOS_AUTO"
. "$(dirname "$0")/windows-comun.sh"
# Each script leaves a mark as it starts and waits for the test's "fin", a
# minute at most should the test go wrong.
printf '@echo off\r\necho. > "%%TOLVANE_CENTRAL%%\\%%SUBIDA%%.inicio"\r\nset vueltas=0\r\n:espera\r\nif exist "%%TOLVANE_CENTRAL%%\\fin" goto hecho\r\nset /a vueltas+=1\r\nif %%vueltas%% geq 60 goto hecho\r\nping -n 2 127.0.0.1 >nul\r\ngoto espera\r\n:hecho\r\necho. > "%%TOLVANE_CENTRAL%%\\%%SUBIDA%%.hecho"\r\nexit /b 0\r\n' \
  > "$unidad_c/PEDIDOS_AUTO/Subir.cmd"
estacion() {
  TOLVANE_DATOS=$(ventanas "$trabajo/estacion") TOLVANE_CENTRAL=$(ventanas "$trabajo/central") \
    TOLVANE_ESPERA_TRANSFERENCIA=1 wine "$exe" "$@"
}
enviar="@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"
esperar() {  # until the file $1 exists, some 20 s at most
  for ((n = 0; n < 100; n++)); do
    [ -e "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

estacion generar-estacion --base VENTAS --pedidos 3 --lineas 1 >/dev/null 2>&1

echo "== The run killed while its script waits"
wine "$matar" 3000 </dev/null >/dev/null 2>&1 &
matador=$!
sleep 0.2  # matar.exe is watching
SUBIDA=primera estacion "$enviar" >/dev/null 2>&1 </dev/null || true
codigo=0
wait "$matador" || codigo=$?
[ "$codigo" = 0 ] || falla "matar.exe did not kill the run (exit $codigo)"
esperar "$trabajo/central/primera.inicio" || falla "the first run's script never started"

echo "== The next run, while that script lives: busy"
codigo=0
SUBIDA=segunda estacion "$enviar" >"$trabajo/salida.txt" 2>&1 </dev/null || codigo=$?
[ "$codigo" = 10 ] || falla "the run beside the script ended with $codigo: $(cat "$trabajo/salida.txt")"
[ ! -e "$trabajo/central/segunda.inicio" ] || falla "a second script ran beside the first"
[ ! -e "$trabajo/central/primera.hecho" ] || falla "the first script ended before the check"

echo "== Busy three runs in a row: estado needs a person"
for vez in tercera cuarta; do
  codigo=0
  SUBIDA=$vez estacion "$enviar" >/dev/null 2>&1 </dev/null || codigo=$?
  [ "$codigo" = 10 ] || falla "the $vez run beside the script ended with $codigo"
done
codigo=0
estacion estado "@Server=;@DbName=VENTAS;@Usuario=vendedor1;" >"$trabajo/estado.txt" 2>&1 </dev/null ||
  codigo=$?
[ "$codigo" = 48 ] || falla "estado ended with $codigo, not 16 + 32 (folder busy): $(cat "$trabajo/estado.txt")"
grep -q 'estuvo ocupada por otro programa en las últimas 3 ejecuciones de enviar' "$trabajo/estado.txt" ||
  falla "estado does not say the folder was busy: $(cat "$trabajo/estado.txt")"

echo "== After the script has ended: through"
touch "$trabajo/central/fin"
esperar "$trabajo/central/primera.hecho" || falla "the first script never ended"
codigo=0
for ((n = 0; n < 5; n++)); do  # the script's cmd.exe is gone a moment after its mark
  codigo=0
  SUBIDA=quinta estacion "$enviar" >"$trabajo/salida.txt" 2>&1 </dev/null || codigo=$?
  [ "$codigo" = 10 ] || break
done
[ "$codigo" = 0 ] || falla "the run after the script ended with $codigo: $(cat "$trabajo/salida.txt")"
[ -e "$trabajo/central/quinta.hecho" ] || falla "the run after the script ran no script"

wine taskkill /F /IM cmd.exe >/dev/null 2>&1 </dev/null || true
[ "$fallos" = 0 ] || exit 1
echo "All went as expected."
