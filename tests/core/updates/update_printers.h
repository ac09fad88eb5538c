/*
 * Lets GoogleTest print an AppUpdate field by field in failure messages, through the PrintTo hook
 * it finds by argument-dependent lookup.
 */
#pragma once

#include "core/updates/app_update.h"

#include <ostream>

namespace tavrik {

inline void PrintTo(const AppUpdate &update, std::ostream *out)
{
    *out << "{" << update.version.toStdString() << ", build " << update.build << ", "
         << update.url.toStdString() << ", notes \"" << update.notes.toStdString() << "\", "
         << (update.mandatory ? "mandatory" : "optional") << "}";
}

} // namespace tavrik
