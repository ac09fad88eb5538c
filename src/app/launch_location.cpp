/*
 * Picks the start location out of the command line and gives it a leading slash, or returns
 * nothing.
 */
#include "app/launch_location.h"

#include <algorithm>

namespace tavrik {

namespace {

constexpr qsizetype maxLocationLength = 2000;

bool isPlainText(const QString &text)
{
    return std::none_of(text.cbegin(), text.cend(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

std::optional<QString> launchLocation(const QStringList &arguments)
{
    // Index 0 is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString argument = arguments[i].trimmed();
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        // The first argument that is not an option decides: if it is unusable the search ends
        // here, and later arguments are not tried. The length is measured after trimming and
        // before the slash is added, so 2,000 characters without a slash give a path of 2,001.
        if (argument.size() > maxLocationLength || !isPlainText(argument))
            return std::nullopt;
        if (argument.startsWith(QLatin1Char('/')))
            return argument;
        return QLatin1Char('/') + argument;
    }
    return std::nullopt;
}

} // namespace tavrik
