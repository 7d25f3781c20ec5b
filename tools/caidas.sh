#!/bin/sh
# Kills the real program with SIGKILL many times in the middle of exports and
# imports, also while their scripts run (tests/sync/fiabilidad/CaidasTest.cpp),
# and after each kill checks that a fresh run leaves every order and line
# exported, uploaded and imported exactly once; and while `estado` and the
# previews (-n) run, checking that each kill left every file as it was.
# `make test` tries 120 export kills, 60 import kills and 30 of estado and the
# previews; this tries as many as asked (the import test half as many, the
# look a quarter).
#
#   tools/caidas.sh [build folder] [export kills] [seed]     (build, 3000, now)
#
# A kill and the run after it cost about a tenth of a second.
set -eu

build=${1:-build}
caidas=${2:-3000}
semilla=${3:-$(date +%s)}

cmake --build "$build" --target test_sync tolvane
echo "caídas en el envío: $caidas, semilla: $semilla"
TOLVANE_CAIDAS=$caidas TOLVANE_CAIDAS_SEMILLA=$semilla \
  "$build/tests/test_sync" --gtest_filter='Caidas.*'
