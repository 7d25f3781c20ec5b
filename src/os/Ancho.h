#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

namespace tolvane {

// Windows' own API speaks UTF-16; memory is UTF-8. What is not a character
// becomes U+FFFD.
std::wstring Ancho(std::string_view utf8);
std::string DesdeAncho(std::wstring_view utf16);

// GetLastError() as the errno value the file layer reports (DiscoComun.h).
int ErrnoDeWin32(unsigned long codigo);

}  // namespace tolvane

#endif
