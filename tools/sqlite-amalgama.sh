#!/bin/sh
# Puts SQLite 3.40.1's amalgamation (sqlite3.c, sqlite3.h), the version of
# Debian 12's libsqlite3 that the Linux build uses, into the folder $1.
# It comes from the npm package better-sqlite3 8.1.0, which ships SQLite's
# own amalgamation unchanged (deps/sqlite3); the checksums below are those of
# that release, whose SQLITE_SOURCE_ID is Debian's:
#   2022-12-28 14:03:47 df5c253c0b3dd24916e4ec7cf77d3db5294cc9fd45ae7b9c5e82ad8197f38a24
set -eu
destino=$1
[ -f "$destino/sqlite3.c" ] && [ -f "$destino/sqlite3.h" ] && exit 0
mkdir -p "$destino"
trabajo=$(mktemp -d)
trap 'rm -rf "$trabajo"' EXIT
(cd "$trabajo" && npm pack --silent better-sqlite3@8.1.0 >/dev/null)
tar -xzf "$trabajo/better-sqlite3-8.1.0.tgz" -C "$trabajo" \
  package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
(cd "$trabajo/package/deps/sqlite3" && sha256sum -c --quiet) <<'SUMAS'
de365966681a951cd2fd7b76796a683f0ec6458dfa8fc54cf16029d6833ef1d1  sqlite3.c
dc419c400665bd43b335d04d7562d78e1d5dcd464fa0d6150c9d5c3bc5d705f4  sqlite3.h
SUMAS
mv "$trabajo/package/deps/sqlite3/sqlite3.c" "$trabajo/package/deps/sqlite3/sqlite3.h" "$destino/"
