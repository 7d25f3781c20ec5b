#!/bin/sh
# CTest's emulator for the Windows test programs that start tolvane.exe
# (tests/CMakeLists.txt, PROGRAMA): the program under Wine with its output
# through a file, shown once it has ended. A Wine process started on demand
# during the test that outlives it (Wine's own services stay while a killed
# run leaves a process behind) would otherwise inherit CTest's pipe and keep
# CTest waiting for it to close until the time-out.
#
#   tools/wine-por-archivo.sh <program.exe> [arguments]
registro=$(mktemp)
codigo=0
wine "$@" >"$registro" 2>&1 </dev/null || codigo=$?
cat "$registro"
rm -f "$registro"
exit "$codigo"
