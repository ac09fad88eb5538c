// A list reply read as it arrives, in pieces as small as one byte: whenever the stream gives the
// reply, the whole reading takes the text, and the text given reads as the whole reading with
// each list at the places asked cut to the rows asked (RowsAsked::cut), with the same counts.
#include "core/json/json_row_stream.h"
#include "core/json/json_value_text.h"

#include "fuzz_input.h"

#include <QJsonObject>

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

// The places a read may ask for: a resource list's, an items reply's, a catalogue's and a
// production query's, as their readers ask.
const QList<QStringList> &placesOf(int choice)
{
    static const QList<QList<QStringList>> all{
        {{"data"}},
        {{"message"}, {"data"}},
        {{"message"},
         {"message", "hardware"},
         {"hardware"},
         {"message", "items"},
         {"items"},
         {"message", "data"},
         {"data"}},
        {{"message", "orders"}, {"orders"}},
    };
    return all[choice % all.size()];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first byte sets the rows wanted, which elements are rows and the places; the second
    // the piece size; the rest is the text.
    const RowsAsked asked{placesOf((data[0] >> 3) & 0x3), data[0] % 8,
                          data[0] & 0x80 ? RowsAsked::Rows::elements : RowsAsked::Rows::objects};
    const qsizetype pieceSize = 1 + data[1] % 32;
    const QByteArray text = bytesOf(data + 2, size - 2);

    JsonRowStream whole(asked);
    whole.append(text);
    const std::optional<JsonRowStream::Read> read = whole.finish();

    JsonRowStream inPieces(asked);
    for (qsizetype at = 0; at < text.size(); at += pieceSize)
        inPieces.append(QByteArrayView(text).sliced(at, std::min(pieceSize, text.size() - at)));
    const std::optional<JsonRowStream::Read> pieces = inPieces.finish();
    require(pieces.has_value() == read.has_value(), "pieces read as the whole text is");
    if (!read)
        return 0;
    require(pieces->text == read->text && pieces->held == read->held,
            "pieces give the text and the counts the whole text gives");

    const std::optional<QJsonValue> value = jsonValueOfText(text);
    require(value.has_value() && value->isObject(), "a reply read is one the whole reading takes");
    const std::optional<QJsonValue> given = jsonValueOfText(read->text);
    require(given.has_value(), "the text given is JSON");
    const RowsAsked::Cut cut = asked.cut(*value);
    require(*given == cut.value, "the text given reads as the whole reading cut");
    require(read->held == cut.held, "the counts are the whole reading's");
    return 0;
}
