// A reply's JSON text read a piece at a time, with pieces as small as one byte: what it gives
// is what the whole reading gives, or it leaves the text to the whole reading.
#include "core/json/json_piece_reader.h"
#include "core/json/json_value_text.h"

#include "fuzz_input.h"

using namespace tavrik;
using namespace tavrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets the piece size, the rest is the text.
    const qsizetype pieceSize = 1 + data[0] % 64;
    const QByteArray text = bytesOf(data + 1, size - 1);
    JsonPieceReader reader(text, pieceSize);
    while (reader.readSome(std::chrono::milliseconds(0))) {
    }
    const std::optional<QJsonValue> read = reader.result();
    if (!read)
        return 0;
    const std::optional<QJsonValue> whole = jsonValueOfText(text);
    require(whole.has_value(), "a text read in pieces is one the whole reading takes");
    require(*whole == *read, "read in pieces, the value is what the whole reading gives");
    return 0;
}
