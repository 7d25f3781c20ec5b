#pragma once

class QKeyEvent;

namespace tolvane {

// Windows virtual-key codes of the keys the suite's controls react to.
namespace tecla {
inline constexpr int kRetroceso = 8;      // Backspace
inline constexpr int kCero = 48;          // "0" of the main keyboard; "1".."9" follow
inline constexpr int kCeroNumerico = 96;  // "0" of the numeric keypad; "1".."9" follow
}  // namespace tecla

// The Windows virtual-key code of a key event, so that code written against
// those codes keeps working: Backspace gives 8, a digit of the main keyboard
// 48-57 and a digit of the numeric keypad 96-105. Any other key gives 0,
// which no control reacts to.
int CodigoTecla(const QKeyEvent& evento);

}  // namespace tolvane
