#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// `texto` from outside the program (a file name, a path, a journal's
// message) as a line of text output quotes it: between « and », every
// control character (line ends among them, C1's and Unicode's line and
// paragraph separators too) and every byte that is not UTF-8 written as
// \xHH, so that no name can print a line of its own or move the cursor.
std::string Citado(std::string_view texto);

}  // namespace tolvane
