#include "l10n/display_formats.h"

#include "l10n/icu_text.h"
#include "l10n/whole_figure.h"

#include <QHash>
#include <QRegularExpression>

#include <unicode/dtptngen.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/ucurr.h>

#include <cmath>
#include <map>
#include <stdexcept>

namespace tavrik {

namespace {

using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;

void check(UErrorCode status, const char *what)
{
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU could not build ") + what + ": " +
                                 u_errorName(status));
}

std::unique_ptr<icu::SimpleDateFormat> dateFormat(const icu::UnicodeString &pattern,
                                                  const icu::Locale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    check(status, "a date format");
    // Local fields are handed over as if they were UTC (see utcOfLocalFields), so the format
    // shows Qt's local time whatever ICU thinks the zone is.
    format->setTimeZone(*icu::TimeZone::getGMT());
    return format;
}

std::unique_ptr<icu::SimpleDateFormat> skeletonFormat(icu::DateTimePatternGenerator &generator,
                                                      const char16_t *skeleton,
                                                      const icu::Locale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString pattern = generator.getBestPattern(skeleton, status);
    check(status, "a date pattern");
    return dateFormat(pattern, locale);
}

UDate utcOfLocalFields(const QDateTime &local)
{
    return static_cast<UDate>(QDateTime(local.date(), local.time(), Qt::UTC).toMSecsSinceEpoch());
}

QString formatted(const icu::SimpleDateFormat &format, const QDateTime &local)
{
    icu::UnicodeString text;
    format.format(utcOfLocalFields(local), text);
    return fromIcu(text);
}

// A format of the day alone, and the texts it has written: a list shows thousands of rows
// dated on a few dozen days. The text depends on the local day only, so it is kept by that
// day; emptied when it would keep more than daysKept of them.
struct DayFormat
{
    static constexpr qsizetype daysKept = 1024;

    std::unique_ptr<icu::SimpleDateFormat> format;
    mutable QHash<qint64, QString> byDay;

    QString of(const QDateTime &at) const
    {
        if (!at.isValid())
            return {};
        const QDateTime local = at.toLocalTime();
        const qint64 day = local.date().toJulianDay();
        if (const auto found = byDay.constFind(day); found != byDay.cend())
            return *found;
        if (byDay.size() >= daysKept)
            byDay.clear();
        return *byDay.insert(day, formatted(*format, local));
    }
};

// The common settings of every number: half away from zero, no sign on a zero.
LocalizedNumberFormatter numberFormat(const icu::Locale &locale)
{
    return NumberFormatter::withLocale(locale)
        .roundingMode(UNUM_ROUND_HALFUP)
        .sign(UNUM_SIGN_NEGATIVE);
}

} // namespace

struct DisplayFormats::Impl
{
    QString localeName;
    icu::Locale locale;
    DayFormat monthDay;
    DayFormat yearMonthDay;
    std::unique_ptr<icu::SimpleDateFormat> hourMinute;
    DayFormat dayMonth;
    LocalizedNumberFormatter tenge;
    LocalizedNumberFormatter tengeWithTiyn;
    LocalizedNumberFormatter percent;
    LocalizedNumberFormatter decimal;
    LocalizedNumberFormatter measure;
    LocalizedNumberFormatter oneDecimal;
    LocalizedNumberFormatter plainAmount;
    // A formatter per currency code met so far (a handful).
    mutable std::map<QString, LocalizedNumberFormatter> currencies;

    static QString date(const icu::SimpleDateFormat &format, const QDateTime &at)
    {
        if (!at.isValid())
            return {};
        return formatted(format, at.toLocalTime());
    }

    // A figure that cannot be shown as a whole number (not finite, beyond qint64) shows as
    // noFigure in every pattern: ICU would write "∞" or hundreds of digits. Any other is
    // formatted as it stands, without the noise of binary arithmetic.
    static QString number(const LocalizedNumberFormatter &format, double value)
    {
        if (!wholeFigure(value, FigureRounding::halfAwayFromZero))
            return noFigure;
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString text =
            format.formatDouble(figureAsItStands(value), status).toString(status);
        if (U_FAILURE(status))
            return QString::number(value);
        return fromIcu(text);
    }

    static QString whole(const LocalizedNumberFormatter &format, std::optional<qint64> value)
    {
        if (!value)
            return noFigure;
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString text = format.formatInt(*value, status).toString(status);
        if (U_FAILURE(status))
            return QString::number(*value);
        return fromIcu(text);
    }

    const LocalizedNumberFormatter &currency(const QString &code) const
    {
        auto found = currencies.find(code);
        if (found != currencies.end())
            return found->second;
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString isoCode = toIcu(code);
        const char16_t *terminated = isoCode.getTerminatedBuffer();
        const icu::CurrencyUnit unit(terminated, status);
        check(status, "a currency");
        // The currency's own decimals, and more where the amount has them: money as it stands.
        const int32_t decimals = ucurr_getDefaultFractionDigits(terminated, &status);
        check(status, "a currency's decimals");
        return currencies
            .emplace(code, numberFormat(locale)
                               .unit(unit)
                               .unitWidth(UNUM_UNIT_WIDTH_NARROW)
                               .precision(Precision::minFraction(decimals)))
            .first->second;
    }
};

DisplayFormats::DisplayFormats(const QString &localeName)
{
    auto impl = std::make_unique<Impl>();
    impl->localeName = localeName;
    impl->locale = icu::Locale(localeName.toLatin1().constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(impl->locale, status));
    check(status, "the date patterns");
    impl->monthDay.format = skeletonFormat(*generator, u"MMMd", impl->locale);
    impl->yearMonthDay.format = skeletonFormat(*generator, u"yMMMd", impl->locale);
    impl->hourMinute = skeletonFormat(*generator, u"Hm", impl->locale);
    impl->dayMonth.format = dateFormat(u"d MMMM", impl->locale);

    const icu::CurrencyUnit tenge(u"KZT", status);
    check(status, "the tenge");
    impl->tenge = numberFormat(impl->locale)
                      .unit(tenge)
                      .unitWidth(UNUM_UNIT_WIDTH_NARROW)
                      .precision(Precision::integer());
    impl->tengeWithTiyn = numberFormat(impl->locale)
                              .unit(tenge)
                              .unitWidth(UNUM_UNIT_WIDTH_NARROW)
                              .precision(Precision::minFraction(2));
    impl->percent =
        numberFormat(impl->locale).unit(icu::NoUnit::percent()).precision(Precision::integer());
    impl->decimal = numberFormat(impl->locale).precision(Precision::maxFraction(3));
    // Every digit of the figure as it stands (Impl::number), none added.
    impl->measure = numberFormat(impl->locale).precision(Precision::unlimited());
    impl->oneDecimal = numberFormat(impl->locale).precision(Precision::fixedFraction(1));
    impl->plainAmount = numberFormat(impl->locale).precision(Precision::minFraction(2));
    m_impl = std::move(impl);
}

DisplayFormats::~DisplayFormats() = default;

const QString &DisplayFormats::localeName() const
{
    return m_impl->localeName;
}

QString DisplayFormats::monthDay(const QDateTime &at) const
{
    return m_impl->monthDay.of(at);
}

QString DisplayFormats::yearMonthDay(const QDateTime &at) const
{
    return m_impl->yearMonthDay.of(at);
}

QString DisplayFormats::hourMinute(const QDateTime &at) const
{
    return Impl::date(*m_impl->hourMinute, at);
}

QString DisplayFormats::yearMonthDayTime(const QDateTime &at) const
{
    if (!at.isValid())
        return {};
    return yearMonthDay(at) + QLatin1Char(' ') + hourMinute(at);
}

QString DisplayFormats::dayMonth(const QDateTime &at) const
{
    return m_impl->dayMonth.of(at);
}

QString DisplayFormats::tenge(double amount) const
{
    if (!wholeFigure(amount, FigureRounding::halfAwayFromZero))
        return noFigure;
    // Whole tenge as a whole number; an amount with tiyn with them, so that the figures of one
    // page add up (a total of 1 250 000,75 beside 625 000 paid and 625 000,75 left).
    const double stands = figureAsItStands(amount);
    if (stands == std::trunc(stands))
        return Impl::whole(m_impl->tenge, wholeFigure(stands, FigureRounding::towardZero));
    return Impl::number(m_impl->tengeWithTiyn, stands);
}

QString DisplayFormats::tengeFigure(double amount) const
{
    const double stands = figureAsItStands(amount);
    return Impl::number(stands == std::trunc(stands) ? m_impl->measure : m_impl->plainAmount,
                        stands);
}

QString DisplayFormats::money(double amount, const std::optional<QString> &currencyCode) const
{
    static const QRegularExpression isoCode(QStringLiteral("^[A-Za-z]{3}$"));
    const QString code = currencyCode.value_or(QString()).trimmed();
    // Tenge is shown the same whether the record names it or not.
    if (code.isEmpty() || code.compare(QLatin1String("KZT"), Qt::CaseInsensitive) == 0)
        return tenge(amount);
    if (!wholeFigure(amount, FigureRounding::halfAwayFromZero))
        return noFigure;
    if (!isoCode.match(code).hasMatch())
        return Impl::number(m_impl->plainAmount, amount) + QLatin1Char(' ') + code;
    return Impl::number(m_impl->currency(code.toUpper()), amount);
}

QString DisplayFormats::percent(double value) const
{
    return Impl::whole(m_impl->percent, wholeFigure(value, FigureRounding::halfAwayFromZero));
}

QString DisplayFormats::decimal(double value) const
{
    return Impl::number(m_impl->decimal, value);
}

QString DisplayFormats::measure(double value) const
{
    return Impl::number(m_impl->measure, value);
}

QString DisplayFormats::oneDecimal(double value) const
{
    return Impl::number(m_impl->oneDecimal, value);
}

std::shared_ptr<const DisplayFormats> lookupDisplayFormats(const QString &localeName)
{
    static std::map<QString, std::shared_ptr<const DisplayFormats>> built;
    auto found = built.find(localeName);
    if (found != built.end())
        return found->second;
    auto formats = std::make_shared<const DisplayFormats>(localeName);
    built.emplace(localeName, formats);
    return formats;
}

} // namespace tavrik
