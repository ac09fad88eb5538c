// A list reply read as it arrives, in pieces as small as one byte: whenever the stream gives the
// list, the whole reading takes the text and gives the same first rows and the same counts.
#include "core/json/json_row_stream.h"
#include "core/json/json_value_text.h"

#include "fuzz_input.h"

#include <QJsonObject>

using namespace tavrik;
using namespace tavrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first byte sets the rows wanted and which elements are rows, the second the piece
    // size; the rest is the text.
    const qsizetype wanted = data[0] % 8;
    const auto rows = data[0] & 0x80 ? JsonRowStream::Rows::elements : JsonRowStream::Rows::objects;
    const QString key = data[0] & 0x40 ? QStringLiteral("message") : QStringLiteral("data");
    const qsizetype pieceSize = 1 + data[1] % 32;
    const QByteArray text = bytesOf(data + 2, size - 2);

    JsonRowStream whole(key, wanted, rows);
    whole.append(text);
    const std::optional<JsonRowStream::Read> read = whole.finish();

    JsonRowStream inPieces(key, wanted, rows);
    for (qsizetype at = 0; at < text.size(); at += pieceSize)
        inPieces.append(QByteArrayView(text).sliced(at, std::min(pieceSize, text.size() - at)));
    const std::optional<JsonRowStream::Read> pieces = inPieces.finish();
    require(pieces.has_value() == read.has_value(), "pieces read as the whole text is");
    if (!read)
        return 0;
    require(pieces->kept == read->kept && pieces->objects == read->objects &&
                pieces->elements == read->elements,
            "pieces give the rows the whole text gives");

    const std::optional<QJsonValue> value = jsonValueOfText(text);
    require(value.has_value() && value->isObject(), "a list read is one the whole reading takes");
    const QJsonValue list = value->toObject().value(key);
    require(list.isArray(), "the whole reading finds the list there");
    QJsonArray kept;
    qsizetype objects = 0;
    for (const QJsonValue element : list.toArray()) {
        if (element.isObject())
            ++objects;
        if ((element.isObject() || rows == JsonRowStream::Rows::elements) && kept.size() < wanted)
            kept.append(element);
    }
    require(read->kept == kept, "the rows kept are the whole reading's first");
    require(read->objects == objects && read->elements == list.toArray().size(),
            "the counts are the whole reading's");
    return 0;
}
