#include "core/json/json_numbers.h"

#include "l10n/whole_figure.h"

#include <QMetaType>
#include <QRegularExpression>
#include <QVariant>

#include <cmath>

namespace tavrik {

std::optional<qint64> wholeNumberOf(double number)
{
    // NaN differs from itself, so it fails here too; the range is wholeFigure's.
    if (number != std::trunc(number))
        return std::nullopt;
    return wholeFigure(number, FigureRounding::towardZero);
}

std::optional<qint64> jsonInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // A number written without fraction or exponent that fits is kept as an integer.
    const QVariant exact = value.toVariant();
    if (exact.typeId() == QMetaType::LongLong)
        return exact.toLongLong();
    return wholeNumberOf(value.toDouble());
}

std::optional<JsonFigure> figureOfText(const QString &text)
{
    // QString::toDouble alone would also take "nan", "inf" and "infinity".
    static const QRegularExpression grammar(
        QStringLiteral(R"(^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?$)"));
    static const QRegularExpression digits(QStringLiteral(R"(^[+-]?\d+$)"));
    const QString trimmed = text.trimmed();
    if (!grammar.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // Digits alone are read as an integer, so no digit is lost to the double.
    if (digits.match(trimmed).hasMatch()) {
        const qint64 whole = trimmed.toLongLong(&ok, 10);
        if (ok)
            return JsonFigure{number, whole};
    }
    return JsonFigure{number, wholeNumberOf(number)};
}

std::optional<JsonFigure> jsonFigure(const QJsonValue &value)
{
    if (value.isString())
        return figureOfText(value.toString());
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number))
        return std::nullopt;
    return JsonFigure{number, jsonInteger(value)};
}

} // namespace tavrik
