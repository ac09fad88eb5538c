#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest print texts (and lists of them) readably in failures and parameter names.
// Global, for argument-dependent lookup on QString.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
