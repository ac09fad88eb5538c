// The Bazis replies as the server sends them: the export's preview (products
// with their parts, materials and operations, the totals) and the import's
// answer. None of the readers fails; the repository's payload rule fails only
// with its own server failure. The preview read a few products at a time gives
// what the whole reading gives, or leaves the reply to it.
#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"
#include "features/bazis/data/bazis_inspect_reader.h"
#include "features/bazis/data/bazis_repository.h"
#include "features/bazis/domain/bazis_import_result.h"
#include "features/bazis/domain/bazis_inspect_result.h"

#include "fuzz_input.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

void readInPieces(const QByteArray &body)
{
    BazisInspectReader reader(body);
    while (reader.readSome(std::chrono::milliseconds(0))) {
    }
    const std::optional<BazisInspectResult> read = reader.result();
    if (!read)
        return; // left to the whole reading, which may refuse it
    std::optional<BazisInspectResult> whole;
    try {
        whole = BazisInspectResult::fromJson(BazisRepository::payloadOf(
            FrappeClient::replyObject(body), BazisRepository::inspectFailure));
    } catch (...) {
    }
    require(whole.has_value(), "a reply read in pieces is one the whole reading takes");
    require(*whole == *read, "read in pieces, the preview is what the whole reading gives");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QJsonObject reply = QJsonDocument::fromJson(bytesOf(data, size)).object();
    const BazisInspectResult preview = BazisInspectResult::fromJson(reply);
    for (const BazisProduct &product : preview.products)
        for (const BazisPart &part : product.parts)
            for (const QString &edge : part.edges)
                require(!edge.isEmpty() && edge == edge.trimmed(),
                        "edges are trimmed and not empty");
    const BazisImportResult imported = BazisImportResult::fromJson(reply);
    for (const BazisImportedProduct &product : imported.products)
        product.isUpdated();
    try {
        const QJsonObject payload =
            BazisRepository::payloadOf(reply, BazisRepository::inspectFailure);
        require(!payload.isEmpty(), "a payload has keys");
    } catch (const ServerFailure &) {
        // The promised refusal of a reply without a usable object.
    }
    readInPieces(bytesOf(data, size));
    return 0;
}
