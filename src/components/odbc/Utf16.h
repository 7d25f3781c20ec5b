#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// ODBC's wide API speaks UTF-16 (SQLWCHAR) with every driver and driver
// manager, whatever the locale of the process; memory is UTF-8. Neither
// conversion fails: what is not a character becomes U+FFFD.
std::u16string AUtf16(std::string_view utf8);
std::string DesdeUtf16(std::u16string_view utf16);

}  // namespace tolvane
