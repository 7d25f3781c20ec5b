#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// Files are Windows-1252; memory is UTF-8.

// Every character that Windows-1252 cannot hold becomes "?"; invalid UTF-8
// sequences become "?" too. Never fails.
std::string Utf8ACp1252(std::string_view utf8);
// The same, appended to `destino`.
void AgregarCp1252(std::string& destino, std::string_view utf8);

// Every byte maps: the five bytes that Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number,
// as Windows maps them.
std::string Cp1252AUtf8(std::string_view cp1252);

}  // namespace tolvane
