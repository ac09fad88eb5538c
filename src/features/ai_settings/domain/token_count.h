#pragma once

#include <QJsonValue>
#include <QString>

namespace tavrik {

class DisplayFormats;

// A count as the usage report sends it: a JSON number cut toward zero, 0 for null or absent.
// Any other value (a numeric text included), or a number beyond the 64-bit range, fails the
// read with JsonTypeError naming the key.
qint64 strictCount(const QJsonValue &value, const char *key);

// A count for display: the digits grouped in threes from the end with plain spaces (U+0020) in
// every language, "1 000", "1 234 567"; a minus sign stays in front of the first group.
QString formatTokenCount(qint64 count);

// A duration in seconds for display, with one decimal in the language's decimal sign ("1.5",
// Russian "1,5"); "—" beyond the range of figures.
QString formatSeconds(double seconds, const DisplayFormats &formats);

// part of total in percent, rounded to the nearest whole number with halves away from zero,
// in exact integer arithmetic (23 of 40 is 58); 0 when total is not above 0.
int ratePercent(qint64 part, qint64 total);

} // namespace tavrik
