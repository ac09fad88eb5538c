#pragma once

#include <QString>

namespace tavrik {

// The colour intent of a status; the status enumerations of the features carry one per member.
enum class StatusIntent { success, warning, danger, info, neutral };

// "StatusIntent." followed by the member's name.
QString toString(StatusIntent intent);

// The icon-font code point shown beside a status of that intent.
char32_t iconOf(StatusIntent intent);

} // namespace tavrik
