#pragma once

#include <QJsonValue>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tavrik {

// The whole number a JSON number stands for, when it is one that fits in 64 bits: an integer
// as given (every digit kept), or a real without fraction inside the range of qint64. None
// for anything else, so a number a server or a store sends beyond that range (1e19) reads as
// absent; converting it would be undefined behaviour.
std::optional<qint64> jsonInteger(const QJsonValue &value);

// The same for a real already read.
std::optional<qint64> wholeNumberOf(double number);

// A figure as a server sent it, read once for every reader of figures.
struct JsonFigure
{
    double number = 0;
    // The figure as a whole number when it is one inside qint64; written without fraction, with
    // every digit (9007199254740993 stays itself, which a double cannot hold).
    std::optional<qint64> whole;
};

// The figure a server value holds: a JSON number, or a text that writes a decimal number
// ("7", "7.0", " -2.5e3 ", "+3", ".5"). Servers send figures as texts as often as numbers, and
// a figure reads the same whichever way it came: every reader of figures starts here. None for
// anything else: other texts ("nan", "inf", "0x1A", "12,5", "1 500"), a number too large for a
// double, flags, lists, maps, null and a missing value.
std::optional<JsonFigure> jsonFigure(const QJsonValue &value);

// The same for a text alone (a typed quantity, a value turned into text).
std::optional<JsonFigure> figureOfText(const QString &text);

} // namespace tavrik
