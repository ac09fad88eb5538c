/*
 * Each check first cleans the text, lets an empty result pass and then tests the rest, by a
 * pattern or, for the e-mail address, by the two characters it must hold.
 */
#include "features/company_details/domain/company_details_checks.h"

#include <QRegularExpression>

namespace tavrik::companyDetailsChecks {

namespace {

bool matchesWhole(const QString &text, const QRegularExpression &pattern)
{
    // hasMatch() is content with a match anywhere, so it is the ^ and $ in the pattern that make
    // it cover the whole text.
    return pattern.match(text).hasMatch();
}

} // namespace

bool isValidBin(const QString &text)
{
    static const QRegularExpression twelveDigits(QStringLiteral("^[0-9]{12}$"));
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || matchesWhole(trimmed, twelveDigits);
}

bool isValidEmail(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ||
           (trimmed.contains(QLatin1Char('@')) && trimmed.contains(QLatin1Char('.')));
}

QString ibanOf(const QString &text)
{
    QString account = text;
    // Turns "KZ12 3456 7890 1234 5678" into 20 characters, KZ and 18 more, which isValidIban()
    // accepts. A tab inside the account stays and makes it fail.
    account.remove(QLatin1Char(' '));
    return account.trimmed();
}

bool isValidIban(const QString &text)
{
    static const QRegularExpression kazakhIban(QStringLiteral("^KZ[A-Za-z0-9]{18}$"));
    const QString account = ibanOf(text);
    return account.isEmpty() || matchesWhole(account, kazakhIban);
}

bool isValidBic(const QString &text)
{
    static const QRegularExpression bic(QStringLiteral("^[A-Za-z0-9]{8,11}$"));
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || matchesWhole(trimmed, bic);
}

} // namespace tavrik::companyDetailsChecks
