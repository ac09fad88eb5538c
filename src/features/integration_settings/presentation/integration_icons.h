#pragma once

// The icon-font glyphs of the integrations screen.
namespace tavrik::integrationIcons {

inline constexpr char32_t info = 0xE88E;   // info
inline constexpr char32_t lock = 0xE897;   // lock
inline constexpr char32_t remove = 0xE872; // delete
inline constexpr char32_t save = 0xE161;   // save
inline constexpr char32_t badge = 0xEA67;  // badge
inline constexpr char32_t store = 0xEA12;  // storefront

} // namespace tavrik::integrationIcons
