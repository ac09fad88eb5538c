#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace tavrik {

// Dates, money, percentages and quantities in the display language's own patterns, from ICU's
// locale data. Building the formatters is costly and formatting is not: screens format once,
// when their rows arrive or the language changes, and keep the texts. Dates are shown in local
// time. Figures are shown as they stand (see figureAsItStands), never rounded to fewer digits
// than they have, except where a format below says so: percentages, the three decimals of a
// quantity, the one decimal of a duration. Rounding there is half away from zero, and a value
// that rounds to zero shows no minus sign.
class DisplayFormats
{
public:
    explicit DisplayFormats(const QString &localeName);
    ~DisplayFormats();
    DisplayFormats(const DisplayFormats &) = delete;
    DisplayFormats &operator=(const DisplayFormats &) = delete;

    const QString &localeName() const;

    // Abbreviated month and day (skeleton MMMd): "Mar 5", "5 мар.".
    QString monthDay(const QDateTime &at) const;
    // Year, abbreviated month, day (skeleton yMMMd): "Mar 5, 2024", "5 мар. 2024 г.".
    QString yearMonthDay(const QDateTime &at) const;
    // The 24-hour hour and minute (skeleton Hm): "14:30".
    QString hourMinute(const QDateTime &at) const;
    // yMMMd, a blank, and Hm: the time a record was changed.
    QString yearMonthDayTime(const QDateTime &at) const;
    // The day and the full month name (pattern "d MMMM"), in the form that follows a day:
    // "5 March", Russian "5 марта".
    QString dayMonth(const QDateTime &at) const;

    // Every figure below that is not finite or lies beyond the range of qint64 (see
    // wholeFigure) shows as noFigure ("—").

    // An amount in tenge: the language's currency pattern with grouping and "₸"; whole tenge
    // without decimals ("1 250 000 ₸"), an amount with tiyn with two decimals or as many more
    // as it has ("4 875 000,50 ₸", "0,001 ₸").
    QString tenge(double amount) const;
    // The figure of tenge() without the sign, in the language's grouping: "1 250 000",
    // "4 875 000,50". What a price field starts with; typed back it reads as the same amount.
    QString tengeFigure(double amount) const;
    // The one form of money: tenge as above when there is no code or the code is KZT; in the
    // currency of another ISO code, the language's currency pattern, the currency's short
    // symbol and the decimals that currency has, more where the amount has more. A code that
    // is not three letters is written after the amount (two decimals or more) as it came.
    QString money(double amount, const std::optional<QString> &currencyCode) const;
    // A share already in percent (0 … 100), rounded to a whole number: "50%", "50 %".
    QString percent(double value) const;
    // A quantity in the language's decimal pattern, grouped, at most three decimals: "2.5",
    // "2,5", "11 545 000".
    QString decimal(double value) const;
    // A measure or count as written by hand: a whole number without decimals (35), any other
    // as it stands (12.5, 0.4, 0.001, 718.5; 0.1 + 0.2 as 0.3), never in exponent form; in the
    // language's decimal sign and grouping ("12,5", "1 200"). Typed back into a number field it
    // reads as the figure as it stands.
    QString measure(double value) const;
    // A figure with exactly one decimal, in the language's decimal sign: "1.5", "1,5", "2,0".
    QString oneDecimal(double value) const;

private:
    struct Impl;
    std::unique_ptr<const Impl> m_impl;
};

// The shared formats of a language ("en", "kk", "ru"), built at its first lookup.
std::shared_ptr<const DisplayFormats> lookupDisplayFormats(const QString &localeName);

} // namespace tavrik
