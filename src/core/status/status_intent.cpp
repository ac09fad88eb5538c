/*
 * Gives a status intent's text and icon code point through two switches without a default, so a
 * compiler that warns about unhandled enumerators can point at a new one.
 */
#include "core/status/status_intent.h"

namespace tavrik {

QString toString(StatusIntent intent)
{
    switch (intent) {
    case StatusIntent::success:
        return QStringLiteral("StatusIntent.success");
    case StatusIntent::warning:
        return QStringLiteral("StatusIntent.warning");
    case StatusIntent::danger:
        return QStringLiteral("StatusIntent.danger");
    case StatusIntent::info:
        return QStringLiteral("StatusIntent.info");
    case StatusIntent::neutral:
        return QStringLiteral("StatusIntent.neutral");
    }
    // Reached by a value cast from outside the enumerators: a null string.
    return {};
}

char32_t iconOf(StatusIntent intent)
{
    switch (intent) {
    case StatusIntent::success:
        return 0xF0BE;
    case StatusIntent::warning:
        return 0xEFD6;
    case StatusIntent::danger:
        return 0xF8B6;
    case StatusIntent::info:
        return 0xE88E;
    case StatusIntent::neutral:
        return 0xE1A1;
    }
    // Such a value gets the neutral icon.
    return 0xE1A1;
}

} // namespace tavrik
