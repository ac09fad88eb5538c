#pragma once

namespace tavrik {

// The tone of an empty state: neutral draws in the outline colour, success in the success
// status colour.
enum class StateTone { neutral, success };

} // namespace tavrik
