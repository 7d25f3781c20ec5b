#!/bin/sh
# Sample upload script of a station (C:\PEDIDOS_AUTO\Subir.cmd), as a POSIX
# shell script under its suite name (GNU coreutils). It puts PEDIDOS.TXT into
# the central folder $CENTRAL under a name of its own (station, time, process
# and a random part, only letters, digits, ".", "_" and "-"), so that an
# upload never overwrites one the central site has not taken yet; the copy
# goes under a hidden name first and is renamed once complete, so that a
# download never takes half a file. Any failure ends it with a code other
# than 0, and tolvane then uploads the file again next time.
#
# The central folder is another site's: whatever stands in it may be a
# trap. The hidden copy is created only where nothing stood (dd's excl: a
# link or anything else planted under that name makes the upload fail,
# never written through), under a name nobody can guess in advance, and
# PEDIDOS.TXT is read only as the regular file it is (nofollow). The copy
# may be read by the central folder's group (0640), by nobody else.
set -eu
export LC_ALL=C
umask 027
central=${CENTRAL:?"CENTRAL must name the central folder"}
estacion=$(printf '%s' "${ESTACION:-$(hostname 2>/dev/null || uname -n)}" | tr -c 'A-Za-z0-9._-' '_')
case $estacion in
  [A-Za-z0-9]*) ;;
  *) estacion="estacion$estacion" ;;
esac
if [ -L PEDIDOS.TXT ] || [ ! -f PEDIDOS.TXT ]; then
  echo "Subir.cmd: PEDIDOS.TXT no es un archivo común" >&2
  exit 1
fi
azar=$(od -An -N8 -tx1 /dev/urandom | tr -dc '0-9a-f')
nombre="$estacion-$(date +%Y%m%d%H%M%S)-$$-$azar.TXT"
parcial="$central/.$nombre.parcial"
trap 'rm -f -- "$parcial"' EXIT
dd if=PEDIDOS.TXT iflag=nofollow of="$parcial" conv=excl,fsync bs=65536 status=none
# -T: a folder or a link to one planted under the final name is not moved into.
mv -T -- "$parcial" "$central/$nombre"
trap - EXIT
