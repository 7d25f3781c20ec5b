#pragma once

// The ODBC C API, for this folder only.
#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <string>

namespace tolvane {

// The wide API is UTF-16 on every platform the program runs on (unixODBC's
// default build and Windows).
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "SQLWCHAR must be UTF-16");

inline SQLWCHAR* Ancho(std::u16string& texto) {
  return reinterpret_cast<SQLWCHAR*>(texto.data());
}

inline bool Exito(SQLRETURN rc) {
  return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

}  // namespace tolvane
