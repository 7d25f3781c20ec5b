# The connection tests of test_components under Wine. Wine's odbc32 hands
# every connection to this machine's unixODBC, so the drivers are the host's:
# Debian's SQLite ODBC driver and the Linux build's stand-in for SQL Server's
# drivers (tests/odbc/driver). unixODBC reads ODBCSYSINI and ODBCINI from the
# Unix environment of the Wine process, which a Windows program cannot set
# for itself: CTest gives ODBCSYSINI (tolvane_odbc_entorno) to each test; the
# DSNs are system DSNs of the same folder.
find_file(TOLVANE_SQLITE_ODBC_ANFITRION libsqlite3odbc.so
  PATHS /usr/lib/x86_64-linux-gnu/odbc /usr/lib/odbc /usr/lib64/odbc NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
set(tolvane_odbc_prueba "${TOLVANE_LINUX_BUILD}/tests/odbc/driver/libtolvane_odbc_prueba.so")
if(NOT TOLVANE_SQLITE_ODBC_ANFITRION OR NOT TOLVANE_LINUX_BUILD)
  message(WARNING "The ODBC tests under Wine need the SQLite ODBC driver (libsqliteodbc) and "
          "the Linux build (TOLVANE_LINUX_BUILD): they will fail")
endif()
set(tolvane_odbc_ini "${CMAKE_CURRENT_BINARY_DIR}/odbc")
file(MAKE_DIRECTORY "${tolvane_odbc_ini}")
# The same drivers and DSNs as the Linux tests write for themselves
# (tests/components/odbc/FuentesOdbc.cpp); the DSN's file is a host path.
file(WRITE "${tolvane_odbc_ini}/odbcinst.ini"
  "[SQLite3 tolvane]\nDescription=SQLite 3 (libsqliteodbc)\nDriver=${TOLVANE_SQLITE_ODBC_ANFITRION}\n\n"
  "[Servidor de prueba tolvane]\nDescription=Stand-in for SQL Server's drivers\n"
  "Driver=${tolvane_odbc_prueba}\n")
file(WRITE "${tolvane_odbc_ini}/odbc.ini"
  "[tolvane_estacion]\nDriver=SQLite3 tolvane\nDatabase=${tolvane_odbc_ini}/dsn.db\n\n"
  "[tolvane_servidor]\nDriver=Servidor de prueba tolvane\nServer=srv01.ejemplo.local\n")
set(tolvane_odbc_entorno "ODBCSYSINI=${tolvane_odbc_ini}")
