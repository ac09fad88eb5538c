#include "features/auth/domain/company_initials.h"

#include <QStringList>

namespace tavrik {

namespace {

// The first `count` characters, a character being a whole code point (an emoji is not cut in
// half).
QString leading(const QString &text, int count)
{
    int end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    return text.left(end);
}

QString initials(const QString &name, bool firstMayBeEmpty)
{
    const QStringList words = name.split(QLatin1Char(' '));
    if (words.size() >= 2 && !words.at(1).isEmpty() && (firstMayBeEmpty || !words.at(0).isEmpty()))
        return (leading(words.at(0), 1) + leading(words.at(1), 1)).toUpper();
    return leading(name, 2).toUpper();
}

} // namespace

QString registrationInitials(const QString &companyName)
{
    const QString name = companyName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("TR");
    // A trimmed name never starts with an empty word.
    return initials(name, true);
}

QString invitationInitials(const QString &companyName)
{
    return initials(companyName, false);
}

} // namespace tavrik
