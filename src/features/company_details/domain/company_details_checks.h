#pragma once

#include <QString>

namespace tavrik::companyDetailsChecks {

// The form checks of the Kazakh identifiers and the e-mail address; every requisite is
// optional, so an empty text always passes. Only the form is checked, never a check digit.

// Exactly twelve digits 0 to 9 (after trimming).
bool isValidBin(const QString &text);
// Holds an "@" and a "." anywhere (after trimming).
bool isValidEmail(const QString &text);
// The account as it is sent: every space removed, then trimmed.
QString ibanOf(const QString &text);
// "KZ" in capitals followed by 18 Latin letters or digits (of ibanOf(text)).
bool isValidIban(const QString &text);
// 8 to 11 Latin letters or digits (after trimming).
bool isValidBic(const QString &text);

} // namespace tavrik::companyDetailsChecks
