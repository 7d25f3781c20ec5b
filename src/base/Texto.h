#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// Text helpers shared by the core, on UTF-8 text. Letter case is that of
// every letter of Windows-1252, the code page of the suite's files: á and Á,
// ñ and Ñ, œ and Œ, ÿ and Ÿ are one letter in two cases; a capital is as
// long in bytes as its small letter.
std::string Recortar(std::string_view texto);
std::string Mayusculas(std::string_view texto);
bool IgualesSinMayusculas(std::string_view a, std::string_view b);
// "1 pedido", "3 pedidos": a count with its noun in the number it takes.
std::string Cantidad(long long n, std::string_view singular, std::string_view plural);
// Position of `buscado` in `texto` ignoring letter case, or npos.
std::size_t BuscarSinMayusculas(std::string_view texto, std::string_view buscado,
                                std::size_t desde = 0);
// `texto` (UTF-8) cut to at most `bytes` bytes, never inside a character,
// with "…" when something was cut: what a message quotes of outside text.
std::string Abreviado(std::string_view texto, std::size_t bytes);

}  // namespace tolvane
