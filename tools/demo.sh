#!/usr/bin/env bash
# The main job end to end, on one machine and without a display: station A
# exports its pending orders unattended and its upload script puts the
# transfer file in a central folder; station B's download script fetches it
# and station B imports it unattended.
#
#   tools/demo.sh <build folder>        (make demo)
#
# Everything lives under <build folder>/demo and is made afresh on each run.
set -euo pipefail

construccion=$(cd "${1:-build}" && pwd)
tolvane="$construccion/src/tolvane"
demo="$construccion/demo"
central="$demo/central"
[ -x "$tolvane" ] || { echo "demo: no program at $tolvane; build first" >&2; exit 1; }

rm -rf "$demo"
mkdir -p "$central"
# Unattended runs need no display: make sure none is used.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# Runs the program as station $1 (its own drive C and databases).
en_estacion() {
  local estacion=$1
  shift
  TOLVANE_RAIZ="$demo/$estacion" TOLVANE_DATOS="$demo/$estacion/datos" "$tolvane" "$@"
}

base_de() { echo "$demo/$1/datos/VENTAS.db"; }

contar() {
  sqlite3 "$(base_de "$1")" "$2"
}

resumen() {
  local estacion=$1
  printf '  %-10s orders: %3s  pending: %3s  passed on: %3s  lines: %3s\n' "$estacion" \
    "$(contar "$estacion" "SELECT COUNT(*) FROM MV_CPTE WHERE TC = 'NP'")" \
    "$(contar "$estacion" "SELECT COUNT(*) FROM MV_CPTE WHERE TC = 'NP' AND (NROCOMPROBANTEASOCIADO = '' OR NROCOMPROBANTEASOCIADO IS NULL)")" \
    "$(contar "$estacion" "SELECT COUNT(*) FROM MV_CPTE WHERE NROCOMPROBANTEASOCIADO = 'AUTO'")" \
    "$(contar "$estacion" "SELECT COUNT(*) FROM MV_CPTEINSUMOS WHERE TC = 'NP'")"
}

# Runs a step, prints its exit code and keeps going whatever it is.
paso() {
  local titulo=$1
  shift
  echo "\$ $titulo"
  set +e
  "$@"
  local codigo=$?
  set -e
  echo "  exit code: $codigo"
}

echo "== Stations"
# A station is made on purpose; a transfer never makes one.
en_estacion estacionA crear-estacion --base VENTAS
en_estacion estacionB crear-estacion --base VENTAS
en_estacion estacionA generar-estacion --base VENTAS --pedidos 5 --lineas 3
en_estacion estacionB generar-estacion --base VENTAS --pedidos 2 --lineas 1 --primer-numero 900

# The sample scripts (examples/guiones; the POSIX versions here): each upload
# goes to the central folder under a name of its own, and the download joins
# every waiting file and removes only what it joined.
fuente=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$demo/estacionA/c/PEDIDOS_AUTO" "$demo/estacionB/c/RECIBIR/PEDIDOS"
cp "$fuente/examples/guiones/posix/Subir.cmd" "$demo/estacionA/c/PEDIDOS_AUTO/"
cp "$fuente/examples/guiones/posix/Descargar.cmd" "$demo/estacionB/c/RECIBIR/PEDIDOS/"
export CENTRAL="$central" ESTACION=estacionA
resumen estacionA
resumen estacionB

echo
echo "== Station A sends its pending orders"
paso 'tolvane "@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"' \
  en_estacion estacionA "@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"
primera=$(ls "$central" | head -n 1)
echo "  central folder: $primera," \
  "$(($(wc -l < "$central/$primera") - 1)) statements; the values of the first one:"
sed -n 2p "$central/$primera" | iconv -f WINDOWS-1252 -t UTF-8 | sed 's/.*  VALUES /    /'
resumen estacionA

echo
echo "== Station A gets two more orders and sends again before B receives"
en_estacion estacionA generar-estacion --base VENTAS --pedidos 2 --lineas 2 --primer-numero 100
paso 'tolvane "...@ParametroAdicional=ENVIAR;"' \
  en_estacion estacionA "@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"
echo "  central folder: $(ls "$central" | tr '\n' ' ')"

echo
echo "== Station A's status: what the next run would find, and its last runs"
paso 'tolvane estado "@Server=;@DbName=VENTAS;@Usuario=vendedor1;"' \
  en_estacion estacionA estado "@Server=;@DbName=VENTAS;@Usuario=vendedor1;"

echo
echo "== Station B receives them"
paso 'tolvane "@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=Recibir;"' \
  en_estacion estacionB "@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=Recibir;"
resumen estacionB
if [ -e "$demo/estacionB/c/RECIBIR/PEDIDOS/PEDIDOS_AUTO/PEDIDOS.TXT" ]; then
  echo "  the received file is still there"
else
  echo "  the received file was imported and deleted"
fi

echo
echo "== A mistyped database name is no new station"
paso 'tolvane "@Server=;@DbName=VENTSA;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"' \
  en_estacion estacionA "@Server=;@DbName=VENTSA;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"

echo
echo "== Nothing pending any more at station A"
paso 'tolvane "...@ParametroAdicional=ENVIAR;"' \
  en_estacion estacionA "@Server=;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"

echo
echo "== What the common start-up left before each transfer"
for estacion in estacionA estacionB; do
  printf '  %-10s accesses logged: %s  command time-out key of the statistics database: %s\n' \
    "$estacion" "$(contar "$estacion" "SELECT COUNT(*) FROM Control_Acceso")" \
    "$(sqlite3 "$demo/$estacion/datos/KT_JWHLTTUEHPMD.db" \
      "SELECT Valor FROM ta_configuracion WHERE Clave = 'TIMEOUT'")"
done
echo "  lookup catalogue: $construccion/src/consultas.qxt," \
  "$(stat -c %s "$construccion/src/consultas.qxt") bytes"

echo
echo "== Report pages of station B"
informes="$demo/informes"
mkdir -p "$informes"
paso "tolvane informe ventas --BaseDeDatos VENTAS --strNombreArchivo $informes/ventas.htm --ConDetalle" \
  en_estacion estacionB informe ventas --BaseDeDatos VENTAS \
  --strNombreArchivo "$informes/ventas.htm" --Titulo "Pedidos recibidos" --ConDetalle
paso "tolvane informe diferencias --BaseDeDatos VENTAS --strNombreArchivo $informes/diferencias.htm" \
  en_estacion estacionB informe diferencias --BaseDeDatos VENTAS \
  --strNombreArchivo "$informes/diferencias.htm" --Titulo "Diferencias a conciliar"
echo "  open them in a browser: xdg-open $informes/ventas.htm"

echo
echo "== Station B's run journal (one JSON line a run)"
cat "$demo/estacionB/datos/tolvane.jsonl"

echo
echo "Files of the demo: $demo"
