// The preview's reply read a product at a time gives what reading it whole gives; a reply it
// cannot read so is left to the whole reading, which raises that reply's failure.
#include "features/bazis/data/bazis_inspect_reader.h"
#include "features/bazis/data/bazis_repository.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tavrik::test::bazis_inspect_reader_test {

// The repository's reading of the whole reply; none when it fails.
std::optional<BazisInspectResult> wholeReading(const QByteArray &body)
{
    // Reading the bytes, unwrapping the payload and building the result sit in one try, so a
    // failure in one of these steps comes back as the same empty optional.
    try {
        return BazisInspectResult::fromJson(BazisRepository::payloadOf(
            FrappeClient::replyObject(body), BazisRepository::inspectFailure));
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

struct Pieces
{
    // Stays empty when the reader gave the reply up; slices then still holds the calls counted
    // before that.
    std::optional<BazisInspectResult> result;
    int slices = 0; // the calls that left more to read
};

// With no time to spare, each slice reads one product.
Pieces readInPieces(const QByteArray &body)
{
    BazisInspectReader reader(body);
    Pieces read;
    // The reader keeps its place between calls. A false return ends the loop both at the end of
    // the reply and where the reader gives up, so it is result() that tells the two apart.
    while (reader.readSome(std::chrono::milliseconds(0)))
        ++read.slices;
    read.result = reader.result();
    return read;
}

TEST(BazisInspectReader, ReadsInPiecesWhatTheWholeReadingGives)
{
    struct Case
    {
        const char *body;
        // False expects the reader to give no result; such a row leaves the outcome of the whole
        // reading unchecked.
        bool inPieces;
    };
    const Case cases[] = {
        {R"({"message":{"products":[{"name":"A","parts":[{"name":"p","edges":["e",1]}]},
            {"name":"B","materials":[{"name":"m"}]}],"totals":{"products":2,"parts":"1"}}})",
         true},
        {" \n{\"message\":null,\"data\":{\"products\":[{\"name\":\"A\"}]}}\r\n ", true},
        {R"({"message":{"message":{"products":[{"name":"A"}]},"products":[{"name":"X"}]}})", true},
        {R"({"message":{"data":{"products":[{"name":"A"}]},"message":[1]}})", true},
        {R"({"message":{"products":[1,{"name":"A"},[{"name":"B"}],null,"C"]}})", true},
        {R"({"message":{"products":[{"name":"A"}],"products":[{"name":"B"}]}})", true},
        {R"({"message":{"prod\u0075cts":[{"name":"\u0410 \"b\" {c}]"}]}})", true},
        {R"({"message":{"products":"none","totals":{"products":"3"}}})", true},
        {R"({"message":{"products":[],"totals":5}})", true},
        {R"({"message":{"products":[{"name":"A"}]},"exc":"\q","n":-1.5e3})", true},
        {R"({"message":{"products":[{"name":"A"},]}})", false},
        {R"({"message":{"products":[{"name":"A"}]}} x)", false},
        {R"({"message":{"products":[{"name":tru}]}})", false},
        {R"({"message":{"products":[{"name":"A" "B"}]}})", false},
        {R"({"message":{"products":[{"name":"A"}],"other":[1,]}})", false},
        {R"({"message":{"products":[{"name":"A"}]},"other":{"a":1,}})", false},
        {R"({"message":{"products":[{"name":"A"}]})", false},
        {R"({"message":{}})", false},
        {R"({"message":"ok"})", false},
        {R"([{"message":{"products":[]}}])", false},
        // A key in broken UTF-8 is no JSON.
        {"{\"m\xff\":null,\"message\":{\"products\":[{\"name\":\"A\"}]}}", false},
        {"", false},
    };
    for (const Case &c : cases) {
        const std::optional<BazisInspectResult> whole = wholeReading(c.body);
        const Pieces pieces = readInPieces(c.body);
        EXPECT_EQ(pieces.result.has_value(), c.inPieces) << c.body;
        if (pieces.result) {
            // Stops the test before the comparison below dereferences an empty optional.
            ASSERT_TRUE(whole) << c.body;
            EXPECT_EQ(*pieces.result, *whole) << c.body;
        }
    }
}

TEST(BazisInspectReader, EachSliceReadsAtLeastOneProductAndStopsWhenItsTimeIsSpent)
{
    QByteArray body = R"({"message":{"totals":{"products":40},"products":[)";
    // The comma goes before every product but the first, and the number is spliced into the name:
    // the first entry is {"name":"P0","parts":[...]}, the last P39.
    for (int i = 0; i < 40; ++i)
        body += QByteArray(i ? "," : "") + R"({"name":"P)" + QByteArray::number(i) +
                R"(","parts":[{"name":"a"},{"name":"b"}]})";
    body += "]}}";
    const Pieces pieces = readInPieces(body);
    ASSERT_TRUE(pieces.result);
    // Forty products give forty true returns, so the call that takes the last product still
    // reports more to read, and one further call meets the closing brackets and returns false.
    EXPECT_EQ(pieces.slices, 40);
    EXPECT_EQ(*pieces.result, *wholeReading(body));

    BazisInspectReader reader(body);
    // With an hour to spend, one call takes the whole body. False alone could also mean a refused
    // reply, so the count of products is checked after it.
    EXPECT_FALSE(reader.readSome(std::chrono::hours(1)));
    EXPECT_EQ(reader.result()->products.size(), 40);
}

} // namespace tavrik::test::bazis_inspect_reader_test
