/*
 * Checks the life of a command in the outbox against a fake site and a real outbox store laid over
 * a fake secure store. A command is saved under its key, sent, and then either answered, kept
 * waiting with a reason, or, when a re-send is refused, moved to the refused list. Most tests fill
 * the queue with queueOffline, choose the site's next reply, call retryPending and compare the
 * snapshot with the stored documents and the keys sent. The later tests change the user or destroy
 * the outbox while a request is stalled, to see where the late answer ends up.
 */
#include "features/outbox/data/mutation_outbox.h"
#include "features/outbox/data/secure_mutation_outbox_store.h"
#include "features/outbox/domain/mutation_queued.h"
#include "features/outbox/presentation/waiting_status_text.h"
#include "l10n/app_localizations.h"
#include "l10n/lookup_app_localizations.h"

#include "features/outbox/outbox_test_support.h"
#include "support/failure_of.h"
#include "support/fake_secure_store.h"
#include "support/fake_site.h"
#include "support/wait_for.h"

#include <QJsonArray>

#include <algorithm>

#include <gtest/gtest.h>

namespace tavrik::test::mutation_outbox_test {

// Only the operation varies, so tests recognise commands by it. The quantities are doubles, yet
// whole ones go out without a fraction: 3.0 is sent as 3.
MethodParams operationParams(const QString &operation)
{
    return {{"operation", operation}, {"work_order", "WO-7"}, {"qty", 3.0}, {"scrap_qty", 0.0}};
}

// True only when the task ends in MutationQueued, false when it returns a reply. Another failure
// passes through, so a command dropped for a different reason is not mistaken for a queued one.
bool queued(QCoro::Task<QJsonObject> task)
{
    try {
        awaitTask(std::move(task));
    } catch (const MutationQueued &) {
        return true;
    }
    return false;
}

// Keeps the order of the queue, so comparing two results checks the order of the commands as well
// as their presence.
QStringList keysOf(const QList<PendingMutation> &commands)
{
    QStringList keys;
    for (const auto &command : commands)
        keys.append(command.key);
    return keys;
}

QStringList operationsOf(const QList<PendingMutation> &commands)
{
    QStringList operations;
    for (const auto &command : commands)
        operations.append(command.params.value("operation").toString());
    return operations;
}

class MutationOutboxTest : public ::testing::Test
{
protected:
    FakeSite site;
    FrappeClient client = clientOf(site);
    std::shared_ptr<FakeSecureStore> secure = std::make_shared<FakeSecureStore>();
    // The real store is used over the fake backend, so tests can read documents through it and
    // also look at the raw entries and the write log beneath.
    std::shared_ptr<MutationOutboxStore> store =
        std::make_shared<SecureMutationOutboxStore>(secure);
    const MutationOutboxScope anna{"https://erp.example.kz", "anna"};
    const MutationOutboxScope boris{"https://erp.example.kz", "boris"};

    std::unique_ptr<MutationOutbox> openOutbox(std::optional<MutationOutboxScope> scope)
    {
        // The scope goes to activate, not to the constructor, and is awaited, so the stored queue
        // is already restored when a test receives the outbox.
        auto outbox = std::make_unique<MutationOutbox>(store);
        awaitTask(outbox->activate(std::move(scope)));
        return outbox;
    }

    // Queues one command per operation while the site is down: no command reaches it, so none
    // may have been carried out. Later sends find their connection dropped.
    void queueOffline(MutationOutbox &outbox, const QStringList &operations)
    {
        site.on("POST", completeRoute, FakeReply::drop());
        // A stopped site leaves the commands waiting for NoConnection. With the drop reply alone
        // the request would arrive and its answer would count as lost, which is a different wait
        // reason.
        site.stop();
        // ASSERT_TRUE returns from the enclosing function on failure and so needs one that returns
        // void.
        for (const QString &operation : operations)
            ASSERT_TRUE(queued(outbox.execute(client, completePath, operationParams(operation))));
        site.restart();
        // Tests that count requests or sent keys afterwards see only what they send themselves.
        site.clearRequests();
    }

    int secureWrites() const
    {
        // Counted at the backend, so a save shows even when it writes the same content again.
        // Tests compare the count before and after a step to prove that the step saved nothing.
        return int(std::count_if(secure->log.begin(), secure->log.end(),
                                 [](const QString &entry) { return entry.startsWith("write "); }));
    }

    // Read back through the store: a large document is kept in parts.
    QJsonObject storedDocument(const MutationOutboxScope &scope,
                               OutboxEntry entry = OutboxEntry::Waiting) const
    {
        const auto text = awaitTask(store->read(scope, entry));
        // An absent entry or text that does not parse gives an empty object. Expectations of an
        // empty list therefore hold both for a saved empty list and for no entry at all.
        return QJsonDocument::fromJson(text.value_or(QString()).toUtf8()).object();
    }
    QStringList storedPendingKeys(const MutationOutboxScope &scope) const
    {
        QStringList keys;
        for (const auto &entry : storedDocument(scope).value("pending").toArray())
            keys.append(entry.toObject().value("key").toString());
        return keys;
    }
};

TEST_F(MutationOutboxTest, ExecuteSendsTheCommandWithItsKeyAndReturnsTheWholeReply)
{
    // "docs" sits beside "message", not inside it, so finding it in the result shows that execute
    // returns the whole body and not just the message.
    site.on("POST", completeRoute,
            FakeReply::message(QJsonObject{{"status", "completed"}}).withMember("docs", 1));
    auto outbox = openOutbox(anna);
    // The caller brings a key of its own, which must not reach the server.
    MethodParams params = operationParams("Раскрой").with("idempotency_key", "from-the-caller");

    const QJsonObject reply = awaitTask(outbox->execute(client, completePath, params));

    EXPECT_EQ(reply.value("docs"), QJsonValue(1));
    EXPECT_EQ(reply.value("message").toObject().value("status"), QJsonValue("completed"));
    ASSERT_EQ(site.requests().size(), 1);
    const QString key = sentKeys(site).first();
    EXPECT_TRUE(key.startsWith("mobile-")) << key.toStdString();
    // The key replaces the caller's member of that name, in its place.
    EXPECT_EQ(site.requests().first().body,
              QByteArray(R"({"operation":"Раскрой","work_order":"WO-7","qty":3,"scrap_qty":0,)"
                         R"("idempotency_key":")") +
                  key.toUtf8() + "\"}");
    EXPECT_TRUE(outbox->snapshot().isEmpty());
    // Read from the raw entry to pin the exact stored text, including that an emptied queue is
    // written as empty lists and its entry is not removed.
    EXPECT_EQ(secure->entries.value(anna.storageKey()),
              QString(R"({"version":1,"pending":[],"rejected":[]})"));
    EXPECT_EQ(secureWrites(), 2) << "saved when queued and when answered";
}

TEST_F(MutationOutboxTest, ACommandSentWhileOfflineWaitsAcrossARestartAndKeepsItsKey)
{
    auto outbox = openOutbox(anna);
    queueOffline(*outbox, {"Раскрой"});

    const auto pending = outbox->snapshot().pending;
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending.first().path, completePath);
    const QJsonObject stored = storedDocument(anna).value("pending").toArray().first().toObject();
    EXPECT_EQ(stored.value("key").toString(), pending.first().key);
    EXPECT_EQ(stored.value("path").toString(), completePath);
    EXPECT_EQ(stored.value("params").toObject(), operationParams("Раскрой").toObject());
    // With the first outbox gone, the next one can know the command only from the store.
    outbox.reset();

    auto restarted = openOutbox(anna);
    // Taken from the snapshot before the restart, so the path, the parameters and the key must all
    // survive being saved and read.
    EXPECT_EQ(restarted->snapshot().pending, pending);

    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "completed"}}));
    awaitTask(restarted->retryPending(client));
    // The re-send carries the key of the first attempt, which is what lets a server recognise a
    // repeated command.
    EXPECT_EQ(sentKeys(site), QStringList{pending.first().key});
    EXPECT_TRUE(restarted->snapshot().isEmpty());
    EXPECT_TRUE(storedPendingKeys(anna).isEmpty());
}

TEST_F(MutationOutboxTest, ExecuteDropsACommandThatFailsOtherwiseAndNeverRefusesIt)
{
    auto outbox = openOutbox(anna);
    site.on("POST", completeRoute, FakeReply::failure(403, "PermissionError", {"Нет доступа"}));
    // A 403 without signs of an ended session is a judgement, so the command leaves the queue and
    // the failure goes to the caller instead of MutationQueued.
    const Failure failure =
        failureOf(outbox->execute(client, completePath, operationParams("Раскрой")));
    EXPECT_EQ(failure.kind, "PermissionFailure");
    EXPECT_EQ(failure.message, "Нет доступа");
    EXPECT_TRUE(outbox->snapshot().isEmpty());

    // A refusal in the answer is the caller's to read.
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "blocked"}}));
    // The same "blocked" status puts a command on the refused list when retryPending receives it.
    // Here the caller is present to read it, so execute just returns the reply.
    const auto reply = awaitTask(outbox->execute(client, completePath, operationParams("Сборка")));
    EXPECT_EQ(reply.value("message").toObject().value("status"), QJsonValue("blocked"));
    EXPECT_TRUE(outbox->snapshot().isEmpty());
    EXPECT_TRUE(storedPendingKeys(anna).isEmpty());
}

TEST_F(MutationOutboxTest, ARunEndsAtANetworkFailureAndKeepsTheRest)
{
    auto outbox = openOutbox(anna);
    queueOffline(*outbox, {"first", "second", "third"});
    const QStringList keys = keysOf(outbox->snapshot().pending);

    // "third" would succeed if it were sent, so its absence from the sent keys shows that the run
    // stopped at "second" and did not skip past it.
    site.on("POST", completeRoute, [](const RecordedRequest &request) {
        if (request.json().value("operation") == QJsonValue("second"))
            return FakeReply::drop();
        return FakeReply::message(QJsonObject{{"status", "completed"}});
    });
    awaitTask(outbox->retryPending(client));

    // Qt sends a request again once when a kept-alive connection drops before the answer.
    QStringList sent = sentKeys(site);
    sent.removeDuplicates();
    // The first two keys: "first" was answered and "second" was tried.
    EXPECT_EQ(sent, keys.mid(0, 2));
    EXPECT_EQ(operationsOf(outbox->snapshot().pending), (QStringList{"second", "third"}));
    EXPECT_TRUE(outbox->snapshot().rejected.isEmpty());
    // The stored queue has dropped "first" alone, so a restart at this point would not send it
    // again.
    EXPECT_EQ(storedPendingKeys(anna), keys.mid(1));
    EXPECT_FALSE(outbox->isBusy());
}

// One answer to a re-send and what becomes of the command: done and gone, or refused with or
// without a reason.
struct ResendCase
{
    const char *name;
    FakeReply reply;
    bool refused;
    // Empty when the server gave no words a user could read; the command is refused all the same.
    std::optional<QString> reason;
};

class ResendOutcomeTest : public MutationOutboxTest,
                          public ::testing::WithParamInterface<ResendCase>
{
};

TEST_P(ResendOutcomeTest, MovesRefusedCommandsToTheRefusedList)
{
    auto outbox = openOutbox(anna);
    queueOffline(*outbox, {"Раскрой"});
    // Copied before the run, because the command leaves the waiting list and is needed below to
    // build the expected refusal.
    const PendingMutation command = outbox->snapshot().pending.first();

    site.on("POST", completeRoute, GetParam().reply);
    awaitTask(outbox->retryPending(client));

    EXPECT_TRUE(outbox->snapshot().pending.isEmpty());
    if (GetParam().refused) {
        EXPECT_EQ(outbox->snapshot().rejected,
                  (QList<RejectedMutation>{{command, GetParam().reason}}));
        // Saved in the refused commands' own entry, after the run.
        ASSERT_TRUE(waitUntil([&] {
            return storedDocument(anna, OutboxEntry::Refused).value("rejected").toArray().size() ==
                   1;
        }));
        const auto stored = storedDocument(anna, OutboxEntry::Refused).value("rejected").toArray();
        // A missing reason is stored as JSON null. A default QJsonValue is null and differs from
        // the undefined value of an absent member, so the member itself must be there.
        EXPECT_EQ(stored.first().toObject().value("reason"),
                  GetParam().reason ? QJsonValue(*GetParam().reason) : QJsonValue());
    } else {
        EXPECT_TRUE(outbox->snapshot().rejected.isEmpty());
    }
    // Refused or completed, the command no longer waits in the store, so it is not sent again
    // after a restart.
    EXPECT_TRUE(storedPendingKeys(anna).isEmpty());
}

// The status counts as a refusal inside "message" and also at the top level of the body. An empty
// message text gives no reason, and a class path in front of the words is cut off:
// "frappe.exceptions.ValidationError: Qty must be greater than 0" becomes "Qty must be greater
// than 0". The case names become test names, so they are plain letters without spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, ResendOutcomeTest,
    ::testing::Values(
        ResendCase{"Completed", FakeReply::message(QJsonObject{{"status", "completed"}}), false,
                   std::nullopt},
        ResendCase{"BlockedWithEmptyMessage",
                   FakeReply::message(QJsonObject{{"status", "blocked"}, {"message", ""}}), true,
                   std::nullopt},
        ResendCase{
            "BlockedWithReason",
            FakeReply::message(QJsonObject{{"status", "blocked"}, {"message", "Операция закрыта"}}),
            true, QString("Операция закрыта")},
        ResendCase{"BlockedWithoutMessageMember",
                   FakeReply::json(QJsonObject{{"status", "blocked"}}), true, std::nullopt},
        ResendCase{"PermissionFailureWithoutServerMessage", FakeReply::json(QJsonObject{}, 403),
                   true, std::nullopt},
        ResendCase{"PermissionFailureWithServerMessage",
                   FakeReply::failure(403, "PermissionError", {"Нет доступа к цеху"}), true,
                   QString("Нет доступа к цеху")},
        ResendCase{"ValidationFailure",
                   FakeReply::failure(417, "ValidationError", {"Количество больше плана"}), true,
                   QString("Количество больше плана")},
        ResendCase{"NotFoundFailure",
                   FakeReply::failure(404, "DoesNotExistError", {"Операция не найдена"}), true,
                   QString("Операция не найдена")},
        ResendCase{"ConflictFailure",
                   FakeReply::failure(409, "TimestampMismatchError", {"Задание изменено"}), true,
                   QString("Задание изменено")},
        // The framework's exception without user messages: its class path is no reason.
        ResendCase{"RefusalNamedOnlyByItsClass", FakeReply::failure(403, "PermissionError"), true,
                   std::nullopt},
        ResendCase{"RefusalWithWordsAfterItsClass",
                   FakeReply::json(QJsonObject{{"exception",
                                                "frappe.exceptions.ValidationError: Qty must be "
                                                "greater than 0"}},
                                   417),
                   true, QString("Qty must be greater than 0")}),
    [](const auto &info) { return std::string(info.param.name); });

// A reply the server did not judge the command by, why the command then waits, and what the
// user is told of it (in Russian).
struct UnjudgedCase
{
    const char *name;
    FakeReply reply;
    WaitReason reason;
    QString said;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in its
// output; without it the struct would be shown as raw bytes.
void PrintTo(const UnjudgedCase &c, std::ostream *out)
{
    *out << c.name;
}

// The texts are compared whole, so a changed Russian translation has to be changed here as well.
const QString serverAskedToWait =
    QStringLiteral("Сервер просит подождать. Команда будет отправлена повторно.");
const QString serverFailed =
    QStringLiteral("Сервер ответил ошибкой. Команда ждёт и будет отправлена повторно.");
const QString serverNotReached = QStringLiteral("Сервер недоступен. Команда ждёт отправки.");
const QString sessionEnded =
    QStringLiteral("Сессия истекла. Команда будет отправлена после входа.");
// The only one of these texts that admits the command may already have taken effect. It goes with
// AnswerLost, where the request went out and no usable answer came back.
const QString mayHaveBeenCarriedOut = QStringLiteral(
    "Ответ сервера потерян или не читается: возможно, команда уже выполнена. Она будет "
    "отправлена повторно и выполнится только один раз.");

class UnjudgedResendTest : public MutationOutboxTest,
                           public ::testing::WithParamInterface<UnjudgedCase>
{
protected:
    // Once the server judges them, the waiting commands go out under their keys and are gone.
    void expectSentOnceJudged(MutationOutbox &outbox, const QList<PendingMutation> &waiting)
    {
        // Forgets the unjudged attempt, so the keys compared below come from this run alone.
        site.clearRequests();
        site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "completed"}}));
        awaitTask(outbox.retryPending(client));
        // Compares keys and order: the commands go out oldest first, each once, and none gets a
        // new key for having waited.
        EXPECT_EQ(sentKeys(site), keysOf(waiting));
        EXPECT_TRUE(outbox.snapshot().isEmpty());
        EXPECT_TRUE(storedPendingKeys(anna).isEmpty());
    }

    // What the queue says of a waiting command, as its card shows it.
    static QString saidOf(const MutationOutbox &outbox, const QString &key)
    {
        // Goes through the snapshot's reason and the Russian texts, so a wrong reason and a wrong
        // wording both make the comparison fail.
        return waitingStatusText(outbox.snapshot().waitReasonOf(key),
                                 *lookupAppLocalizations(QStringLiteral("ru")));
    }
};

// A re-send the server never judged (its own failure, or a session that is gone) ends the run:
// that command and the later ones wait on with their keys until they can be sent.
TEST_P(UnjudgedResendTest, KeepsTheCommandAndTheLaterOnesWaitingWithTheirKeys)
{
    const UnjudgedCase &c = GetParam();
    auto outbox = openOutbox(anna);
    queueOffline(*outbox, {"first", "second"});
    const QList<PendingMutation> waiting = outbox->snapshot().pending;
    // The starting reason is fixed first, so the reasons checked after the run are known to come
    // from the run. None of the cases expects NoConnection.
    ASSERT_EQ(outbox->snapshot().waitReasonOf(waiting.first().key), WaitReason::NoConnection);

    site.on("POST", completeRoute, c.reply);
    awaitTask(outbox->retryPending(client));

    // One key for two waiting commands: the run did not go on to the second.
    EXPECT_EQ(sentKeys(site), QStringList{waiting.first().key});
    EXPECT_EQ(outbox->snapshot().waitReasonOf(waiting.first().key), c.reason);
    EXPECT_EQ(saidOf(*outbox, waiting.first().key), c.said);
    // The run ended there: what stopped it holds the later command too, but an answer lost tells
    // nothing of a command that was not sent.
    EXPECT_EQ(outbox->snapshot().waitReasonOf(waiting.last().key),
              c.reason == WaitReason::AnswerLost ? WaitReason::NotJudged : c.reason);
    // Both commands stay in their old order and unchanged; only their wait reasons differ.
    EXPECT_EQ(outbox->snapshot().pending, waiting);
    EXPECT_TRUE(outbox->snapshot().rejected.isEmpty());
    EXPECT_EQ(storedPendingKeys(anna), keysOf(waiting));
    // The waiting entry's document has a "rejected" list of its own, so it is checked too: an
    // unjudged command must not be stored as refused.
    EXPECT_TRUE(storedDocument(anna).value("rejected").toArray().isEmpty());
    EXPECT_FALSE(outbox->isBusy());

    expectSentOnceJudged(*outbox, waiting);
}

// The same replies to a command's first send: it waits under the key it was stored with, as it
// does after a re-send, so a second press cannot send it again under a new key.
TEST_P(UnjudgedResendTest, AFirstSendKeepsTheCommandWaitingUnderItsKey)
{
    const UnjudgedCase &c = GetParam();
    auto outbox = openOutbox(anna);
    site.on("POST", completeRoute, c.reply);

    // Kept outside the try block so that its key and reason can be compared with the queue once
    // the exception has been handled.
    std::optional<MutationQueued> kept;
    try {
        awaitTask(outbox->execute(client, completePath, operationParams("first")));
    } catch (const MutationQueued &queued) {
        kept = queued;
    }
    ASSERT_TRUE(kept) << "the command was not kept";

    const QList<PendingMutation> waiting = outbox->snapshot().pending;
    ASSERT_EQ(waiting.size(), 1);
    // The caller's message and the command's card say the same.
    EXPECT_EQ(kept->reason(), c.reason);
    // The exception and the snapshot are turned into text by different functions, so both are
    // compared with the same expected sentence.
    EXPECT_EQ(queuedStatusText(*kept, *lookupAppLocalizations(QStringLiteral("ru"))), c.said);
    EXPECT_EQ(saidOf(*outbox, kept->key()), c.said);
    EXPECT_EQ(sentKeys(site), QStringList{waiting.first().key});
    EXPECT_TRUE(outbox->snapshot().rejected.isEmpty());
    // The command is still in the store after the failed send, so it also survives a restart.
    EXPECT_EQ(storedPendingKeys(anna), keysOf(waiting));

    expectSentOnceJudged(*outbox, waiting);
}

// The status code alone does not decide. A 502 with a plain body means the server was not reached,
// while a 502 carrying the framework's error means it failed. A 200 whose body cannot be read is a
// lost answer, and a 403 is an ended session when it is flagged or worded so, though otherwise a
// 403 is a refusal.
INSTANTIATE_TEST_SUITE_P(
    Answers, UnjudgedResendTest,
    ::testing::Values(
        UnjudgedCase{"TooManyRequests",
                     FakeReply::failure(429, "TooManyRequestsError").withHeader("Retry-After", "1"),
                     WaitReason::ServerAskedToWait, serverAskedToWait},
        UnjudgedCase{"InternalServerError", FakeReply::raw(500, "Internal Server Error"),
                     WaitReason::ServerFailed, serverFailed},
        UnjudgedCase{"InternalServerErrorOfTheFramework",
                     FakeReply::failure(500, "frappe.exceptions.ValidationError"),
                     WaitReason::ServerFailed, serverFailed},
        UnjudgedCase{"BadGateway", FakeReply::raw(502, "bad gateway"), WaitReason::ServerNotReached,
                     serverNotReached},
        UnjudgedCase{"ServiceUnavailable", FakeReply::raw(503, "Service Unavailable"),
                     WaitReason::ServerNotReached, serverNotReached},
        // The gateway passed on the framework's own error: the server was reached, and failed.
        UnjudgedCase{"GatewayPassingOnTheFrameworksError",
                     FakeReply::failure(502, "frappe.exceptions.ValidationError"),
                     WaitReason::ServerFailed, serverFailed},
        // A captive portal or a proxy answering for the server.
        UnjudgedCase{"PageThatIsNotTheServers",
                     FakeReply::raw(200, "<html><body>Sign in</body></html>", "text/html"),
                     WaitReason::AnswerLost, mayHaveBeenCarriedOut},
        UnjudgedCase{"SuccessThatCannotBeRead",
                     FakeReply::raw(200, R"({"message": {"stat)", "application/json"),
                     WaitReason::AnswerLost, mayHaveBeenCarriedOut},
        UnjudgedCase{"SessionGone", FakeReply::failure(401, "AuthenticationError"),
                     WaitReason::SessionEnded, sessionEnded},
        // The framework answers a request whose session expired as a guest's, flagged.
        UnjudgedCase{"SessionExpired",
                     FakeReply::failure(403, "PermissionError", {"Not permitted"})
                         .withMember("session_expired", 1),
                     WaitReason::SessionEnded, sessionEnded},
        // The same without the flag, in the framework's own words.
        UnjudgedCase{"SessionExpiredWithoutTheFlag",
                     FakeReply::failure(403, "PermissionError", {"Session expired"}),
                     WaitReason::SessionEnded, sessionEnded}),
    [](const auto &info) { return std::string(info.param.name); });

// Refused commands stay until the user removes them, however many there are, across a restart.
TEST_F(MutationOutboxTest, TheRefusedListKeepsEveryCommandAcrossARestart)
{
    auto outbox = openOutbox(anna);
    QStringList operations;
    // Named by number, so the first and last entries checked below also show that the order of
    // refusal was kept.
    for (int i = 1; i <= 21; ++i)
        operations.append(QString::number(i));
    queueOffline(*outbox, operations);

    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "blocked"}}));
    awaitTask(outbox->retryPending(client));
    const auto rejected = outbox->snapshot().rejected;
    ASSERT_EQ(rejected.size(), 21);
    EXPECT_EQ(rejected.first().command.params.value("operation"), QJsonValue("1"));
    EXPECT_EQ(rejected.last().command.params.value("operation"), QJsonValue("21"));
    // Destroyed without waiting for the Refused entry to be written, unlike in the tests that read
    // that entry directly. The refusals must be restorable even so.
    outbox.reset();

    // The reopened outbox is a temporary that lives to the end of this statement, long enough for
    // its snapshot to be compared.
    EXPECT_EQ(openOutbox(anna)->snapshot().rejected, rejected);
}

TEST_F(MutationOutboxTest, RunsAtTheSameTimeSendEachCommandOnce)
{
    auto outbox = openOutbox(anna);
    queueOffline(*outbox, {"first", "second"});
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "completed"}}));

    // A QCoro task starts running when it is called, so the run is already under way before it is
    // awaited and the next call overlaps it.
    auto first = outbox->retryPending(client);
    EXPECT_TRUE(outbox->isBusy());
    awaitTask(outbox->retryPending(client));
    awaitTask(std::move(first));
    // Two commands and two runs make two requests, not four.
    EXPECT_EQ(site.requests().size(), 2);
    EXPECT_FALSE(outbox->isBusy());

    // Calls made while the stored queue is still being read make one run too.
    queueOffline(*outbox, {"third"});
    outbox.reset();
    // Needed again because queueOffline left the drop reply in place.
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "completed"}}));
    // The scope is given to the constructor and nothing is awaited, unlike in openOutbox, so both
    // calls below come before the stored queue is known.
    auto restarted = std::make_unique<MutationOutbox>(store, anna);
    auto during = restarted->retryPending(client);
    awaitTask(restarted->retryPending(client));
    awaitTask(std::move(during));
    // Only "third" was left in the store, and queueOffline had cleared the earlier requests, so a
    // second run would show up as a count of two.
    EXPECT_EQ(site.requests().size(), 1);
    EXPECT_TRUE(restarted->snapshot().isEmpty());
}

TEST_F(MutationOutboxTest, EachUserSeesOnlyTheirOwnStoredQueue)
{
    auto outbox = openOutbox(anna);
    queueOffline(*outbox, {"anna's"});
    // Kept for the comparison after two changes of user on the same outbox.
    const auto annas = outbox->snapshot();

    awaitTask(outbox->activate(boris));
    EXPECT_TRUE(outbox->snapshot().isEmpty());
    queueOffline(*outbox, {"boris's"});
    const auto boriss = outbox->snapshot();

    // With no scope the queue works in memory only: commands can still be queued, but there is no
    // entry to save them under.
    awaitTask(outbox->activate(std::nullopt));
    EXPECT_TRUE(outbox->snapshot().isEmpty());
    const int writes = secureWrites();
    queueOffline(*outbox, {"nobody's"});
    EXPECT_EQ(secureWrites(), writes) << "nothing is stored while nobody is signed in";
    EXPECT_EQ(outbox->snapshot().pendingCount(), 1);

    // Equality with her earlier list also shows that the command queued while nobody was signed in
    // did not move into her queue.
    awaitTask(outbox->activate(anna));
    // Her stored commands; how the last try went belongs to the session that made it.
    EXPECT_EQ(outbox->snapshot().pending, annas.pending);
    EXPECT_EQ(outbox->snapshot().rejected, annas.rejected);
    // Boris's entry is untouched by the sign-out and by Anna's return.
    EXPECT_EQ(storedPendingKeys(boris), keysOf(boriss.pending));
}

TEST_F(MutationOutboxTest, AStoredDocumentOfAnotherVersionIsKeptAsideThenOverwritten)
{
    // The shape is the one this version writes, so the version number alone is what keeps the
    // command from being restored.
    const QString other =
        R"({"version":2,"pending":[{"key":"k","path":"p","params":{}}],"rejected":[]})";
    secure->entries.insert(anna.storageKey(), other);
    auto outbox = openOutbox(anna);
    EXPECT_TRUE(outbox->snapshot().isEmpty());

    queueOffline(*outbox, {"Раскрой"});
    EXPECT_EQ(storedDocument(anna).value("version"), QJsonValue(1));
    EXPECT_EQ(storedPendingKeys(anna), keysOf(outbox->snapshot().pending));
    // The entry's name goes on after "#damaged-", so it is looked up by that part and must occur
    // exactly once.
    const QStringList kept = secure->entries.keys().filter(anna.storageKey() + "#damaged-");
    ASSERT_EQ(kept.size(), 1);
    // The old text is kept unchanged, byte for byte, although the queue's own entry has been
    // overwritten.
    EXPECT_EQ(secure->entries.value(kept.first()), other);
}

TEST_F(MutationOutboxTest, DismissingAndClearingSaveOnlyWhenSomethingGoes)
{
    auto outbox = openOutbox(anna);
    queueOffline(*outbox, {"1", "2", "3"});
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "blocked"}}));
    awaitTask(outbox->retryPending(client));
    const auto rejected = outbox->snapshot().rejected;
    ASSERT_EQ(rejected.size(), 3);
    // Their own entry takes them after the run, and the waiting one lets them go.
    ASSERT_TRUE(waitUntil([&] {
        return storedDocument(anna, OutboxEntry::Refused).value("rejected").toArray().size() == 3 &&
               storedDocument(anna).value("rejected").toArray().isEmpty();
    }));
    // Lets snapshots still on their way from the run be delivered, so the counters below start
    // from rest.
    drainEvents();

    int published = 0;
    const auto subscription = outbox->listen([&](const OutboxSnapshot &) { ++published; });
    int writes = secureWrites();
    // An unknown key changes nothing, so it must cause neither a write nor a snapshot.
    awaitTask(outbox->dismissRejected("mobile-unknown"));
    drainEvents();
    EXPECT_EQ(secureWrites(), writes);
    EXPECT_EQ(published, 0);

    // The middle one is removed, which shows that the neighbours on both sides stay and keep their
    // order.
    awaitTask(outbox->dismissRejected(rejected[1].command.key));
    EXPECT_EQ(outbox->snapshot().rejected, (QList<RejectedMutation>{rejected[0], rejected[2]}));
    // Read without waiting: the save is finished by the time the awaited call returns.
    EXPECT_EQ(storedDocument(anna, OutboxEntry::Refused).value("rejected").toArray().size(), 2);

    awaitTask(outbox->clearRejected());
    EXPECT_TRUE(outbox->snapshot().isEmpty());
    EXPECT_TRUE(storedDocument(anna, OutboxEntry::Refused).value("rejected").toArray().isEmpty());
    writes = secureWrites();
    // The list is already empty, so clearing it again must not write.
    awaitTask(outbox->clearRejected());
    EXPECT_EQ(secureWrites(), writes);
    // One snapshot for the dismissal and one for the first clearing. The unknown key and the
    // second clearing add none, and delivery comes on a later turn, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return published == 2; }));
}

TEST_F(MutationOutboxTest, SnapshotsReachListenersLaterAndOnlyThoseAlreadyListening)
{
    auto outbox = openOutbox(anna);
    QList<OutboxSnapshot> early;
    QList<OutboxSnapshot> late;
    const auto earlySubscription =
        outbox->listen([&](const OutboxSnapshot &snapshot) { early.append(snapshot); });

    // The site keeps running, so the request arrives and only its answer is lost. That is why the
    // command counts as unconfirmed below.
    site.on("POST", completeRoute, FakeReply::drop());
    // The task has already started when this line returns, so an empty list here means that
    // delivery was put off and not that nothing has happened yet.
    auto task = outbox->execute(client, completePath, operationParams("Раскрой"));
    EXPECT_TRUE(early.isEmpty()) << "delivered on a later turn, not inside the change";
    EXPECT_THROW(awaitTask(std::move(task)), MutationQueued);
    drainEvents();
    // The command queued, then why it waits: its answer was lost on the way back.
    ASSERT_EQ(early.size(), 2);
    EXPECT_EQ(early.first().pendingCount(), 1);
    EXPECT_EQ(early.last().pendingCount(), 1);
    EXPECT_EQ(early.last().unconfirmedCount(), 1);

    const auto lateSubscription =
        outbox->listen([&](const OutboxSnapshot &snapshot) { late.append(snapshot); });
    drainEvents();
    EXPECT_TRUE(late.isEmpty()) << "a new listener hears only later snapshots";

    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));
    awaitTask(outbox->retryPending(client));
    // The answered command leaves the queue in a single change, so one snapshot is expected, and
    // it is empty.
    EXPECT_TRUE(waitUntil([&] { return late.size() == 1; }));
    EXPECT_TRUE(late.first().isEmpty());

    const qsizetype heard = early.size();
    outbox->dispose();
    // The closed outbox still takes the command and reports it as queued, as the helper asserts;
    // it just tells no listener.
    queueOffline(*outbox, {"after dispose"});
    drainEvents();
    EXPECT_EQ(early.size(), heard) << "a closed queue publishes nothing";
}

// A run that began for one user sends nothing more once she signs out, but what the server judged
// of the command on its way is hers: it ends in her queue, never in the next user's.
TEST_F(MutationOutboxTest, ARunAnsweredAfterTheScopeChangedRecordsInTheScopeItRanFor)
{
    auto outbox = openOutbox(anna);
    queueOffline(*outbox, {"first", "second"});
    const QList<PendingMutation> annas = outbox->snapshot().pending;
    // The request is taken but held without an answer, which leaves time to change the user in
    // between.
    site.on("POST", completeRoute, FakeReply::stall());

    auto run = outbox->retryPending(client);
    // The change of user must come after the request has gone out; made earlier, it could end the
    // run before there is an answer to be late.
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    awaitTask(outbox->activate(boris));
    // The answer to Anna's "first" arrives while Boris's queue is the active one.
    site.answerStalled(FakeReply::message(QJsonObject{{"status", "blocked"}}));
    awaitTask(std::move(run));

    EXPECT_EQ(site.requests().size(), 1) << "the run ended with the scope";
    EXPECT_TRUE(outbox->snapshot().isEmpty());
    // Only "second" is left in Anna's stored queue, although her queue is no longer the one in
    // memory.
    EXPECT_TRUE(waitUntil([&] { return storedPendingKeys(anna) == keysOf(annas.mid(1)); }));
    // Nothing has been queued for Boris, so an entry of his could only have come from Anna's run.
    EXPECT_FALSE(secure->entries.contains(boris.storageKey()));

    // Boris's own runs are not held up by Anna's.
    site.on("POST", completeRoute, FakeReply::drop());
    queueOffline(*outbox, {"boris's"});
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));
    // The run finishes and empties his queue, which it could not if the outbox still counted
    // Anna's run as going on.
    awaitTask(outbox->retryPending(client));
    EXPECT_TRUE(outbox->snapshot().isEmpty());

    awaitTask(outbox->activate(anna));
    // "second" was never sent and still waits. "first" was answered as blocked without a text, so
    // it is refused with no reason.
    EXPECT_EQ(outbox->snapshot().pending, annas.mid(1));
    EXPECT_EQ(outbox->snapshot().rejected,
              (QList<RejectedMutation>{{annas.first(), std::nullopt}}));
}

// A command whose answer comes after its user signed out: the caller of a press is told the
// answer, a re-send run records a refusal in her refused list, and her queue keeps what the server
// judged, so her next sign-in neither shows the command waiting nor sends it again, nor tells of
// its refusal a second time.
enum class SentBy { Press, Run };
// The three moments at which the answer can arrive: before she returns, after her queue has been
// restored, and during her sign-in while the read of her stored queue is held.
enum class AnswerComes { WhileSignedOut, AfterSigningInAgain, WhileHerQueueIsRead };

struct LateAnswerCase
{
    const char *name;
    FakeReply reply;
    std::string told; // what the caller gets: "none" for the reply, else the failure's kind
    AnswerComes comes;
    // Cases that leave this out are sent by execute, those that name Run by retryPending.
    SentBy by = SentBy::Press;
};

void PrintTo(const LateAnswerCase &c, std::ostream *out)
{
    *out << c.name;
}

class LateAnswerTest : public MutationOutboxTest,
                       public ::testing::WithParamInterface<LateAnswerCase>
{
};

TEST_P(LateAnswerTest, EndsTheCommandInItsOwnUsersQueue)
{
    const LateAnswerCase &c = GetParam();
    auto outbox = openOutbox(anna);
    // A refusal she has not removed yet: it stays until she does.
    queueOffline(*outbox, {"refused earlier"});
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "blocked"}}));
    awaitTask(outbox->retryPending(client));
    // Must still be the first refusal at the end, whatever happens to the command under test.
    const QList<RejectedMutation> refused = outbox->snapshot().rejected;
    ASSERT_EQ(refused.size(), 1);
    // The earlier refusal took a request of its own, which would spoil the count of one at the
    // end.
    site.clearRequests();

    // The list expected at the end. It grows only when a run is refused: a refused press is told
    // to its caller and adds nothing.
    QList<RejectedMutation> refusedAtLast = refused;
    // Only one of the two is started in a case; the empty one later tells which way the command
    // was sent.
    std::optional<QCoro::Task<QJsonObject>> press;
    std::optional<QCoro::Task<>> run;
    if (c.by == SentBy::Press) {
        site.on("POST", completeRoute, FakeReply::stall());
        press = outbox->execute(client, completePath, operationParams("Раскрой"));
    } else {
        queueOffline(*outbox, {"Раскрой"});
        // The command is copied while it still waits, since the run will take it out of the list.
        // The text has to match the one in refusedOutright.
        if (c.told != "none")
            refusedAtLast.append(
                {outbox->snapshot().pending.first(), QString("Количество больше плана")});
        site.on("POST", completeRoute, FakeReply::stall());
        run = outbox->retryPending(client);
    }
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    // She signs out with her request on its way and its answer still to come.
    awaitTask(outbox->activate(std::nullopt));
    std::optional<QCoro::Task<>> signingIn;
    // Set before the sign-in starts, so that in the third case the read of her queue hangs until
    // the answer has been handled.
    secure->readsHeld = c.comes == AnswerComes::WhileHerQueueIsRead;
    if (c.comes != AnswerComes::WhileSignedOut)
        signingIn = outbox->activate(anna);
    // The exchange empties the optional, so the check further down does not await the same task
    // twice.
    if (c.comes == AnswerComes::AfterSigningInAgain)
        awaitTask(*std::exchange(signingIn, std::nullopt));
    site.answerStalled(c.reply);
    // The caller gets the reply or the failure at this point whoever is signed in, while a run has
    // no result to look at and only has to end.
    if (press)
        EXPECT_EQ(failureOf(std::move(*press)).kind, c.told) << "told at the press";
    else
        awaitTask(std::move(*run));
    // Released only now, so in the third case her stored queue, which still lists the command, is
    // read after the answer is known.
    secure->readsHeld = false;
    if (c.comes == AnswerComes::WhileSignedOut) {
        // Her stored queue lets it go while she is away, so a restart before she comes back
        // does not bring it back either.
        EXPECT_TRUE(waitUntil([&] { return storedPendingKeys(anna).isEmpty(); }));
        signingIn = outbox->activate(anna);
    }
    // In two of the three cases a sign-in is still unfinished here; what follows needs her queue
    // to be fully restored.
    if (signingIn)
        awaitTask(std::move(*signingIn));

    EXPECT_TRUE(outbox->snapshot().pending.isEmpty());
    // A trap for a command left waiting: this run would send it again and raise the request count
    // to two.
    site.on("POST", completeRoute, c.reply);
    awaitTask(outbox->retryPending(client));
    EXPECT_EQ(site.requests().size(), 1) << "sent once, under one key";
    EXPECT_TRUE(outbox->snapshot().pending.isEmpty());
    // After a refused press the list holds just the earlier refusal. After a refused run it holds
    // two, the earlier one first.
    EXPECT_EQ(outbox->snapshot().rejected, refusedAtLast);
    EXPECT_TRUE(storedPendingKeys(anna).isEmpty());
}

const FakeReply carriedOut = FakeReply::message(QJsonObject{{"status", "completed"}});
// A definite refusal with a text, so the refused list can be checked for the reason as well as for
// the command.
const FakeReply refusedOutright =
    FakeReply::failure(417, "ValidationError", {"Количество больше плана"});

// Twelve cases: three moments for the answer, each with a completed and a refused command, sent
// once by a press and once by a run.
INSTANTIATE_TEST_SUITE_P(
    Answers, LateAnswerTest,
    ::testing::Values(
        LateAnswerCase{"CarriedOutWhileSignedOut", carriedOut, "none", AnswerComes::WhileSignedOut},
        LateAnswerCase{"RefusedWhileSignedOut", refusedOutright, "ValidationFailure",
                       AnswerComes::WhileSignedOut},
        // The same user came back first: the queue restored for her holds the command.
        LateAnswerCase{"CarriedOutAfterSigningInAgain", carriedOut, "none",
                       AnswerComes::AfterSigningInAgain},
        LateAnswerCase{"RefusedAfterSigningInAgain", refusedOutright, "ValidationFailure",
                       AnswerComes::AfterSigningInAgain},
        // ... or will, once her stored queue has been read.
        LateAnswerCase{"CarriedOutWhileHerQueueIsRead", carriedOut, "none",
                       AnswerComes::WhileHerQueueIsRead},
        LateAnswerCase{"RefusedWhileHerQueueIsRead", refusedOutright, "ValidationFailure",
                       AnswerComes::WhileHerQueueIsRead},
        // A re-send run has nobody to tell: a refusal joins her refused list.
        LateAnswerCase{"RunCarriedOutWhileSignedOut", carriedOut, "none",
                       AnswerComes::WhileSignedOut, SentBy::Run},
        LateAnswerCase{"RunRefusedWhileSignedOut", refusedOutright, "ValidationFailure",
                       AnswerComes::WhileSignedOut, SentBy::Run},
        LateAnswerCase{"RunCarriedOutAfterSigningInAgain", carriedOut, "none",
                       AnswerComes::AfterSigningInAgain, SentBy::Run},
        LateAnswerCase{"RunRefusedAfterSigningInAgain", refusedOutright, "ValidationFailure",
                       AnswerComes::AfterSigningInAgain, SentBy::Run},
        LateAnswerCase{"RunCarriedOutWhileHerQueueIsRead", carriedOut, "none",
                       AnswerComes::WhileHerQueueIsRead, SentBy::Run},
        LateAnswerCase{"RunRefusedWhileHerQueueIsRead", refusedOutright, "ValidationFailure",
                       AnswerComes::WhileHerQueueIsRead, SentBy::Run}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MutationOutboxTest, AnswersArrivingAfterTheQueueIsGoneChangeNothing)
{
    auto outbox = openOutbox(anna);
    queueOffline(*outbox, {"first", "second"});
    // Taken before "third" is queued, so it holds the two older keys only.
    const QStringList keys = storedPendingKeys(anna);
    site.on("POST", completeRoute, FakeReply::stall());

    auto run = outbox->retryPending(client);
    // A press does not wait for the run: its request goes out while "first" is still unanswered,
    // which is why two requests stall.
    auto command = outbox->execute(client, completePath, operationParams("third"));
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 2; }));
    outbox->dispose();
    // Both tasks are still waiting for their answers and now outlive the outbox that started them,
    // so they must finish without using it.
    outbox.reset();
    // Counted after the outbox is gone, because queuing "third" was itself a save.
    const int writes = secureWrites();
    site.answerStalled(FakeReply::message(QJsonObject{{"status", "blocked"}}));

    awaitTask(std::move(run));
    EXPECT_EQ(awaitTask(std::move(command)).value("message").toObject().value("status"),
              QJsonValue("blocked"))
        << "the caller still gets its answer";
    EXPECT_EQ(secureWrites(), writes);
    // "first" stays stored although the server has judged it, as nothing is left to record the
    // answer. "third" was saved behind these two, so only the first two keys are compared.
    EXPECT_EQ(storedPendingKeys(anna).mid(0, 2), keys);
}

} // namespace tavrik::test::mutation_outbox_test
