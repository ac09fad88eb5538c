/*
 * Turns an outbox document into JSON text and back, with a strict way in and a lenient one. The
 * strict decode checks the version and then every list and record through the require and decode
 * helpers, each of which throws OutboxFormatError, so one broken record fails the whole text. The
 * lenient readBack uses the same record decoder but catches its errors one record at a time, and
 * falls back to scanning the raw text for commands when the text does not parse as a JSON object.
 * That scan depends on the exact form the encoder writes, so the two must change together.
 */
#include "features/outbox/data/outbox_document.h"

#include "core/json/ordered_json.h"
#include "features/outbox/domain/outbox_format_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <optional>

namespace tavrik {

namespace {

// The key has to be inserted first: scanCommands finds a command in damaged text by an object that
// opens with it.
OrderedJson encodeCommand(const PendingMutation &command)
{
    OrderedJson params;
    for (const auto &[name, value] : command.params.entries())
        params.insert(name, value);
    OrderedJson json;
    json.insert(QStringLiteral("key"), command.key)
        .insert(QStringLiteral("path"), command.path)
        .insert(QStringLiteral("params"), params);
    return json;
}

// A missing list breaks the document just as a wrong type does, since an absent value is no array;
// an empty list is fine.
QJsonArray requireList(const QJsonObject &document, QLatin1String name)
{
    const QJsonValue list = document.value(name);
    if (!list.isArray())
        throw OutboxFormatError("Invalid mutation list");
    return list.toArray();
}

QJsonObject requireRecord(const QJsonValue &value)
{
    if (!value.isObject())
        throw OutboxFormatError("Invalid mutation record");
    return value.toObject();
}

// Checks types only: an empty key or path passes, and fields other than these three are ignored.
PendingMutation decodeCommand(const QJsonObject &record)
{
    const QJsonValue key = record.value(QLatin1String("key"));
    const QJsonValue path = record.value(QLatin1String("path"));
    const QJsonValue params = record.value(QLatin1String("params"));
    if (!key.isString() || !path.isString() || !params.isObject())
        throw OutboxFormatError("Invalid mutation command");
    return {key.toString(), path.toString(), MethodParams::fromObject(params.toObject())};
}

RejectedMutation decodeRejected(const QJsonObject &record)
{
    PendingMutation command = decodeCommand(requireRecord(record.value(QLatin1String("command"))));
    const QJsonValue reason = record.value(QLatin1String("reason"));
    if (reason.isString())
        return {std::move(command), reason.toString()};
    // A missing reason reads as none, like null; any other value breaks the record.
    if (!reason.isNull() && !reason.isUndefined())
        throw OutboxFormatError("Invalid mutation record");
    return {std::move(command), std::nullopt};
}

// Turns the decoder's exception into none, so that a broken record costs only itself and its
// neighbours are still read back.
std::optional<PendingMutation> commandOrNone(const QJsonValue &record)
{
    try {
        return decodeCommand(requireRecord(record));
    } catch (const OutboxFormatError &) {
        return std::nullopt;
    }
}

// Where the JSON object or list opening at `start` ends (just after it); -1 when the text ends
// first.
qsizetype valueEnd(QStringView text, qsizetype start)
{
    // Brackets inside strings do not count: in {"a":"}"} the brace at index 6 is skipped and the
    // one at index 8 closes the object, giving 9. The kind of bracket is not compared; the JSON
    // parser judges the slice afterwards.
    int depth = 0;
    bool inString = false;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string.
            if (c == u'\\')
                ++i;
            else if (c == u'"')
                inString = false;
        } else if (c == u'"') {
            inString = true;
        } else if (c == u'{' || c == u'[') {
            ++depth;
        } else if ((c == u'}' || c == u']') && --depth == 0) {
            return i + 1;
        }
    }
    return -1;
}

// The whole commands in a text that is no JSON (cut short, or changed): each as this client
// writes it, an object opening with its key.
QList<PendingMutation> scanCommands(const QString &text)
{
    static const QString opening = QStringLiteral(R"({"key":)");
    QList<PendingMutation> commands;
    for (qsizetype at = text.indexOf(opening); at >= 0; at = text.indexOf(opening, at + 1)) {
        const qsizetype end = valueEnd(text, at);
        // The object opening here never closes, so the text was cut inside it: a cut in the third
        // command gives the first two.
        if (end < 0)
            break;
        const QJsonDocument json = QJsonDocument::fromJson(text.sliced(at, end - at).toUtf8());
        if (const auto command = commandOrNone(json.object())) {
            commands.append(*command);
            // Resumes just after the command, so that an object within its params that also opens
            // with a key is not taken for another command. After a slice that is no command the
            // search moves on by one character only, and can still find a whole one inside it.
            at = end - 1;
        }
    }
    return commands;
}

} // namespace

QList<PendingMutation> OutboxDocument::readBack(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Text that parses gets here too, for instance with another version or one bad record; its
    // lists are then read record by record, and a list that is missing or no array counts as
    // empty.
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return scanCommands(text);
    QList<PendingMutation> commands;
    const QJsonObject object = json.object();
    for (const QJsonValue &record : object.value(QLatin1String("pending")).toArray()) {
        if (const auto command = commandOrNone(record))
            commands.append(*command);
    }
    for (const QJsonValue &record : object.value(QLatin1String("rejected")).toArray()) {
        // The reason is not looked at, so a refused command is recovered even when its reason is
        // what broke the record. A key found in several lists is returned once for each.
        if (const auto command = commandOrNone(record.toObject().value(QLatin1String("command"))))
            commands.append(*command);
    }
    const QJsonValue setAside = object.value(QLatin1String("setAside"));
    for (const QJsonValue &record :
         setAside.toObject().value(QLatin1String("readBack")).toArray()) {
        if (const auto command = commandOrNone(record))
            commands.append(*command);
    }
    return commands;
}

// Both lists are written even when empty, because decode demands them. The same content must give
// the same bytes: OutboxStorage compares digests of this text to tell whether an entry needs
// writing.
QByteArray OutboxDocument::encode() const
{
    QList<OrderedJson> pendingJson;
    pendingJson.reserve(pending.size());
    for (const PendingMutation &command : pending)
        pendingJson.append(encodeCommand(command));

    QList<OrderedJson> rejectedJson;
    rejectedJson.reserve(rejected.size());
    for (const RejectedMutation &entry : rejected) {
        OrderedJson json;
        json.insert(QStringLiteral("command"), encodeCommand(entry.command))
            .insert(QStringLiteral("reason"),
                    entry.reason ? QJsonValue(*entry.reason) : QJsonValue(QJsonValue::Null));
        rejectedJson.append(std::move(json));
    }

    OrderedJson document;
    document.insert(QStringLiteral("version"), version)
        .insert(QStringLiteral("pending"), pendingJson)
        .insert(QStringLiteral("rejected"), rejectedJson);
    // Written whenever a queue is set aside, even with no commands read back, so that decode can
    // tell that from none set aside.
    if (setAside) {
        QList<OrderedJson> readBackJson;
        for (const PendingMutation &command : setAside->readBack)
            readBackJson.append(encodeCommand(command));
        OrderedJson setAsideJson;
        setAsideJson.insert(QStringLiteral("readBack"), readBackJson);
        document.insert(QStringLiteral("setAside"), setAsideJson);
    }
    return document.toJson();
}

OutboxDocument OutboxDocument::decode(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &error);
    const QJsonValue storedVersion = json.object().value(QLatin1String("version"));
    // The version is compared as a double, so 1.0 passes and 1.5 does not.
    if (error.error != QJsonParseError::NoError || !json.isObject() || !storedVersion.isDouble() ||
        storedVersion.toDouble() != version)
        throw OutboxFormatError("Unsupported mutation outbox snapshot");

    const QJsonObject object = json.object();
    const QJsonArray pendingList = requireList(object, QLatin1String("pending"));
    const QJsonArray rejectedList = requireList(object, QLatin1String("rejected"));

    OutboxDocument document;
    for (const QJsonValue &element : pendingList)
        document.pending.append(decodeCommand(requireRecord(element)));
    for (const QJsonValue &element : rejectedList)
        document.rejected.append(decodeRejected(requireRecord(element)));
    const QJsonValue setAside = object.value(QLatin1String("setAside"));
    // Only an absent field means nothing was set aside; an explicit null is refused like any other
    // value that is no object.
    if (!setAside.isUndefined()) {
        if (!setAside.isObject())
            throw OutboxFormatError("Invalid set-aside queue");
        SetAsideQueue kept;
        for (const QJsonValue &element :
             requireList(setAside.toObject(), QLatin1String("readBack")))
            kept.readBack.append(decodeCommand(requireRecord(element)));
        document.setAside = std::move(kept);
    }
    return document;
}

} // namespace tavrik
