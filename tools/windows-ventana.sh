#!/usr/bin/env bash
# Runs the Win32 window tests (test_win32.exe) under Wine on a virtual
# display, and keeps what they capture of the screen in the build folder
# (ventana-ventana.png, ventana-caja.png).
#
#   tools/windows-ventana.sh <test_win32.exe>
#
# Needs WINEPREFIX (tools/wine.sh).
set -euo pipefail
programa=$1
carpeta=$(dirname "$programa")
for pantalla in $(seq 90 99); do
  [ -e "/tmp/.X11-unix/X$pantalla" ] || [ -e "/tmp/.X$pantalla-lock" ] || break
done
Xvfb ":$pantalla" -screen 0 480x300x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$pantalla" ] && break
  sleep 0.1
done
# On a Wine desktop of its own, drawn on Xvfb (frames and all: Xvfb has no
# window manager), whatever desktop other tests' programs started without a
# display. Its output through a file: the desktop process Wine starts for the windows
# would keep CTest's output open for as long as it lives.
codigo=0
DISPLAY=":$pantalla" TOLVANE_CAPTURA="$(printf 'Z:%s' "${carpeta//\//\\}")\\ventana" \
  wine explorer /desktop=tolvane,480x300 "$programa" >"$carpeta/ventana.log" 2>&1 </dev/null ||
  codigo=$?
cat "$carpeta/ventana.log"
# The desktop's explorer does not hand on the program's exit code.
grep -q '^\[  PASSED  \]' "$carpeta/ventana.log" && ! grep -q 'FAILED' "$carpeta/ventana.log" ||
  codigo=1
for bmp in "$carpeta"/ventana-*.bmp; do
  [ -f "$bmp" ] && python3 "$(dirname "$0")/bmp-a-png.py" "$bmp" "${bmp%.bmp}.png" && rm "$bmp"
done
exit "$codigo"
