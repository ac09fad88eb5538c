#pragma once

#include <chrono>

// The fixed sizes, corner radii and durations every component shares. Screens take these values
// from here instead of repeating numbers, so one change restyles the whole application.
namespace tavrik::tokens {

using namespace std::chrono_literals;

// Corner radii (logical pixels).
inline constexpr int cardRadius = 12;
inline constexpr int controlRadius = 8; // buttons, text fields, snack bars, chips, navigation tiles
inline constexpr int dialogRadius = 16; // dialogs and the top of bottom sheets

// Sizes.
inline constexpr int buttonHeight = 48;
inline constexpr int buttonHorizontalPadding = 24;
inline constexpr int fieldHorizontalPadding = 16;
inline constexpr int fieldVerticalPadding = 12;
inline constexpr int navigationBarHeight = 72;
inline constexpr int iconSize = 20;
inline constexpr int readableWidth = 720;
inline constexpr int cardPadding = 16;

// Durations of the design system, always taken through motionOf.
inline constexpr std::chrono::milliseconds pressDuration = 100ms;
inline constexpr std::chrono::milliseconds liftDuration = 100ms;
inline constexpr std::chrono::milliseconds iconFillDuration = 200ms;
inline constexpr std::chrono::milliseconds entranceDuration = 300ms;
inline constexpr std::chrono::milliseconds entranceStaggerStep = 20ms;
inline constexpr int entranceMaxSteps = 6;
inline constexpr std::chrono::milliseconds counterDuration = 420ms;
inline constexpr std::chrono::milliseconds busyCycle = 1400ms;
// A swiped card springing back to its place.
inline constexpr std::chrono::milliseconds swipeSettleDuration = 200ms;
inline constexpr std::chrono::milliseconds busyMotionProbe = 300ms;
// The theme change is not shortened under reduced motion.
inline constexpr std::chrono::milliseconds themeChangeDuration = 200ms;

} // namespace tavrik::tokens
