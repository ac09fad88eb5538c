#pragma once

// Code points of the icon font used by the memory screen.
namespace tavrik::memoryIcons {

inline constexpr char32_t memory = 0xEA4A;  // memory
inline constexpr char32_t info = 0xE88E;    // info
inline constexpr char32_t confirm = 0xE668; // confirm
inline constexpr char32_t more = 0xE5D4;    // more_vert
inline constexpr char32_t edit = 0xF097;    // edit
inline constexpr char32_t remove = 0xE92E;  // delete
inline constexpr char32_t refresh = 0xE5D5; // refresh

} // namespace tavrik::memoryIcons
