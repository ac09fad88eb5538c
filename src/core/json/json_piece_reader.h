#pragma once

#include "core/json/json_outline.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

namespace tavrik {

// Reads the one JSON value of a text a piece at a time, so that a reply of megabytes is parsed
// between turns of the event loop instead of holding the window through one long parse. The
// text is outlined by its brackets (jsonOutline); an object or list larger than a piece is
// entered and its members or elements parsed a run at a time; everything else is parsed whole.
// What comes out is what jsonValueOfText gives for the text. A text it cannot read so (not
// JSON, a broken piece, nesting the whole reading refuses) is left to the whole reading.
// Nothing is read before the first call: a walk through a text larger than a piece (the reply's
// outline, an object's members) ends the call it was made in.
class JsonPieceReader
{
public:
    static constexpr qsizetype defaultPieceSize = 64 * 1024;

    explicit JsonPieceReader(QByteArray text, qsizetype pieceSize = defaultPieceSize);
    // The outline points into the text it holds.
    JsonPieceReader(const JsonPieceReader &) = delete;
    JsonPieceReader &operator=(const JsonPieceReader &) = delete;

    // Parses pieces until `budget` is spent (one at least) or a walk through a large text was
    // made; false once nothing is left to read.
    bool readSome(std::chrono::milliseconds budget);
    // The value, once everything is read; none when the text is to be read whole.
    std::optional<QJsonValue> result() const;

private:
    // An object or list too large for one piece, being read.
    struct Container
    {
        QString key; // under which its object holds it; unused in a list
        std::optional<QList<std::pair<QString, jsonOutline::Span>>> members;
        qsizetype nextMember = 0;
        std::optional<jsonOutline::Elements> elements;
        QJsonObject object;
        QJsonArray array;
    };

    // Enters an object or list: false when it cannot be outlined or nests too deeply.
    bool start(jsonOutline::Span span, QString key);
    // Reads one piece of the innermost container, or finishes it: false when the text is
    // left to the whole reading.
    bool step();
    bool stepObject(Container &container);
    bool stepArray(Container &container);
    // Parses the elements in [begin, end), `count` of them, into the innermost list.
    bool appendRun(qsizetype begin, qsizetype end, qsizetype count);
    // The value of a span as the whole reading gives it, if its nesting there is allowed.
    std::optional<QJsonValue> piece(jsonOutline::Span span) const;
    bool nestsWithinLimit(jsonOutline::Span span) const;
    // An object or list too large to be parsed as one piece.
    bool isLarge(jsonOutline::Span span) const;
    // Ends the innermost container and puts its value where it belongs.
    void close();

    QByteArray m_text;
    qsizetype m_pieceSize;
    std::optional<jsonOutline::Span> m_root; // once outlined
    bool m_walkedWhole = false;
    std::vector<Container> m_open;
    std::optional<QJsonValue> m_result;
    bool m_whole = false;
};

} // namespace tavrik
