#pragma once

#include <string>

namespace tolvane {

// What the system's error `codigo` (an errno value) means, in Spanish, as
// every text an operator reads: the system's own text depends on a locale
// the machine may not have.
std::string TextoDeErrno(int codigo);

}  // namespace tolvane
