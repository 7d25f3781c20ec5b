/*
 * Tests the UTF-8 reader and writer. LeerUtf8 decodes one code point at an index it advances and
 * returns kCaracterReemplazo for a bad sequence. Leer drives it over a whole string. The table
 * checks that a cut sequence never swallows the valid byte after it, and that each written code
 * point reads back whole.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "os/Utf8.h"

namespace tolvane {
namespace {

// Every code point read, one U+FFFD for each maximal subpart of a bad sequence.
std::u32string Leer(std::string_view texto) {
  std::u32string puntos;
  // Ends only because LeerUtf8 advances i by at least one byte on every call, bad bytes included.
  for (std::size_t i = 0; i < texto.size();) puntos += LeerUtf8(texto, i);
  return puntos;
}

// A cut sequence yields one replacement and the byte that cut it is read again; overlong,
// surrogate and out-of-range forms yield one replacement per byte.
TEST(Utf8, CadaSecuenciaMalaEsUnReemplazoYNadaSeTraga) {
  constexpr char32_t R = kCaracterReemplazo;
  static const struct {
    const char* caso;
    std::string utf8;
    std::u32string puntos;
  } casos[] = {
      {"ASCII", "ab", U"ab"},
      {"two, three and four bytes", "\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80", U"ñ€😀"},
      {"the edges", "\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", U"\u0080\uFFFF\U0010FFFF"},
      {"a stray continuation", "a\x80z", {U'a', R, U'z'}},
      {"a byte that never starts one", "\xFF\xFE\xC0\xC1", {R, R, R, R}},
      {"cut short by an ASCII byte", "\xE2\x82z", {R, U'z'}},
      {"cut short at the end", "a\xF0\x9F\x98", {U'a', R}},
      {"cut short by another start", "\xE2\xC3\xB1", {R, U'ñ'}},
      {"an overlong two-byte form", "\xC0\xAF", {R, R}},
      {"an overlong three-byte form", "\xE0\x80\xAF", {R, R, R}},
      {"an overlong four-byte form", "\xF0\x80\x80\xAF", {R, R, R, R}},
      {"an encoded surrogate", "\xED\xA0\x80", {R, R, R}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"a five-byte form", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
  };
  // The case name identifies which row failed.
  for (const auto& caso : casos) {
    EXPECT_EQ(Leer(caso.utf8), caso.puntos) << caso.caso;
  }
}

TEST(Utf8, LoEscritoSeLeeIgual) {
  // The values sit on each side of the one-, two-, three- and four-byte length limits, plus NUL
  // and the replacement character.
  for (const char32_t punto : {U'\0', U'A', U'\u00F1', U'\u07FF', U'\u0800', U'\u20AC', U'\uFFFD',
                               U'\U00010000', U'\U0010FFFF'}) {
    std::string utf8;
    EscribirUtf8(utf8, punto);
    std::size_t i = 0;
    EXPECT_EQ(LeerUtf8(utf8, i), punto) << static_cast<std::uint32_t>(punto);
    // The index must land exactly at the end, so the writer emits no extra bytes and the reader
    // consumes all of them.
    EXPECT_EQ(i, utf8.size()) << static_cast<std::uint32_t>(punto);
  }
}

}  // namespace
}  // namespace tolvane
