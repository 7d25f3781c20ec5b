#!/bin/sh
# Sample upload script of a station (C:\PEDIDOS_AUTO\Subir.cmd), as a POSIX
# shell script under its suite name. It puts PEDIDOS.TXT into the central
# folder $CENTRAL under a name of its own (station, time and process), so
# that an upload never overwrites one the central site has not taken yet;
# the copy goes under a hidden name first and is renamed once complete, so
# that a download never takes half a file. Any failure ends it with a code
# other than 0, and tolvane then uploads the file again next time.
set -eu
central=${CENTRAL:?"CENTRAL must name the central folder"}
estacion=${ESTACION:-$(hostname)}
nombre="$estacion-$(date +%Y%m%d%H%M%S)-$$.TXT"
cp PEDIDOS.TXT "$central/.$nombre.parcial"
mv "$central/.$nombre.parcial" "$central/$nombre"
