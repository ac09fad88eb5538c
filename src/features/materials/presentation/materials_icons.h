#pragma once

namespace tavrik::materialsIcons {

// Material Symbols Rounded code points of the materials screen.
constexpr char32_t catalogue = 0xE72C;
constexpr char32_t add = 0xE145;
constexpr char32_t refresh = 0xE5D5;
constexpr char32_t board = 0xEB54;
constexpr char32_t edge = 0xE22F;
constexpr char32_t measure = 0xE41C;
constexpr char32_t fitsThickness = 0xEA16;
constexpr char32_t sheetDimensions = 0xE85B;
constexpr char32_t colour = 0xE40A;

} // namespace tavrik::materialsIcons
