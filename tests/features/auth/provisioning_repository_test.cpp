/*
 * Checks how a ProvisioningRepository asks a server whether it is claimed and how it sends the
 * claim itself. The tests script replies on the fake site, run the repository's task and look at
 * the result, the failure or the recorded requests. claimOutcome() turns the ending of a claim
 * into one text, so the refusal table can compare success, refusals and other failures alike. In
 * the status checks only a readable "claimed": false gives an unclaimed server; a reply that
 * cannot be read counts as claimed, while a 403, a 500 or a broken connection arrives as a
 * failure.
 */
#include "features/auth/data/provisioning_repository.h"

#include "core/api/session_http_client.h"
#include "features/auth/domain/claim_refusal_exception.h"

#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace tavrik::test::provisioning_repository_test {

const QString statusPath = "/api/method/tavrik_manufacturing.api.provisioning.status";
const QString claimPath = "/api/method/tavrik_manufacturing.api.provisioning.claim";

class ProvisioningRepositoryTest : public ::testing::Test
{
protected:
    FakeSite site;
    ProvisioningRepository repository{makePlainHttpClient()};

    bool claimed(const QString &address)
    {
        return awaitTask(repository.checkStatus(address)).claimed;
    }

    // Fixed owner details for tests that care only about the address or the server's answer. The
    // default code has no whitespace, so cleaning has nothing to remove from it.
    QCoro::Task<ClaimResult> claim(const QString &address, const QString &code = "AbCd1234EfGh5678")
    {
        return repository.claim(address, code, "Orman", "ru", "owner@orman.kz", "Aigerim", "pw");
    }
};

// How a claim ended: "none", a refusal kind, or a FrappeException kind with its message.
std::string claimOutcome(QCoro::Task<ClaimResult> task)
{
    try {
        awaitTask(std::move(task));
        return "none";
    } catch (const ClaimAlreadyClaimedException &) {
        return "alreadyClaimed";
    } catch (const ClaimCodeRefusedException &) {
        return "codeRefused";
    } catch (...) {
        // current_exception() holds the exception only while this handler runs, so the description
        // is made here.
        const Failure failure = describe(std::current_exception());
        return failure.kind + ": " + failure.message.toStdString();
    }
}

struct RefusalCase
{
    const char *name;
    FakeReply reply;
    // In the form claimOutcome() returns, such as "codeRefused" or "ValidationFailure: Bad
    // company".
    std::string outcome;
    // GoogleTest prints a parameter through PrintTo, so a failing case shows its name instead of
    // the struct's raw bytes.
    friend void PrintTo(const RefusalCase &c, std::ostream *out) { *out << c.name; }
};

class ClaimRefusalTest : public ProvisioningRepositoryTest,
                         public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_F(ProvisioningRepositoryTest, ReadsTheStatusFromTheMessageOrTheWholeReply)
{
    site.on("GET", statusPath, FakeReply::message(QJsonObject{{"claimed", false}}));
    EXPECT_FALSE(claimed(site.url()));
    // The same field, now at the top level of the reply rather than under "message".
    site.on("GET", statusPath, FakeReply::json(QJsonObject{{"claimed", false}}));
    EXPECT_FALSE(claimed(site.url()));
    site.on("GET", statusPath, FakeReply::message(QJsonObject{{"claimed", true}}));
    EXPECT_TRUE(claimed(site.url()));
    site.on("GET", statusPath, FakeReply::message("yes"));
    EXPECT_TRUE(claimed(site.url())) << "a message that is not an object says nothing";
    site.on("GET", statusPath, FakeReply::raw(200, "<html>Welcome</html>", "text/html"));
    EXPECT_TRUE(claimed(site.url()));
    // One request for each of the five checks: an earlier answer is not reused.
    EXPECT_EQ(site.requestsTo(statusPath).size(), 5);
    EXPECT_EQ(site.requests().first().method, "GET");
}

TEST_F(ProvisioningRepositoryTest, IsCalledAtTheRootOfTheServerWhateverPathTheAddressHas)
{
    site.on("GET", statusPath, FakeReply::message(QJsonObject{{"claimed", false}}));
    // Spaces, path, query and trailing slashes must all be dropped. A leftover "/app/home" would
    // lead to an unknown path, whose 404 counts as claimed, and this line would fail.
    EXPECT_FALSE(claimed(" " + site.url() + "/app/home?x=1// "));
    site.on("POST", claimPath, FakeReply::message(QJsonObject{{"status", "ok"}}));
    awaitTask(claim(site.url() + "/desk"));
    EXPECT_EQ(site.log(), QStringList({"GET " + statusPath, "POST " + claimPath}));
}

TEST_F(ProvisioningRepositoryTest, AServerWithoutTheMethodOrWithoutAnAddressCountsAsClaimed)
{
    EXPECT_TRUE(claimed(site.url())) << "the fake site answers 404 to unknown paths";
    EXPECT_TRUE(claimed("  / "));
    EXPECT_EQ(site.requests().size(), 1) << "an empty address sends nothing";
}

TEST_F(ProvisioningRepositoryTest, OtherProbeFailuresArriveAsTheirKinds)
{
    // Unlike a 404, these must not be read as "claimed": the caller gets them as failures.
    site.on("GET", statusPath, FakeReply::failure(500, "Exception", {"Boom"}));
    EXPECT_EQ(failureOf(repository.checkStatus(site.url())).kind, "ServerFailure");
    site.on("GET", statusPath, FakeReply::failure(403, "PermissionError"));
    EXPECT_EQ(failureOf(repository.checkStatus(site.url())).kind, "PermissionFailure");
    site.on("GET", statusPath, FakeReply::drop());
    EXPECT_EQ(failureOf(repository.checkStatus(site.url())).kind, "NetworkFailure");
}

TEST_F(ProvisioningRepositoryTest, ClaimSendsTheCleanedCodeTheTrimmedTextsAndThePasswordAsTyped)
{
    site.on("POST", claimPath, FakeReply::message(QJsonObject{{"status", "ok"}, {"company", "X"}}));
    // The code loses its inner spaces and the line break too but keeps its letter case, so "efGH"
    // stays "efGH". The other texts are trimmed at the ends only, and the password is not touched.
    const ClaimResult result =
        awaitTask(repository.claim(site.url(), " AbCd 1234\nefGH 5678 ", "  Orman Mebel ", "kk",
                                   " owner@orman.kz ", " Aigerim Saparova ", "  pass word  "));

    EXPECT_EQ(result.reply.value("company").toString(), "X");
    // first() needs a non-empty list, so the test stops here when nothing was sent.
    ASSERT_EQ(site.requests().size(), 1);
    const RecordedRequest &request = site.requests().first();
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
    // Compared byte for byte, so the order of the keys and the fixed country, currency and time
    // zone are checked as well.
    EXPECT_EQ(request.body,
              QByteArray(R"({"code":"AbCd1234efGH5678","company":"Orman Mebel",)"
                         R"("owner_email":"owner@orman.kz","owner_name":"Aigerim Saparova",)"
                         R"("owner_password":"  pass word  ","country":"Kazakhstan",)"
                         R"("currency":"KZT","timezone":"Asia/Almaty","language":"kk"})"));
}

TEST_P(ClaimRefusalTest, RecognisesRefusalsInEveryForm)
{
    site.on("POST", claimPath, GetParam().reply);
    EXPECT_EQ(claimOutcome(claim(site.url())), GetParam().outcome);
}

// A refusal status in the body decides whatever the HTTP code: "already_claimed" in a 500 reply
// still gives "alreadyClaimed". Without one, 409 and 403 give the two refusals, an object in a
// successful reply is an accepted claim, and the rest become failures with their message. The
// lambda names the tests; GoogleTest allows only letters, digits and underscores there, and each
// name must be unique.
INSTANTIATE_TEST_SUITE_P(
    Replies, ClaimRefusalTest,
    ::testing::Values(
        RefusalCase{"Accepted", FakeReply::message(QJsonObject{{"status", "ok"}}), "none"},
        RefusalCase{"AcceptedWithoutStatus", FakeReply::json(QJsonObject{}), "none"},
        RefusalCase{"Http409", FakeReply::failure(409, "DuplicateEntryError"), "alreadyClaimed"},
        RefusalCase{"Http403", FakeReply::failure(403, "PermissionError"), "codeRefused"},
        RefusalCase{"StatusInMessage",
                    FakeReply::message(QJsonObject{{"status", "already_claimed"}}),
                    "alreadyClaimed"},
        RefusalCase{"StatusInTheReply", FakeReply::json(QJsonObject{{"status", "code_refused"}}),
                    "codeRefused"},
        RefusalCase{
            "StatusInAFailedReplysMessage",
            FakeReply::json(QJsonObject{{"message", QJsonObject{{"status", "code_refused"}}}}, 417),
            "codeRefused"},
        RefusalCase{"StatusInAFailedReply",
                    FakeReply::json(QJsonObject{{"status", "already_claimed"}}, 500),
                    "alreadyClaimed"},
        RefusalCase{"OtherFailure", FakeReply::failure(417, "ValidationError", {"Bad company"}),
                    "ValidationFailure: Bad company"},
        RefusalCase{"NotAnObject", FakeReply::raw(200, "OK"),
                    "ServerFailure: Invalid response from server"},
        RefusalCase{"AList", FakeReply::json(QJsonArray{1, 2}),
                    "ServerFailure: Invalid response from server"},
        RefusalCase{"ConnectionBroken", FakeReply::drop(),
                    "NetworkFailure: The connection broke before the server answered. It may "
                    "have been saved: check before trying again."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace tavrik::test::provisioning_repository_test
