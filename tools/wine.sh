#!/bin/sh
# Runs a command (the Windows build's CTest) with one Wine prefix made afresh
# for this run and one wineserver kept up for all of it, so that each test
# program starts in a fraction of a second and no test sees what an earlier
# run left on its drive C:.
#
#   tools/wine.sh <prefix folder> <command> [arguments]
set -eu
prefijo=$1
shift
export WINEPREFIX="$prefijo" WINEARCH=win64
# Quiet, and no Mono or Gecko installer asked for when the prefix is made.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The tests that run tolvane.exe may empty this prefix's drive C: (and no
# other's: tests/support/UnidadesDelSistema.h).
export TOLVANE_PREFIJO_DE_PRUEBA="$prefijo"
rm -rf "$prefijo"
mkdir -p "$prefijo"
wineserver --persistent
# The server, and every program of the prefix, goes with the run, also one
# that is interrupted.
trap 'wineserver --kill 2>/dev/null || true' EXIT
wineboot --init >/dev/null 2>&1
"$@"
