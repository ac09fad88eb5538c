/*
 * Checks how conversations are kept as JSON text in the preferences and how they are titled and
 * grouped for display. The store tests either write threads and read them back, or put raw text
 * under the key and see what reading makes of it. Broken dates void the whole list, while smaller
 * defects cost only a message or a field. The title and grouping tests need no store and work on
 * threads built in place.
 */
#include "features/assistant/data/thread_store.h"
#include "features/assistant/domain/thread_group.h"

#include "assistant_test_support.h"
#include "support/memory_preferences.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik::test::thread_store_test {

using tavrik::test::MemoryPreferences;

// Text without a zone is read as local time, so the tests give the same result wherever they run.
QDateTime at(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
}

ChatMessage message(const char *id, ChatRole role, const char *body)
{
    ChatMessage m;
    m.id = QString::fromLatin1(id);
    m.role = role;
    m.body = QString::fromUtf8(body);
    m.sentAt = at("2026-03-01T14:05:09.123");
    return m;
}

struct ThreadStoreTest : ::testing::Test
{
    // Must be declared before the store, whose initialiser uses it; both then work on the same
    // preferences.
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    ThreadStore store{preferences, threadsKey};

    // Goes around write(), so a test can store text that the store itself would not produce.
    void storeText(const QString &text) { preferences->setString(threadsKey, text); }
};

TEST_F(ThreadStoreTest, NothingStoredOrUnreadableTextReadsAsEmpty)
{
    EXPECT_TRUE(store.read().isEmpty());
    // In turn: empty text, text that is not JSON, an object where a list is expected, a thread
    // with a bad date and a message with a bad date. In the fourth case the first thread is fine,
    // yet it is lost together with the second.
    for (const char *text : {"", "not json", "{\"id\":\"1\"}",
                             R"([{"id":"1","updatedAt":"2026-03-01T10:00:00","messages":[]},
              {"id":"2","updatedAt":"yesterday","messages":[]}])",
                             R"([{"id":"1","updatedAt":"2026-03-01T10:00:00",
               "messages":[{"id":"m","sentAt":"soon"}]}])"}) {
        storeText(QString::fromLatin1(text));
        EXPECT_TRUE(store.read().isEmpty()) << text;
    }
}

TEST_F(ThreadStoreTest, RoundTripsEveryFieldInOrder)
{
    ChatMessage answer = message("a1", ChatRole::assistant, "**Готово**");
    answer.card = ContextCardKind::deals;
    answer.failure = AssistantFailure::offline;
    answer.fromFallback = true;
    answer.unrecognised = true;
    answer.shortened = true;
    ChatMessage forwarded = message("u2", ChatRole::user, "Здравствуйте");
    forwarded.source = MessageSource::telegram;
    forwarded.sourceLabel = QStringLiteral("Айгерим");
    // The identifiers and dates are deliberately out of order, so a store that sorted its threads
    // would fail. The third thread has no messages and must still come back.
    const QList<ChatThread> threads{
        {QStringLiteral("3"),
         {message("u1", ChatRole::user, "Stock?"), answer},
         at("2026-03-03T09:00:00.5"),
         QStringLiteral("Plan")},
        {QStringLiteral("1"), {forwarded}, at("2026-03-01T09:00:00"), std::nullopt},
        {QStringLiteral("2"), {}, at("2026-03-02T09:00:00"), std::nullopt},
    };
    store.write(threads);
    EXPECT_EQ(store.read(), threads);
}

TEST_F(ThreadStoreTest, WritesTheMinimalMessageAndTheKeyOrder)
{
    const ChatThread thread{QStringLiteral("7"),
                            {message("m1", ChatRole::user, "Hi")},
                            at("2026-03-01T14:05:09.123"),
                            std::nullopt};
    // A missing name, card, failure or source and flags that are off leave no key behind, so the
    // text holds only what is set.
    store.write({thread});
    EXPECT_EQ(preferences->string(threadsKey),
              QStringLiteral(R"([{"id":"7","updatedAt":"2026-03-01T14:05:09.123","messages":)"
                             R"([{"id":"m1","role":"user","body":"Hi","sentAt":)"
                             R"("2026-03-01T14:05:09.123"}]}])"));
}

TEST_F(ThreadStoreTest, StoresOnlyTheFirstTwenty)
{
    QList<ChatThread> threads;
    // The identifiers run from 0 to 24, so the last five, 20 to 24, are the ones dropped. The
    // caller's order decides, since all the dates are equal.
    for (int i = 0; i < 25; ++i)
        threads.append({QString::number(i), {}, at("2026-03-01T09:00:00"), std::nullopt});
    store.write(threads);
    const QList<ChatThread> stored = store.read();
    ASSERT_EQ(stored.size(), 20);
    EXPECT_EQ(stored.front().id, QStringLiteral("0"));
    EXPECT_EQ(stored.back().id, QStringLiteral("19"));
}

TEST_F(ThreadStoreTest, ReadsLooseMessagesByTheirRules)
{
    // Six entries give four messages: the one without an id and the bare string are skipped
    // without harming the rest.
    storeText(QStringLiteral(R"([{"id":"1","updatedAt":"2026-03-01T10:00:00Z","messages":[
        {"id":"a","sentAt":"2026-03-01T10:00:00.123456"},
        {"id":"b","sentAt":"2026-03-01T10:00:00","role":"User","card":"Deals","source":" Telegram ",
         "sourceLabel":"Old"},
        {"id":"c","sentAt":"2026-03-01T10:00:00","role":"user","source":"sms","failure":"OFFLINE",
         "source_label":"New","sourceLabel":"Old"},
        {"id":"d","sentAt":"2026-03-01T10:00:00","failure":"offline","card":"tasks"},
        {"sentAt":"2026-03-01T10:00:00","body":"no id"},
        "not an object"]}])"));
    const QList<ChatThread> threads = store.read();
    ASSERT_EQ(threads.size(), 1);
    const auto &m = threads[0].messages;
    ASSERT_EQ(m.size(), 4);
    // A missing role and an unknown one both become assistant. "User" with a capital counts as
    // unknown, because roles are matched by exact case.
    EXPECT_EQ(m[0].role, ChatRole::assistant);
    EXPECT_EQ(m[0].body, QString());
    // Six decimals are accepted, and .123456 is read as 123 ms.
    EXPECT_EQ(m[0].sentAt.time().msec(), 123);
    EXPECT_FALSE(m[0].source.has_value());
    EXPECT_EQ(m[1].role, ChatRole::assistant);
    EXPECT_FALSE(m[1].card.has_value());
    // Sources are matched more loosely than roles and cards: " Telegram " is trimmed and its case
    // ignored. A source that is not known, such as "sms", is kept as unknown instead of being
    // dropped.
    EXPECT_EQ(m[1].source, MessageSource::telegram);
    EXPECT_EQ(m[1].sourceLabel, QStringLiteral("Old"));
    EXPECT_EQ(m[2].source, MessageSource::unknown);
    // When both spellings of the label are present, source_label wins; the other is used only when
    // it stands alone, as in message b.
    EXPECT_EQ(m[2].sourceLabel, QStringLiteral("New"));
    // "OFFLINE" in capitals is not recognised and leaves the failure unset, while "offline" in
    // message d is accepted.
    EXPECT_FALSE(m[2].failure.has_value());
    EXPECT_EQ(m[3].failure, AssistantFailure::offline);
    EXPECT_EQ(m[3].card, ContextCardKind::tasks);
}

TEST(ChatThread, TitleFromNameOrFirstUserMessage)
{
    // Each step below removes one source of the title. The trimmed name comes first, then the
    // first user message that is not blank, so the assistant's "Hi" and the blank message are
    // passed over.
    ChatThread thread{QStringLiteral("1"),
                      {message("1", ChatRole::assistant, "Hi"), message("2", ChatRole::user, "   "),
                       message("3", ChatRole::user, "  Stock?  ")},
                      {},
                      QStringLiteral("  Plan  ")};
    EXPECT_EQ(thread.title(), QStringLiteral("Plan"));
    thread.name = QStringLiteral("   ");
    EXPECT_EQ(thread.title(), QStringLiteral("Stock?"));
    thread.name.reset();
    // Only the assistant's message and the blank one are left, so the title is empty.
    thread.messages.removeLast();
    EXPECT_EQ(thread.title(), QString());
}

TEST(GroupThreads, BandsByLocalCalendarDay)
{
    const QDateTime now(QDate(2026, 5, 5), QTime(10, 0));
    auto thread = [](const char *id, QDate day, QTime time) {
        return ChatThread{QString::fromLatin1(id), {}, QDateTime(day, time), std::nullopt};
    };
    const QList<ChatThread> threads{
        thread("earlier", QDate(2026, 5, 3), QTime(23, 59)),
        thread("todayMidnight", QDate(2026, 5, 5), QTime(0, 0)),
        thread("lateYesterday", QDate(2026, 5, 4), QTime(23, 59)),
        thread("future", QDate(2026, 5, 6), QTime(8, 0)),
        thread("yesterdayMidnight", QDate(2026, 5, 4), QTime(0, 0)),
    };
    // The bands follow calendar days, not spans of 24 hours: 23:59 on 4 May is about ten hours
    // before `now` and still counts as yesterday. A date in the future falls under today.
    const QList<ThreadGroup> groups = groupThreads(threads, now);
    ASSERT_EQ(groups.size(), 3);
    auto ids = [](const ThreadGroup &group) {
        QStringList list;
        for (const auto &t : group.threads)
            list << t.id;
        return list;
    };
    EXPECT_EQ(groups[0].band, ThreadBand::today);
    // The input has todayMidnight before future, so the order here shows that a band lists its
    // newest thread first.
    EXPECT_EQ(ids(groups[0]), (QStringList{"future", "todayMidnight"}));
    EXPECT_EQ(ids(groups[1]), (QStringList{"lateYesterday", "yesterdayMidnight"}));
    EXPECT_EQ(ids(groups[2]), QStringList{"earlier"});

    const QList<ThreadGroup> onlyToday = groupThreads(
        {thread("a", QDate(2026, 5, 5), QTime(1, 0)), thread("b", QDate(2026, 5, 5), QTime(2, 0))},
        now);
    // Bands without threads are left out, so a caller must read the band and not rely on its
    // position in the list.
    ASSERT_EQ(onlyToday.size(), 1);
    EXPECT_EQ(onlyToday[0].band, ThreadBand::today);
}

} // namespace tavrik::test::thread_store_test
