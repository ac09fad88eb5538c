#pragma once

// The icon-font glyphs of the items screen and its dialogs.
namespace tavrik::itemsIcons {

inline constexpr char32_t add = 0xE145;       // add
inline constexpr char32_t refresh = 0xE5D5;   // refresh
inline constexpr char32_t search = 0xE8B6;    // search
inline constexpr char32_t clear = 0xE5CD;     // close
inline constexpr char32_t edit = 0xE3C9;      // edit
inline constexpr char32_t inventory = 0xE179; // inventory_2
inline constexpr char32_t error = 0xE000;     // error

} // namespace tavrik::itemsIcons
