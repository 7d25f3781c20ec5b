#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// Text helpers shared by the core. Letter case is folded for ASCII letters
// only, which is what the suite's keys, names and SQL words need.
std::string Recortar(std::string_view texto);
std::string Mayusculas(std::string_view texto);
bool IgualesSinMayusculas(std::string_view a, std::string_view b);
// Position of `buscado` in `texto` ignoring letter case, or npos.
std::size_t BuscarSinMayusculas(std::string_view texto, std::string_view buscado,
                                std::size_t desde = 0);
// `texto` (UTF-8) cut to at most `bytes` bytes, never inside a character,
// with "…" when something was cut: what a message quotes of outside text.
std::string Abreviado(std::string_view texto, std::size_t bytes);

}  // namespace tolvane
