/*
 * Windows-only bridge between UTF-8 strings and the UTF-16 the Win32 API takes, plus a mapping
 * from Win32 error codes to errno values. Each conversion calls the Win32 function twice: first to
 * measure, then to fill.
 */
#ifdef _WIN32

#include <windows.h>

#include <cerrno>

#include "os/Ancho.h"

namespace tolvane {

std::wstring Ancho(std::string_view utf8) {
  // Empty input returns at once, without calling the API.
  if (utf8.empty()) return {};
  // The length is passed explicitly, so the input needs no terminating null and the result carries
  // none.
  const int largo = static_cast<int>(utf8.size());
  const int anchos = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), largo, nullptr, 0);
  std::wstring resultado(static_cast<std::size_t>(anchos), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), largo, resultado.data(), anchos);
  return resultado;
}

std::string DesdeAncho(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int largo = static_cast<int>(utf16.size());
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), largo, nullptr, 0, nullptr, nullptr);
  std::string resultado(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), largo, resultado.data(), bytes, nullptr, nullptr);
  return resultado;
}

int ErrnoDeWin32(unsigned long codigo) {
  switch (codigo) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return EEXIST;
    // Any code not listed becomes EIO.
    default:
      return EIO;
  }
}

}  // namespace tolvane

#endif
