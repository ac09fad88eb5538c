#pragma once

#include <QString>

#include <unicode/unistr.h>

namespace tavrik {

// Texts across the border to ICU (both sides are UTF-16).
inline icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

inline QString fromIcu(const icu::UnicodeString &text)
{
    return QString::fromUtf16(text.getBuffer(), text.length());
}

} // namespace tavrik
