# Shared by the Windows test scripts (sourced): a Unix path as Windows sees
# it under Wine (drive Z: is /), a failure counted in `fallos` and told on
# standard error, and the script's output through a file.
fallos=0
ventanas() { printf 'Z:%s' "${1//\//\\}"; }
falla() {
  echo "FAILED: $*" >&2
  fallos=$((fallos + 1))
}

# Runs the calling script ($0) again with the same arguments and all its
# output through a file, shown once it has ended, and exits with its code; in
# that inner run it returns at once. A Wine process started on demand during
# the run (Wine's own, outliving it) would otherwise inherit CTest's pipe and
# keep the test waiting for it to close.
por_archivo() {
  [ -z "${TOLVANE_POR_ARCHIVO:-}" ] || return 0
  local registro codigo=0
  registro=$(mktemp)
  TOLVANE_POR_ARCHIVO=1 "$0" "$@" >"$registro" 2>&1 </dev/null || codigo=$?
  cat "$registro"
  rm -f "$registro"
  exit "$codigo"
}
