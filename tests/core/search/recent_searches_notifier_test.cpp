/*
 * Checks the short list of recent searches kept for each scope, both as the notifier gives it out
 * and as it is stored. Every container built here shares one in-memory store, so replacing the
 * container acts as a restart: only what was written survives it.
 */
#include "core/search/recent_searches_notifier.h"
#include "core/settings/shared_preferences_provider.h"

#include "support/memory_preferences.h"

#include <gtest/gtest.h>

using namespace tavrik;
using tavrik::test::MemoryPreferences;

namespace {

class RecentSearchesTest : public ::testing::Test
{
protected:
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    // Uses preferences, which must therefore stay declared above it.
    std::unique_ptr<Container> container = restart();

    std::unique_ptr<Container> restart()
    {
        return std::make_unique<Container>(
            std::vector<Override>{sharedPreferencesProvider.overrideWithValue(preferences)});
    }
    // The reference belongs to the current container and must not be used after restart has
    // replaced it.
    RecentSearchesNotifier &deals() { return container->notifier(recentSearchesProvider(deals_)); }
    QStringList dealsList() { return container->read(recentSearchesProvider(deals_)); }
    QString deals_ = QStringLiteral("deals");
};

} // namespace

TEST_F(RecentSearchesTest, StoresTrimmedTextsAndIgnoresShortOnes)
{
    deals().record(QStringLiteral("  oak  "));
    // One letter is too short, and the four blanks below are trimmed to nothing; neither reaches
    // the list or the store.
    deals().record(QStringLiteral("a"));
    deals().record(QStringLiteral("    "));
    EXPECT_EQ(dealsList(), QStringList{QStringLiteral("oak")});
    EXPECT_EQ(preferences->stringList(QStringLiteral("search.recent.deals")),
              QStringList{QStringLiteral("oak")});
}

TEST_F(RecentSearchesTest, ARepeatedTextMovesToTheFrontWithItsNewCase)
{
    // Stored before the first call to deals(), which builds the notifier that reads it. "oak"
    // matches "Oak" regardless of case and takes its place in the new spelling.
    preferences->setStringList(QStringLiteral("search.recent.deals"),
                               {QStringLiteral("Oak"), QStringLiteral("pine")});
    deals().record(QStringLiteral("oak"));
    EXPECT_EQ(dealsList(), (QStringList{QStringLiteral("oak"), QStringLiteral("pine")}));

    // The notifier still holds its list, so with the store emptied any write would show up as an
    // entry.
    preferences->values.clear(); // a second identical record must write nothing
    deals().record(QStringLiteral("oak"));
    EXPECT_TRUE(preferences->values.isEmpty());
}

TEST_F(RecentSearchesTest, KeepsTheNewestFive)
{
    for (const char *text : {"one", "two", "three", "four", "five", "six"})
        deals().record(QString::fromLatin1(text));
    // Newest first: the sixth text pushes out "one".
    EXPECT_EQ(dealsList(),
              (QStringList{QStringLiteral("six"), QStringLiteral("five"), QStringLiteral("four"),
                           QStringLiteral("three"), QStringLiteral("two")}));
}

TEST_F(RecentSearchesTest, ClearingRemovesTheEntryAndScopesStayApart)
{
    auto &materials = container->notifier(recentSearchesProvider(QStringLiteral("materials")));
    materials.record(QStringLiteral("ЛДСП"));
    deals().clear();
    EXPECT_TRUE(preferences->values.contains(QStringLiteral("search.recent.materials")));

    deals().record(QStringLiteral("pine"));
    deals().clear();
    // Clearing removes the key itself and does not leave an empty list behind.
    EXPECT_FALSE(preferences->values.contains(QStringLiteral("search.recent.deals")));
    container = restart();
    EXPECT_TRUE(dealsList().isEmpty());
    EXPECT_EQ(container->read(recentSearchesProvider(QStringLiteral("materials"))),
              QStringList{QStringLiteral("ЛДСП")});
}
