#pragma once

namespace tolvane {

// The suite lays out its forms in twips (1/1440 inch); at 96 dots per inch a
// pixel is 15 twips. Rounded to the nearest pixel (a remainder of exactly
// half a pixel cannot happen with whole twips).
constexpr int Pixeles(int twips) {
  return (twips + 7) / 15;
}

}  // namespace tolvane
