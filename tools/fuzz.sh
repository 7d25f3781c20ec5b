#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer: the transfer-file
# reader, the SQL dialect translation and the parameter text. Builds the
# targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of their own, then runs each for a bounded time.
#
#   tools/fuzz.sh [seconds per target] [build folder]     (60, build-fuzz)
#
# Each target starts from the inputs kept in tests/fixtures/fuzz/<target> and
# grows a working corpus in <build folder>/corpus/<target>. An input that
# crashes or breaks a promise is written to <build folder>/hallazgos/<target>/:
# once the fault is fixed, copy it to tests/fixtures/fuzz/<target>/ so that
# `make test` replays it. Exits with 1 when a target found something.
set -euo pipefail

segundos=${1:-60}
construccion=${2:-build-fuzz}
fuente=$(cd "$(dirname "$0")/.." && pwd)
objetivos=(LectorPedidos TraduccionSql ParametrosInicio)

CC=clang CXX=clang++ cmake -S "$fuente" -B "$construccion" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_FUZZ=ON -DTOLVANE_TESTS=OFF >/dev/null
for objetivo in "${objetivos[@]}"; do
  cmake --build "$construccion" -j 2 --target "fuzz_$objetivo"
done

hallazgo=0
resumen=""
for objetivo in "${objetivos[@]}"; do
  corpus="$construccion/corpus/$objetivo"
  hallazgos="$construccion/hallazgos/$objetivo"
  registro="$construccion/$objetivo.log"
  mkdir -p "$corpus" "$hallazgos"
  echo "== $objetivo: $segundos s"
  if ! "$construccion/fuzz/fuzz_$objetivo" -max_total_time="$segundos" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$hallazgos/" \
      "$corpus" "$fuente/tests/fixtures/fuzz/$objetivo" >"$registro" 2>&1; then
    hallazgo=1
    echo "   HALLAZGO: $(ls "$hallazgos")"
    grep -E "promesa rota|ERROR: |SUMMARY" "$registro" | head -5 || true
  fi
  ejecuciones=$(sed -n 's/^stat::number_of_executed_units: *//p' "$registro")
  resumen+="$objetivo: ${ejecuciones:-?} ejecuciones, corpus de $(ls "$corpus" | wc -l) entradas"$'\n'
done
echo
printf '%s' "$resumen"
exit $hallazgo
