# What the Windows build takes from outside: SQLite from the amalgamation of
# the same version as the Linux build's (tools/sqlite-amalgama.sh fetches and
# checks it), ODBC from Windows' own odbc32, and the host's CLI11 and
# nlohmann/json.
set(TOLVANE_SQLITE_AMALGAMA "" CACHE PATH "Folder holding sqlite3.c and sqlite3.h")
if(NOT EXISTS "${TOLVANE_SQLITE_AMALGAMA}/sqlite3.c")
  message(FATAL_ERROR "TOLVANE_SQLITE_AMALGAMA must name the folder of sqlite3.c "
                      "(tools/sqlite-amalgama.sh <folder> puts it there)")
endif()
add_library(tolvane_sqlite3 STATIC ${TOLVANE_SQLITE_AMALGAMA}/sqlite3.c)
target_include_directories(tolvane_sqlite3 SYSTEM PUBLIC ${TOLVANE_SQLITE_AMALGAMA})
# The options of Debian's build that change answers or limits, so that both
# systems answer alike.
target_compile_definitions(tolvane_sqlite3 PRIVATE
  SQLITE_THREADSAFE=1 SQLITE_DEFAULT_FILE_FORMAT=4 SQLITE_DEFAULT_SYNCHRONOUS=2
  SQLITE_DEFAULT_WAL_SYNCHRONOUS=2 SQLITE_LIKE_DOESNT_MATCH_BLOBS SQLITE_MAX_VARIABLE_NUMBER=250000
  SQLITE_MAX_COLUMN=2000 SQLITE_MAX_EXPR_DEPTH=1000 SQLITE_MAX_SCHEMA_RETRY=25
  SQLITE_ENABLE_COLUMN_METADATA SQLITE_ENABLE_MATH_FUNCTIONS SQLITE_ENABLE_UPDATE_DELETE_LIMIT
  SQLITE_ENABLE_FTS3 SQLITE_ENABLE_FTS3_PARENTHESIS SQLITE_ENABLE_FTS3_TOKENIZER SQLITE_ENABLE_FTS4
  SQLITE_ENABLE_FTS5 SQLITE_ENABLE_RTREE SQLITE_SECURE_DELETE SQLITE_SOUNDEX SQLITE_TEMP_STORE=1
  SQLITE_USE_URI=1 SQLITE_OMIT_LOOKASIDE)
add_library(SQLite::SQLite3 ALIAS tolvane_sqlite3)

add_library(tolvane_odbc32 INTERFACE)
target_link_libraries(tolvane_odbc32 INTERFACE odbc32)
add_library(ODBC::ODBC ALIAS tolvane_odbc32)

# CLI11 is header-only: the host's copy serves, from a folder of its own so
# that no other host header comes before MinGW's.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/cli11)
file(CREATE_LINK /usr/include/CLI ${CMAKE_BINARY_DIR}/cli11/CLI SYMBOLIC)
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/cli11)

# So is nlohmann/json.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/nlohmann-json)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/nlohmann-json/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE
                           ${CMAKE_BINARY_DIR}/nlohmann-json)
