#pragma once

// The icon-font glyphs of the team screen and its dialogs.
namespace tavrik::teamIcons {

inline constexpr char32_t add = 0xE7FE;            // person_add
inline constexpr char32_t refresh = 0xE5D5;        // refresh
inline constexpr char32_t more = 0xE5D4;           // more_vert
inline constexpr char32_t restore = 0xE8B3;        // restore
inline constexpr char32_t changePosition = 0xEA67; // badge
inline constexpr char32_t revoke = 0xE510;         // person_off
inline constexpr char32_t lock = 0xE897;           // lock
inline constexpr char32_t group = 0xE7EF;          // group
inline constexpr char32_t close = 0xE5CD;          // close
inline constexpr char32_t error = 0xE000;          // error
inline constexpr char32_t info = 0xE88E;           // info
inline constexpr char32_t warning = 0xE002;        // warning
inline constexpr char32_t invited = 0xE86C;        // check_circle

} // namespace tavrik::teamIcons
