#pragma once

namespace tavrik::leadIcons {

// Material Symbols Rounded code points of the lead screens.
constexpr char32_t phone = 0xF0D4;
constexpr char32_t whatsApp = 0xE0C9;
constexpr char32_t email = 0xE159;
constexpr char32_t stage = 0xF106;
constexpr char32_t source = 0xE8AF;
constexpr char32_t organization = 0xEA40;
constexpr char32_t industry = 0xE1A1;
constexpr char32_t territory = 0xEBB8;
constexpr char32_t website = 0xE88E;
constexpr char32_t owner = 0xF20B;
constexpr char32_t updated = 0xE5D5;

} // namespace tavrik::leadIcons
