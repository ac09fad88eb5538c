// The assistant's memory: the list reply in any of its shapes, the fact objects in it, and the
// reply of a confirm or an update.
//
// Input: one reply body.
#include "core/api/frappe_exception.h"
#include "core/api/http_response.h"
#include "features/memory/data/memory_repository.h"

#include "fuzz_input.h"

using namespace tavrik;
using namespace tavrik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QJsonObject reply = HttpResponse{200, {}, bytesOf(data, size)}.json().toObject();

    for (const MemoryFact &fact : MemoryRepository::factsFromReply(reply)) {
        require(fact.text == fact.text.trimmed(), "a fact's text is trimmed");
        require(!fact.sourceLabel.isEmpty(), "a fact always has a source label");
        // What the record writes reads back as the same fact.
        require(MemoryFact::fromJson(fact.toJson()) == fact, "a fact reads back as written");
    }
    try {
        MemoryRepository::changedFactFromReply(reply, QStringLiteral("confirm"));
    } catch (const ServerFailure &) {
    }
    return 0;
}
