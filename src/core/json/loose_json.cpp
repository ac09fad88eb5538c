/*
 * Converts JSON values of uncertain type into texts, numbers and flags, giving none, an empty text
 * or a fixed flag where a value does not fit. The numeric readers share jsonFigure, whose result
 * holds a double and, when there is one, a 64-bit whole number. The text readers build on one
 * another: textForm takes any value, scalarTextForm narrows it to scalars, trimmedTextForm trims
 * and filledTextForm drops what is left empty.
 */
#include "core/json/loose_json.h"

#include "core/json/json_numbers.h"

#include "core/json/ordered_json.h"
#include "l10n/whole_figure.h"

#include <QRegularExpression>
#include <QVariant>

#include <cmath>
#include <limits>

namespace tavrik {

std::optional<QString> looseText(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    // Trimmed before the test for emptiness, so a text of blanks alone is none.
    QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<double> parseDecimal(const QString &text)
{
    const std::optional<JsonFigure> figure = figureOfText(text);
    return figure ? std::optional(figure->number) : std::nullopt;
}

std::optional<double> looseNumber(const QJsonValue &value)
{
    const std::optional<JsonFigure> figure = jsonFigure(value);
    return figure ? std::optional(figure->number) : std::nullopt;
}

std::optional<qint64> looseWholeNumber(const QJsonValue &value)
{
    const std::optional<JsonFigure> figure = jsonFigure(value);
    return figure ? figure->whole : std::nullopt;
}

QString looseIdentifier(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // Goes through QVariant because QJsonValue::toString gives an empty text for a number.
    if (value.isDouble())
        return value.toVariant().toString();
    return {};
}

std::optional<qint64> looseTruncatedInteger(const QJsonValue &value)
{
    const std::optional<JsonFigure> figure = jsonFigure(value);
    if (!figure)
        return std::nullopt;
    // The whole figure is preferred to the double, which cannot hold every integer above 2^53:
    // 9007199254740993 would become 9007199254740992.
    if (figure->whole)
        return figure->whole;
    return wholeFigure(figure->number, FigureRounding::towardZero);
}

QString textForm(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    return QString::fromUtf8(jsonText(value));
}

std::optional<QString> scalarTextForm(const QJsonValue &value)
{
    // The kinds are checked first because textForm would turn null into the text "null" and a list
    // into its JSON.
    if (value.isString() || value.isDouble() || value.isBool())
        return textForm(value);
    return std::nullopt;
}

bool looseFlag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isString())
        return value.toString() == QLatin1String("1");
    if (value.isDouble()) {
        // A fraction has no whole figure, so 0.5 is false here, while activeMark takes it as true.
        const std::optional<qint64> whole = looseWholeNumber(value);
        return whole && *whole != 0;
    }
    return false;
}

std::optional<QString> trimmedTextForm(const QJsonValue &value)
{
    std::optional<QString> text = scalarTextForm(value);
    if (text)
        *text = text->trimmed();
    return text;
}

std::optional<QString> filledTextForm(const QJsonValue &value)
{
    std::optional<QString> text = trimmedTextForm(value);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

bool activeMark(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString()) {
        // The text is not trimmed: " 1" is not active.
        const QString text = value.toString();
        return text.toLower() == QLatin1String("true") || text == QLatin1String("1");
    }
    return true;
}

std::optional<QString> jsonTextForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // Integers are tried first so that they keep all their digits; the double form below
        // writes at most six significant ones, 1.23456789 as "1.23457".
        if (const auto whole = jsonInteger(value))
            return QString::number(*whole);
        const double number = value.toDouble();
        // A whole number beyond 64 bits (1e19) is no version anyone gave: it reads as absent.
        if (!std::isfinite(number) || number == std::trunc(number))
            return std::nullopt;
        return QString::number(number);
    }
    default:
        return std::nullopt;
    }
}

std::optional<int> jsonWholeNumber(const QJsonValue &value)
{
    const std::optional<qint64> whole = looseWholeNumber(value);
    // The range is checked in 64 bits, before the cast could change the value: 2147483648 gives
    // none.
    if (!whole || *whole < std::numeric_limits<int>::min() ||
        *whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*whole);
}

QString firstJsonText(const QJsonObject &json, std::initializer_list<const char *> keys)
{
    // A missing key has no text form and the search goes on, but an empty text counts as found and
    // ends it.
    for (const char *key : keys)
        if (std::optional<QString> text = jsonTextForm(json.value(QLatin1String(key))))
            return *text;
    return {};
}

} // namespace tavrik
