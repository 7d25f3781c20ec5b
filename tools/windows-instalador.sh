#!/usr/bin/env bash
# The NSIS installer under Wine: a silent install puts tolvane.exe, its
# lookup catalogue and the sample scripts under Program Files, and the
# program it installed runs; a silent uninstall takes them away again.
#
#   tools/windows-instalador.sh <tolvane-instalar.exe>
#
# Needs WINEPREFIX (tools/wine.sh).
set -euo pipefail
instalador=$1
fuente=$(cd "$(dirname "$0")/.." && pwd)
carpeta="$WINEPREFIX/drive_c/Program Files/tolvane"
registro=$(dirname "$instalador")/instalador.log
fallos=0
# Wine's programs go to a log: a desktop process Wine starts for the
# installer's windows would keep CTest's output open for as long as it lives.
en_wine() { wine "$@" >>"$registro" 2>&1 </dev/null; }
falla() {
  echo "FAILED: $*" >&2
  fallos=$((fallos + 1))
}

en_wine "$instalador" /S
for archivo in tolvane.exe consultas.qxt ejemplos/Subir.cmd ejemplos/Descargar.cmd desinstalar.exe; do
  [ -f "$carpeta/$archivo" ] || falla "the installer left no $archivo under Program Files"
done
cmp "$carpeta/consultas.qxt" "$fuente/tests/fixtures/startup/consultas.qxt" ||
  falla "the installed consultas.qxt is not the reviewed catalogue"
cmp "$carpeta/ejemplos/Subir.cmd" "$fuente/examples/guiones/Subir.cmd" ||
  falla "the installed Subir.cmd is not the sample script"
en_wine "C:\\Program Files\\tolvane\\tolvane.exe" --help || falla "the installed program does not run"

en_wine "C:\\Program Files\\tolvane\\desinstalar.exe" /S
# The uninstaller runs from a copy of itself and returns at once.
for _ in $(seq 60); do
  [ -e "$carpeta" ] || break
  sleep 0.5
done
[ ! -e "$carpeta" ] || falla "the uninstaller left $(cd "$carpeta" && find . -type f | tr '\n' ' ')"

[ "$fallos" = 0 ] || { cat "$registro"; exit 1; }
echo "Installed and uninstalled."
