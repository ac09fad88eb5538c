/*
 * Checks how the replies to production and warehouse commands become result values, and how
 * completions that got no answer wait and go out again. The reader tests hand JSON straight to the
 * `fromJson` functions; the repository tests put a FakeSite behind a client, so finding the result
 * inside the reply is covered too. The last test builds one outbox after another over a single
 * secure store, and that store is what carries the commands from the first to the second.
 */
#include "features/outbox/data/secure_mutation_outbox_store.h"
#include "features/outbox/domain/mutation_queued.h"
#include "features/production/data/production_command_repository.h"
#include "features/warehouse/data/receiving_repository.h"

#include "features/outbox/outbox_test_support.h"
#include "support/fake_secure_store.h"
#include "support/fake_site.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik::test::command_results_test {

// Wraps the text in an array, since the cases need a bare string or null as well as objects, and
// takes the element out again. A literal with a typing mistake does not fail here: the parse gives
// an empty array, and `at(0)` on it an undefined value.
QJsonValue json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

TEST(StartProductionResult, ReadsTheServersAnswer)
{
    // The reader is lenient with what it can use: the message is trimmed, and the quantity "2.5"
    // sent as text becomes a number. A material that is a bare string is dropped, while an object
    // with nothing but a unit stays, with an empty code and quantity 0.
    const StartProductionResult blocked = StartProductionResult::fromJson(json(R"({
        "status": "blocked", "message": " Не хватает ЛДСП ",
        "blocking_materials": [{"item_code": "ЛДСП-16", "physical_shortage_qty": "2.5", "uom": "м²"},
                               "ЛДСП-18", {"uom": "шт"}]})"));
    EXPECT_TRUE(blocked.blocked());
    EXPECT_EQ(blocked.message, "Не хватает ЛДСП");
    EXPECT_EQ(blocked.blockingMaterials,
              (QList<BlockingMaterial>{{"ЛДСП-16", 2.5, "м²"}, {"", 0, "шт"}}));

    // JSON `true` alone sets the flag; the text "true" and the number 1 leave it false.
    const std::pair<const char *, bool> toppedUp[] = {
        {R"({"status":"started","topped_up":true})", true},
        {R"({"status":"started","topped_up":"true"})", false},
        {R"({"status":"started","topped_up":1})", false},
    };
    for (const auto &[text, expected] : toppedUp)
        EXPECT_EQ(StartProductionResult::fromJson(json(text)).toppedUp, expected) << text;

    // Answers without a readable status, down to null, become "unknown" instead of throwing, and
    // "unknown" must never pass for a start.
    for (const char *shapeless : {R"("started")", "[]", "null", "{}"}) {
        const StartProductionResult read = StartProductionResult::fromJson(json(shapeless));
        EXPECT_EQ(read.status, "unknown") << shapeless;
        EXPECT_FALSE(read.started());
        EXPECT_TRUE(read.blockingMaterials.isEmpty());
    }
}

TEST(CommandResults, ReadTheirKeysWithDefaults)
{
    // A message the server left out stays `nullopt`, so the caller can tell it from an empty one.
    EXPECT_EQ(CompleteOperationResult::fromJson(json(R"({"status":"already_complete"})")),
              (CompleteOperationResult{"already_complete", std::nullopt}));
    EXPECT_TRUE(CompleteOperationResult::fromJson(json(R"({"status":"already_complete"})"))
                    .alreadyComplete());
    EXPECT_EQ(CompleteOperationResult::fromJson(json(R"("done")")).status, "unknown");

    // The reply's "status" leaves no trace here: the result equals one built from the order name
    // alone.
    EXPECT_EQ(PurchaseOrderResult::fromJson(json(R"({"purchase_order":"PO-1","status":"x"})")),
              (PurchaseOrderResult{"PO-1", std::nullopt}));
    EXPECT_EQ(ReceiptResult::fromJson(json(R"({"message":"Всё уже принято"})")),
              (ReceiptResult{"unknown", std::nullopt, "Всё уже принято"}));
    EXPECT_EQ(ReceiptResult::fromJson(json(R"("ok")")),
              (ReceiptResult{"unknown", std::nullopt, std::nullopt}));

    // The same strictness for `adjusted`. Each reply also lacks a status, which must not cost the
    // delivery note that came with it.
    const std::pair<const char *, bool> adjusted[] = {
        {R"({"delivery_note":"DN-1","adjusted":true})", true},
        {R"({"delivery_note":"DN-1","adjusted":"true"})", false},
        {R"({"delivery_note":"DN-1","adjusted":1})", false},
    };
    for (const auto &[text, expected] : adjusted) {
        const DeliveryResult read = DeliveryResult::fromJson(json(text));
        EXPECT_EQ(read.adjusted, expected) << text;
        EXPECT_EQ(read.deliveryNote, "DN-1");
        EXPECT_EQ(read.status, "unknown");
    }
}

TEST(CommandResults, AreReadFromTheMessageElseTheWholeReply)
{
    FakeSite site;
    const ProductionCommandRepository production(clientOf(site));
    const QString start = "/api/method/" + ProductionCommandRepository::startPath;
    site.on("POST", start,
            FakeReply::message(QJsonObject{{"status", "started"}, {"topped_up", true}}));
    const StartProductionResult started = awaitTask(production.start("SO-1"));
    EXPECT_TRUE(started.started());
    EXPECT_TRUE(started.toppedUp);

    // No "message" wrapper this time: the status stands at the top of the reply and is still
    // found.
    site.on("POST", start, FakeReply::json(QJsonObject{{"status", "nothing_to_start"}}));
    EXPECT_EQ(awaitTask(production.start("SO-1")).status, "nothing_to_start");

    // The result has a "message" key of its own inside the wrapper. Unwrapping must stop after one
    // level, or the text would be taken for the whole result and lost.
    const ReceivingRepository receiving(clientOf(site));
    site.on("POST", "/api/method/" + ReceivingRepository::receivePath,
            FakeReply::message(QJsonObject{{"message", "Нечего принимать"}}));
    EXPECT_EQ(awaitTask(receiving.receive("PO-1")),
              (ReceiptResult{"unknown", std::nullopt, "Нечего принимать"}));
}

TEST(CommandResults, TwoCompletionsOfflineWaitWithTheirOwnKeysAndAreResentWithThem)
{
    FakeSite site;
    auto storage = std::make_shared<FakeSecureStore>();
    // Each call is one run of the application: a new outbox with nothing in memory, activated for
    // the same site and user, so the second call finds what the first one stored.
    const auto outboxOnDisk = [&] {
        auto outbox =
            std::make_shared<MutationOutbox>(std::make_shared<SecureMutationOutboxStore>(storage));
        awaitTask(outbox->activate(MutationOutboxScope{site.url(), "a@tavrik.kz"}));
        return outbox;
    };
    const QString route = "/api/method/" + ProductionCommandRepository::completeOperationPath;
    site.on("POST", route, FakeReply::drop());
    // Declared outside the block, because the repository and its outbox end with it; after that
    // the keys can come only from the store.
    QStringList keysQueued;
    {
        const ProductionCommandRepository offline(clientOf(site), outboxOnDisk());
        EXPECT_THROW(awaitTask(offline.completeOperation("Раскрой", "WO-1", 0, 0)), MutationQueued);
        EXPECT_THROW(awaitTask(offline.completeOperation("Кромка", "WO-1", 2.5, 0.5)),
                     MutationQueued);
        const QList<PendingMutation> pending = offline.outbox()->snapshot().pending;
        ASSERT_EQ(pending.size(), 2);
        EXPECT_NE(pending[0].key, pending[1].key);
        keysQueued = {pending[0].key, pending[1].key};
        // Zero quantities are written out as 0, not left out of the stored parameters.
        EXPECT_EQ(
            pending[0].params.toObject(),
            (QJsonObject{
                {"operation", "Раскрой"}, {"work_order", "WO-1"}, {"qty", 0}, {"scrap_qty", 0}}));
    }

    // After a restart the stored commands go out again with the keys they were queued with; a
    // refusal (417) removes its command.
    site.clearRequests();
    site.on("POST", route, [](const RecordedRequest &request) {
        if (request.json().value("operation") == "Кромка")
            return FakeReply::failure(417, "ValidationError", {"Операция закрыта"});
        return FakeReply::message(QJsonObject{{"status", "completed"}});
    });
    const std::shared_ptr<MutationOutbox> restarted = outboxOnDisk();
    awaitTask(restarted->retryPending(clientOf(site)));
    // The lists are compared in order, so the commands must also go out in the order they were
    // queued. The requests were cleared before, which keeps the dropped first attempts out of the
    // count.
    EXPECT_EQ(sentKeys(site), keysQueued);
    EXPECT_EQ(restarted->snapshot().pendingCount(), 0);
}

} // namespace tavrik::test::command_results_test
