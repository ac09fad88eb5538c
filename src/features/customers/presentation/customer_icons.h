#pragma once

namespace tavrik::customerIcons {

// Material Symbols Rounded code points of the customer screens.
constexpr char32_t customers = 0xEA40;
constexpr char32_t website = 0xE88E;
constexpr char32_t industry = 0xE1A1;
constexpr char32_t territory = 0xEBB8;
constexpr char32_t employees = 0xF20B;
constexpr char32_t revenue = 0xF1B6;
constexpr char32_t updated = 0xE5D5;

} // namespace tavrik::customerIcons
