# Shared by the Windows test scripts (sourced): a Unix path as Windows sees
# it under Wine (drive Z: is /), and a failure counted in `fallos` and told
# on standard error.
fallos=0
ventanas() { printf 'Z:%s' "${1//\//\\}"; }
falla() {
  echo "FAILED: $*" >&2
  fallos=$((fallos + 1))
}
