#!/bin/sh
# Sample download script of a receiving station
# (C:\RECIBIR\PEDIDOS\Descargar.cmd), as a POSIX shell script under its suite
# name. It joins every file waiting in the central folder $CENTRAL into one
# PEDIDOS_AUTO/PEDIDOS.TXT (tolvane reads a joined file: the empty lines
# between the files and orders that come twice are harmless) and then
# removes from $CENTRAL only the files it joined, so that a file uploaded
# meanwhile waits for the next download. A PEDIDOS.TXT that tolvane has not
# taken yet is left as it is: nothing is fetched over it. Any failure ends
# it with a code other than 0, and tolvane then imports nothing.
set -eu
central=${CENTRAL:?"CENTRAL must name the central folder"}
mkdir -p PEDIDOS_AUTO
[ -e PEDIDOS_AUTO/PEDIDOS.TXT ] && exit 0
parcial=PEDIDOS_AUTO/.PEDIDOS.parcial
lista=PEDIDOS_AUTO/.tomados
: > "$parcial"
: > "$lista"
for archivo in "$central"/*.TXT; do
  [ -f "$archivo" ] || continue
  cat "$archivo" >> "$parcial"
  printf '%s\n' "$archivo" >> "$lista"
done
if [ ! -s "$lista" ]; then
  rm -f "$parcial" "$lista"
  exit 0
fi
mv "$parcial" PEDIDOS_AUTO/PEDIDOS.TXT
while IFS= read -r archivo; do
  rm -f "$archivo"
done < "$lista"
rm -f "$lista"
