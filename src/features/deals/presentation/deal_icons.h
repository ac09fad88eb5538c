#pragma once

namespace tavrik::dealIcons {

// Material Symbols Rounded code points of the deal screens.
constexpr char32_t phone = 0xF0D4;
constexpr char32_t whatsApp = 0xE0C9;
constexpr char32_t email = 0xE159;
constexpr char32_t stage = 0xEBCB;
constexpr char32_t nextStep = 0xE6B1;
constexpr char32_t expectedClose = 0xEFD6;
constexpr char32_t probability = 0xE88E;
constexpr char32_t value = 0xF1B6;
constexpr char32_t source = 0xF106;
constexpr char32_t territory = 0xEBB8;
constexpr char32_t owner = 0xF20B;
constexpr char32_t lead = 0xF106;
constexpr char32_t updated = 0xE5D5;

} // namespace tavrik::dealIcons
