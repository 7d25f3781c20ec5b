#!/bin/sh
# Kills the real program with SIGKILL many times in the middle of exports and
# imports (tests/sync/fiabilidad/CaidasTest.cpp), and after each kill checks
# that a fresh run leaves every order exported, uploaded and imported once.
# `make test` tries 10 kills per test; this tries as many as asked.
#
#   tools/caidas.sh [build folder] [kills per test] [seed]
#
# An export kill costs about 2.5 s and an import kill about 4 s (the program
# checks once a second whether its script has ended).
set -eu

build=${1:-build}
caidas=${2:-200}
semilla=${3:-$(date +%s)}

cmake --build "$build" --target test_sync tolvane
echo "caídas por prueba: $caidas, semilla: $semilla"
TOLVANE_CAIDAS=$caidas TOLVANE_CAIDAS_SEMILLA=$semilla \
  "$build/tests/test_sync" --gtest_filter='Caidas.*'
