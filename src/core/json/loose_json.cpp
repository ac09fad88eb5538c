#include "core/json/loose_json.h"

#include "core/json/json_numbers.h"

#include "core/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QVariant>

#include <cmath>
#include <limits>

namespace tavrik {

namespace {

// 2^63: the first double above the range of qint64 (every double below it converts safely).
constexpr double wholeLimit = 9223372036854775808.0;

bool isWhole(double number)
{
    return std::isfinite(number) && std::trunc(number) == number && number >= -wholeLimit &&
           number < wholeLimit;
}

bool isIntegral(double number)
{
    return std::isfinite(number) && number == std::trunc(number) &&
           number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

} // namespace

std::optional<QString> looseText(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<double> parseDecimal(const QString &text)
{
    // QString::toDouble alone would also take "nan", "inf" and "infinity".
    static const QRegularExpression grammar(
        QStringLiteral(R"(^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?$)"));
    const QString trimmed = text.trimmed();
    if (!grammar.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<double> looseNumber(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return std::nullopt;
        return number;
    }
    if (value.isString())
        return parseDecimal(value.toString());
    return std::nullopt;
}

std::optional<qint64> looseWholeNumber(const QJsonValue &value)
{
    if (value.isDouble()) {
        // Qt keeps integers that fit as such; a larger whole number arrives as a double.
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong)
            return variant.toLongLong();
        const double number = value.toDouble();
        if (!isWhole(number))
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    if (value.isString()) {
        static const QRegularExpression digits(QStringLiteral(R"(^[+-]?\d+$)"));
        const QString trimmed = value.toString().trimmed();
        if (!digits.match(trimmed).hasMatch())
            return std::nullopt;
        bool ok = false;
        const qint64 number = trimmed.toLongLong(&ok, 10);
        if (!ok)
            return std::nullopt;
        return number;
    }
    return std::nullopt;
}

QString looseIdentifier(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return value.toVariant().toString();
    return {};
}

std::optional<qint64> looseTruncatedInteger(const QJsonValue &value)
{
    if (value.isDouble()) {
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong)
            return variant.toLongLong();
        const double truncated = std::trunc(value.toDouble());
        if (!isWhole(truncated))
            return std::nullopt;
        return static_cast<qint64>(truncated);
    }
    return looseWholeNumber(value);
}

QString textForm(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    return QString::fromUtf8(jsonText(value));
}

bool looseFlag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isString())
        return value.toString() == QLatin1String("1");
    if (value.isDouble()) {
        const std::optional<qint64> whole = looseWholeNumber(value);
        return whole && *whole != 0;
    }
    return false;
}

std::optional<QString> trimmedTextForm(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return textForm(value).trimmed();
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
        if (const auto whole = jsonInteger(value))
            return QString::number(*whole);
        const double number = value.toDouble();
        // A whole number beyond 64 bits (1e19) is no version anyone gave: it reads as absent.
        if (!std::isfinite(number) || number == std::trunc(number))
            return std::nullopt;
        return QString::number(number);
    }
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    default:
        return std::nullopt;
    }
}

std::optional<int> jsonWholeNumber(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        return isIntegral(number) ? std::optional<int>(static_cast<int>(number)) : std::nullopt;
    }
    if (!value.isString())
        return std::nullopt;
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = value.toString();
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

QString firstJsonText(const QJsonObject &json, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        if (std::optional<QString> text = jsonTextForm(json.value(QLatin1String(key))))
            return *text;
    return {};
}

} // namespace tavrik
