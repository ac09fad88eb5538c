#pragma once

namespace tavrik::hardwareIcons {

// Material Symbols Rounded code points of the hardware screen.
constexpr char32_t catalogue = 0xEA59;
constexpr char32_t refresh = 0xE5D5;
constexpr char32_t hinge = 0xF1B5;
constexpr char32_t runner = 0xF101;
constexpr char32_t handle = 0xF108;
constexpr char32_t leg = 0xEFED;    // also shelf supports and other hardware
constexpr char32_t length = 0xE41C; // also the hole spacing
constexpr char32_t load = 0xEB43;
constexpr char32_t softClose = 0xE068;
constexpr char32_t colour = 0xE40A;
constexpr char32_t overlay = 0xE53B;
constexpr char32_t angle = 0xEA3B;
constexpr char32_t cup = 0xE39E;
constexpr char32_t mounting = 0xE869;

} // namespace tavrik::hardwareIcons
