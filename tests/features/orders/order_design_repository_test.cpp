#include "features/orders/data/order_design_repository.h"

#include "core/api/frappe_exception.h"

#include "support/fake_site.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using test::FakeReply;
using test::FakeSite;

// A file attached whose answer is whole as HTTP but cut short as JSON: it may well be on the
// order, so the user is told so rather than asked to attach it again.
TEST(OrderDesignRepositoryTest, AnAttachmentWhoseAnswerCannotBeReadMayHaveBeenAdded)
{
    FakeSite site;
    site.on("POST", OrderDesignRepository::filePath,
            FakeReply::raw(200, R"({"data":{"name":"FILE-1","file_na)", "application/json"));
    HttpClientOptions options;
    options.baseUrl = site.url();
    const auto http = HttpClient::create(options);
    const OrderDesignRepository repository(FrappeClient(http), http);

    EXPECT_THROW(test::awaitTask(repository.attachFile(QStringLiteral("plan.pdf"),
                                                       QStringLiteral("https://drive.kz/plan"),
                                                       QStringLiteral("SO-0042"))),
                 UnreadableWriteAnswerFailure);
    EXPECT_EQ(site.requestsTo(OrderDesignRepository::filePath).size(), 1);
}

} // namespace
} // namespace tavrik
