#!/bin/sh
# Sample download script of a receiving station
# (C:\RECIBIR\PEDIDOS\Descargar.cmd), as a POSIX shell script under its suite
# name (GNU coreutils). It joins every file waiting in the central folder
# $CENTRAL into one PEDIDOS_AUTO/PEDIDOS.TXT (tolvane reads a joined file:
# the empty lines between the files and orders that come twice are harmless)
# and then removes from $CENTRAL only the files it joined, so that a file
# uploaded meanwhile waits for the next download. The joined file is written
# under a hidden name and renamed once complete and on disk. A PEDIDOS.TXT
# that tolvane has not taken yet is left as it is: nothing is fetched over
# it. Any failure ends it with a code other than 0, and tolvane then imports
# nothing.
#
# The central folder is another site's: it takes only regular files whose
# names are plain (a letter or digit first, then letters, digits, ".", "_"
# and "-", ending in .TXT, what Subir.cmd makes), reads each without
# following a link or waiting on a pipe (dd's nofollow and nonblock, so that
# one swapped in after the check is not read either), and removes exactly
# the names it read. A link, a pipe, a folder, a file it may not read or
# another name is left where it is and named on standard error, so that it
# holds up no other file. What it writes only its owner can read.
set -eu
export LC_ALL=C
umask 077
central=${CENTRAL:?"CENTRAL must name the central folder"}
if [ -L PEDIDOS_AUTO ]; then
  echo "Descargar.cmd: PEDIDOS_AUTO es un enlace" >&2
  exit 1
fi
mkdir -p PEDIDOS_AUTO
if [ -e PEDIDOS_AUTO/PEDIDOS.TXT ] || [ -L PEDIDOS_AUTO/PEDIDOS.TXT ]; then
  exit 0
fi
parcial=$(mktemp PEDIDOS_AUTO/.PEDIDOS.XXXXXXXXXX)
trap 'rm -f -- "$parcial"' EXIT
exec 3>>"$parcial"
# The names taken, as the positional parameters: exact, whatever they hold.
set --
for archivo in "$central"/*.TXT; do
  nombre=${archivo##*/}
  case $nombre in
    \*.TXT) continue ;;  # nothing matched
    [A-Za-z0-9]*.TXT) ;;
    *) nombre="" ;;
  esac
  case $nombre in *[!A-Za-z0-9._-]*) nombre="" ;; esac
  if [ -z "$nombre" ] || [ -L "$archivo" ] || [ ! -f "$archivo" ] || [ ! -r "$archivo" ]; then
    printf 'Descargar.cmd: se deja en %s, sin tomarlo: %s\n' "$central" \
      "$(printf '%s' "${archivo##*/}" | tr -c 'A-Za-z0-9._ -' '?')" >&2
    continue
  fi
  dd if="$archivo" iflag=nofollow,nonblock bs=65536 status=none >&3
  set -- "$@" "$archivo"
done
exec 3>&-
if [ $# -eq 0 ]; then
  exit 0
fi
sync -- "$parcial"
mv -T -- "$parcial" PEDIDOS_AUTO/PEDIDOS.TXT
trap - EXIT
sync -- PEDIDOS_AUTO
# A file that cannot be removed is downloaded again next time; the rows it
# brings are there already and are left out.
rm -f -- "$@" || echo "Descargar.cmd: no se pudo quitar de $central todo lo tomado" >&2
