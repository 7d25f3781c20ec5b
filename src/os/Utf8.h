#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// U+FFFD, which stands for what is not a character.
inline constexpr char32_t kCaracterReemplazo = 0xFFFD;

// The one reader of UTF-8: the code point that starts at `texto[i]`, with `i`
// moved past it. What is not well-formed UTF-8 (a stray byte, a sequence cut
// short, an overlong form, an encoded surrogate, beyond U+10FFFF) yields
// kCaracterReemplazo once for each maximal subpart of the bad sequence, as
// Unicode recommends: `i` moves past the bytes that could still have begun a
// character and no further, so the byte that broke the sequence is read again
// and nothing that follows is swallowed. `i` must be below texto.size().
char32_t LeerUtf8(std::string_view texto, std::size_t& i);

// `punto` (a code point other than a surrogate) appended as UTF-8.
void EscribirUtf8(std::string& destino, char32_t punto);

}  // namespace tolvane
