#pragma once

namespace tavrik {

// Which of the two fixed themes a value belongs to.
enum class Brightness { light, dark };

} // namespace tavrik
