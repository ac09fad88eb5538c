#include "core/json/json_piece_reader.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonParseError>

namespace tavrik {

namespace {

// The deepest nesting the whole reading takes, counting the list jsonValueOfText wraps the
// text in.
constexpr qsizetype nestingLimit = 1024;

qsizetype sizeOf(jsonOutline::Span span)
{
    return span.end - span.begin;
}

} // namespace

JsonPieceReader::JsonPieceReader(QByteArray text, qsizetype pieceSize)
    : m_text(std::move(text))
    , m_pieceSize(std::max<qsizetype>(pieceSize, 1))
{
}

bool JsonPieceReader::start(jsonOutline::Span span, QString key)
{
    // The container itself sits one level below those open around it.
    if (1 + qsizetype(m_open.size()) + 1 > nestingLimit)
        return false;
    const QByteArrayView text(m_text);
    Container container;
    container.key = std::move(key);
    if (jsonOutline::isObject(text, span)) {
        container.members = jsonOutline::members(text, span);
        if (!container.members)
            return false;
    } else {
        container.elements.emplace(text, span);
    }
    m_open.push_back(std::move(container));
    m_walkedWhole = m_open.back().members.has_value();
    return true;
}

bool JsonPieceReader::readSome(std::chrono::milliseconds budget)
{
    if (m_whole || m_result)
        return false;
    QElapsedTimer clock;
    clock.start();
    do {
        if (!step()) {
            m_whole = true;
            return false;
        }
        if (m_result)
            return false;
        // A walk through the whole text of something larger than a piece (the outline of the
        // reply, of an object's members) took its time: the call ends there, and the next turn
        // goes on, instead of parsing as much again in the same turn.
        if (std::exchange(m_walkedWhole, false))
            return true;
    } while (clock.elapsed() < budget.count());
    return true;
}

std::optional<QJsonValue> JsonPieceReader::result() const
{
    if (m_whole)
        return std::nullopt;
    return m_result;
}

bool JsonPieceReader::step()
{
    if (!m_root) {
        m_root = jsonOutline::wholeValue(m_text);
        m_walkedWhole = m_text.size() > m_pieceSize;
        return m_root.has_value();
    }
    if (m_open.empty()) {
        if (isLarge(*m_root))
            return start(*m_root, QString());
        const std::optional<QJsonValue> value = piece(*m_root);
        if (!value)
            return false;
        m_result = *value;
        return true;
    }
    Container &container = m_open.back();
    return container.members ? stepObject(container) : stepArray(container);
}

bool JsonPieceReader::stepObject(Container &container)
{
    if (container.nextMember == container.members->size()) {
        close();
        return true;
    }
    const auto &[key, span] = container.members->at(container.nextMember++);
    if (isLarge(span))
        return start(span, key);
    const std::optional<QJsonValue> value = piece(span);
    if (!value)
        return false;
    // A key given twice keeps its last value, as the whole reading keeps it.
    container.object.insert(key, *value);
    return true;
}

bool JsonPieceReader::stepArray(Container &container)
{
    qsizetype runBegin = 0;
    qsizetype runEnd = 0;
    qsizetype count = 0;
    while (true) {
        jsonOutline::Span element;
        switch (container.elements->next(element)) {
        case jsonOutline::Elements::Step::broken:
            return false;
        case jsonOutline::Elements::Step::end:
            if (count > 0 && !appendRun(runBegin, runEnd, count))
                return false;
            close();
            return true;
        case jsonOutline::Elements::Step::element:
            break;
        }
        if (isLarge(element)) {
            if (count > 0 && !appendRun(runBegin, runEnd, count))
                return false;
            return start(element, QString());
        }
        if (count == 0)
            runBegin = element.begin;
        runEnd = element.end;
        ++count;
        if (runEnd - runBegin >= m_pieceSize)
            return appendRun(runBegin, runEnd, count);
    }
}

bool JsonPieceReader::appendRun(qsizetype begin, qsizetype end, qsizetype count)
{
    if (!nestsWithinLimit(jsonOutline::Span{begin, end}))
        return false;
    // The elements with the commas between them, as one list.
    QJsonParseError error;
    const QJsonDocument run = QJsonDocument::fromJson(
        '[' + QByteArrayView(m_text).sliced(begin, end - begin).toByteArray() + ']', &error);
    if (error.error != QJsonParseError::NoError || !run.isArray() || run.array().size() != count)
        return false;
    QJsonArray &array = m_open.back().array;
    for (const QJsonValue &element : run.array())
        array.append(element);
    return true;
}

bool JsonPieceReader::isLarge(jsonOutline::Span span) const
{
    const QByteArrayView text(m_text);
    return sizeOf(span) > m_pieceSize &&
           (jsonOutline::isObject(text, span) || jsonOutline::isArray(text, span));
}

std::optional<QJsonValue> JsonPieceReader::piece(jsonOutline::Span span) const
{
    if (!nestsWithinLimit(span))
        return std::nullopt;
    return jsonOutline::parsed(m_text, span);
}

bool JsonPieceReader::nestsWithinLimit(jsonOutline::Span span) const
{
    // Parsed alone, a piece nests less deeply than inside the containers open around it.
    return 1 + qsizetype(m_open.size()) + jsonOutline::nesting(m_text, span) <= nestingLimit;
}

void JsonPieceReader::close()
{
    Container done = std::move(m_open.back());
    m_open.pop_back();
    const QJsonValue value = done.members ? QJsonValue(done.object) : QJsonValue(done.array);
    if (m_open.empty()) {
        m_result = value;
        return;
    }
    Container &parent = m_open.back();
    if (parent.members)
        parent.object.insert(done.key, value);
    else
        parent.array.append(value);
}

} // namespace tavrik
