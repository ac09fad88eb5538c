/*
 * Checks that each enquiry action sends its write first and ends only after the pipeline has been
 * read again, whether the server refused or accepted, and that the capture list is reread for a
 * conversion alone. The fixture points the repositories at a fake site through provider overrides
 * and lets both watched providers settle before a test starts. Stalling the fresh capture read
 * opens a moment between the write and the end of the action in which the state can be inspected.
 * A separate test runs on the session harness and checks the cookie sent with a read and a
 * conversion.
 */
#include "features/enquiry_rodo/application/enquiry_rodo_actions_controller.h"
#include "features/enquiry_rodo/application/enquiry_rodo_providers.h"

#include "core/settings/app_localizations_provider.h"

#include "features/enquiry_rodo/enquiry_rodo_test_support.h"
#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/session_harness.h"
#include "support/wait_for.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace tavrik::test::enquiry_rodo_actions_test {

// The same row answers both the single record and the list. Its enquiry is set, so the pipeline
// goes on past the capture to the other routes.
const QJsonObject capture{{"name", "CAP-1"}, {"spoken_text", "Кухня"}, {"enquiry", "CRM-OPP-7"}};

struct ActionCase
{
    const char *name;
    QString route;
    std::function<QCoro::Task<void>(const EnquiryRodoActionsController &)> run;
    bool readsCapturesAgain;
};

// The actions return tasks of different types, while the case table needs one. Awaiting the task,
// rather than dropping it, lets its exception reach the test.
template<typename T> QCoro::Task<void> discard(QCoro::Task<T> task)
{
    co_await std::move(task);
}

class EnquiryRodoActionsTest : public ::testing::TestWithParam<ActionCase>
{
protected:
    // Declared before the container because members are built in order and the overrides below
    // already use the site.
    FakeSite site;
    Container container{
        {enquiryRodoRepositoryProvider.overrideWithValue(enquiryRepositoryOf(site)),
         measurementPhotoRepositoryProvider.overrideWithValue(photoRepositoryOf(site))}};
    // Held as members so that both watches last through the test body, not just through SetUp.
    Subscription pipelineWatch;
    Subscription capturesWatch;

    void SetUp() override
    {
        site.on("GET", capturePath, FakeReply::data(capture));
        site.on("GET", enquiryPath, FakeReply::data(QJsonObject{{"party_name", "CUST-1"}}));
        site.on("GET", commentsPath, FakeReply::data(QJsonArray{}));
        site.on("GET", quotationsPath, FakeReply::data(QJsonArray{}));
        site.on("GET", "/api/resource/Capture", FakeReply::data(QJsonArray{capture}));
        // As a screen does: watch both, and wait for them to be read.
        pipelineWatch = container.listen(enquiryPipelineProvider("CAP-1"), [](const auto &) {});
        capturesWatch = container.listen(recentCapturesProvider, [](const auto &) {});
        awaitTask(container.future(enquiryPipelineProvider("CAP-1")));
        awaitTask(container.future(recentCapturesProvider));
        // Drops the first reads, so that the requests counted later come from the action alone.
        site.clearRequests();
    }

    EnquiryRodoActionsController actions() { return container.read(enquiryRodoActionsProvider); }

    qsizetype reads(const QString &path) const { return site.requestsTo(path).size(); }
};

TEST_P(EnquiryRodoActionsTest, EndsOnlyOnceThePipelineWasReadAgainWhateverTheAnswer)
{
    const ActionCase &c = GetParam();
    const struct
    {
        const char *name;
        FakeReply answer;
        QString failure;
    } answers[] = {
        {"refused", FakeReply::failure(417, "ValidationError", {"Отклонено"}), "Отклонено"},
        {"accepted", FakeReply::message(QJsonObject{{"status", "ok"}}), {}},
    };
    for (const auto &a : answers) {
        // Both answers run in one fixture, so the log is emptied each round; otherwise first() and
        // the read count would include the round before.
        site.clearRequests();
        site.on("POST", c.route, a.answer);
        site.on("GET", capturePath, FakeReply::stall()); // the fresh read waits, so we can look
        // Shared because the action starts here but fills in its outcome later, once the stalled
        // read is answered.
        auto outcome = std::make_shared<detail::Outcome<void>>();
        detail::capture(c.run(actions()), outcome);
        ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; })) << a.name;
        EXPECT_EQ(site.log().first(), "POST " + c.route) << "the fresh read comes after the reply";
        EXPECT_TRUE(container.read(enquiryPipelineProvider("CAP-1")).isLoading());
        EXPECT_TRUE(container.read(enquiryPipelineProvider("CAP-1")).hasValue())
            << "the previous pipeline stays while the new one is read";
        // Gives the event loop some turns, so an action that ended too early would have been
        // marked done by now.
        drainEvents(10);
        EXPECT_FALSE(outcome->done) << a.name << ": the action waits for the read";

        // The route is restored before the stalled request is released, so a further capture read
        // would get an answer instead of stalling.
        site.on("GET", capturePath, FakeReply::data(capture));
        site.answerStalled(FakeReply::data(capture));
        ASSERT_TRUE(waitUntil([&] { return outcome->done; })) << a.name;
        // The refusal must survive the reread and still reach the caller; the accepted round
        // expects an empty message.
        EXPECT_EQ(describe(outcome->error).message, a.failure) << a.name;
        EXPECT_FALSE(container.read(enquiryPipelineProvider("CAP-1")).isLoading()) << a.name;
        // A conversion rereads the list once even when refused, so its count is 1 in both rounds;
        // for the other actions it is 0.
        EXPECT_EQ(reads("/api/resource/Capture"), c.readsCapturesAgain ? 1 : 0) << a.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, EnquiryRodoActionsTest,
    ::testing::Values(
        ActionCase{"Convert", EnquiryRodoRepository::convertPath,
                   [](const auto &a) {
                       return discard(a.convert({.captureName = "CAP-1", .customerName = "Асель"}));
                   },
                   true},
        ActionCase{"RecordMeasurement", recordRoute,
                   [](const auto &a) {
                       return discard(a.recordMeasurement(
                           "CAP-1", {.dimensions = "3200x600", .enquiry = "CRM-OPP-7"}, {}));
                   },
                   false},
        ActionCase{"DraftProposal",
                   QStringLiteral("/api/method/") + EnquiryRodoRepository::draftPath,
                   [](const auto &a) {
                       return discard(a.draftProposal("CAP-1", "CRM-OPP-7", {{"Кухня", 1, 0, {}}}));
                   },
                   false},
        ActionCase{"AcceptOrder",
                   QStringLiteral("/api/method/") + EnquiryRodoRepository::acceptPath,
                   [](const auto &a) {
                       return discard(a.acceptOrder("CAP-1", "2027-01-05", "SAL-QTN-3"));
                   },
                   false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EnquiryRodoProviders, ReadAndConvertWithTheSignedInSession)
{
    SessionHarness harness;
    // The sign-in route and the stored session have to be in place before start, so that the
    // session can settle as signed in.
    harness.routeSignIn("sid-1", "anna@tavrik.kz");
    harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
    Container &container =
        harness.start({appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en"))});
    ASSERT_TRUE(harness.settledSession().hasValue());
    harness.site.on("GET", "/api/resource/Capture", FakeReply::data(QJsonArray{capture}));
    harness.site.on("POST", EnquiryRodoRepository::convertPath, FakeReply::message(QJsonObject{}));
    // Removes the start-up requests, which makes index 0 the list read and index 1 the conversion.
    harness.site.clearRequests();

    const Subscription watch = container.listen(recentCapturesProvider, [](const auto &) {});
    const QList<CaptureSummary> captures = awaitTask(container.future(recentCapturesProvider));
    ASSERT_EQ(captures.size(), 1);
    EXPECT_EQ(captures.first().enquiry, "CRM-OPP-7");
    awaitTask(container.read(enquiryRodoActionsProvider).convert({.captureName = "CAP-1"}));

    // A lower bound, since rereads after the conversion may add requests; it also guards the index
    // used below.
    ASSERT_GE(harness.site.requests().size(), 2);
    for (const RecordedRequest &request : harness.site.requests())
        EXPECT_EQ(request.header("Cookie"), "sid=sid-1") << request.path.toStdString();
    EXPECT_EQ(harness.site.requests()[1].path, EnquiryRodoRepository::convertPath);
}

} // namespace tavrik::test::enquiry_rodo_actions_test
