/*
 * Drives a search field by keyboard and mouse inside a real active window and watches its two
 * outlets: the texts it reports, gathered in a list, and the recent searches it stores in the
 * preferences. Typed text is reported after a pause, while clearing the field or picking a recent
 * search reports at once. Each test calls build() first, after seeding any stored searches it
 * needs, and moves the focus between the field and a second line edit, because leaving the field
 * is one of the moments at which a search is remembered.
 */
#include "core/design/controls/action_chip.h"
#include "core/design/controls/app_search_field.h"
#include "core/design/controls/icon_button.h"
#include "core/search/recent_searches_notifier.h"

#include "core/design/lists_fixture.h"
#include "core/design/reduced_motion.h"
#include "support/wait_for.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using namespace std::chrono_literals;

// Handed to the field by build(). Tests that expect no late report wait twice this, 240 ms, before
// they look again.
constexpr auto debounce = 120ms;

class SearchFieldTest : public test::ListsTest
{
protected:
    // A window with the field and a second widget to move the focus to.
    void build(std::optional<QString> recentKey, QString initial = {})
    {
        AppSearchField::Options options;
        options.recentKey = std::move(recentKey);
        options.initialValue = std::move(initial);
        options.debounce = debounce;
        field = new AppSearchField(
            *container, [this](const QString &text) { changes << text; }, options);
        other = new QLineEdit;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        // Focus takes effect only in an active window. A failed assertion here returns from
        // build() alone, so the calling test still goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void focusField()
    {
        field->edit()->setFocus();
        test::drainEvents();
    }

    QStringList recent(const QString &scope)
    {
        // A list that was never stored reads the same as an empty one; a test that must tell them
        // apart looks into preferences->values.
        return preferences->stringList("search.recent." + scope).value_or(QStringList());
    }

    // Looked up anew at each call, so no test holds a chip across a change of the strip.
    QList<ActionChip *> chips() const { return field->recentStrip()->findChildren<ActionChip *>(); }

    // Declared before the window, so it is in place before any widget is made and is released
    // after the window has gone.
    test::ReducedMotion still{true};
    QWidget window;
    AppSearchField *field = nullptr;
    QLineEdit *other = nullptr;
    QStringList changes;
};

TEST_F(SearchFieldTest, ABurstOfTypingReportsTheLastTextOncePausesEnd)
{
    build(std::nullopt);
    focusField();
    QElapsedTimer sinceLastKey;
    QTest::keyClicks(field->edit(), "oak");
    sinceLastKey.start();
    ASSERT_TRUE(test::waitUntil([&] { return !changes.isEmpty(); }));
    // 120 * 95 / 100 gives 114 ms: Qt's coarse timers may fire up to 5% early.
    EXPECT_GE(sinceLastKey.elapsed(), debounce.count() * 95 / 100);
    test::drainEvents();
    // One more pause, in which a second report, say of a part of the word, would show up.
    QTest::qWait(int(debounce.count()));
    EXPECT_EQ(changes, QStringList{"oak"});
    EXPECT_EQ(field->edit()->placeholderText(), "Search");
}

TEST_F(SearchFieldTest, ClearingReportsAtOnceAndCancelsThePendingText)
{
    build(std::nullopt, "oak");
    EXPECT_TRUE(field->clearButton()->isVisible()) << "an initial text can be cleared";
    focusField();
    // Leaves "oaks" waiting for its pause when the clear button is pressed.
    QTest::keyClicks(field->edit(), "s");
    field->clearButton()->click();
    // Read straight after the click with no events run between, so the report has to be made
    // within the click itself.
    EXPECT_EQ(changes, QStringList{""});
    EXPECT_TRUE(field->edit()->text().isEmpty());
    EXPECT_FALSE(field->clearButton()->isVisible());
    QTest::qWait(int(debounce.count() * 2));
    EXPECT_EQ(changes, QStringList{""}) << "the pending oaks never arrives";
    EXPECT_EQ(field->clearButton()->toolTip(), "Clear search");
}

TEST_F(SearchFieldTest, TheFieldShowsTheSearchInForceWhenItChangesElsewhere)
{
    build(std::nullopt, "oak");
    field->showSearchInForce("oak");
    EXPECT_EQ(field->edit()->text(), "oak");
    // Cleared by a button of the list, not in the field: the field empties and reports nothing.
    field->showSearchInForce("");
    EXPECT_EQ(field->edit()->text(), "");
    EXPECT_FALSE(field->clearButton()->isVisible());

    // Typing not yet reported stays while the search in force is unchanged, and a trimmed
    // report of it does not take the blanks being typed.
    focusField();
    QTest::keyClicks(field->edit(), "pine ");
    field->showSearchInForce("");
    EXPECT_EQ(field->edit()->text(), "pine ");
    // The exact list also proves that the emptying by showSearchInForce() above reported nothing;
    // otherwise an empty text would stand before "pine ".
    ASSERT_TRUE(test::waitUntil([&] { return changes == QStringList{"pine "}; }));
    field->showSearchInForce("pine");
    EXPECT_EQ(field->edit()->text(), "pine ");
    // A search in force set elsewhere while typing is pending replaces it and stops the report.
    QTest::keyClicks(field->edit(), "x");
    field->showSearchInForce("");
    EXPECT_EQ(field->edit()->text(), "");
    QTest::qWait(int(debounce.count() * 2));
    EXPECT_EQ(changes, QStringList{"pine "});
}

TEST_F(SearchFieldTest, WithoutARecentKeyNothingIsRememberedOrOffered)
{
    preferences->setStringList("search.recent.deals", {"pine"});
    build(std::nullopt);
    focusField();
    EXPECT_FALSE(field->isRecentStripShown());
    QTest::keyClicks(field->edit(), "walnut");
    // Return and the loss of focus below are the two moments that store a search when there is a
    // key; here both must leave the preferences alone.
    QTest::keyClick(field->edit(), Qt::Key_Return);
    EXPECT_TRUE(changes.isEmpty()) << "submitting does not report the text itself";
    other->setFocus();
    test::drainEvents();
    // The one entry is the list seeded above.
    EXPECT_EQ(preferences->values.size(), 1);
    ASSERT_TRUE(test::waitUntil([&] { return changes == QStringList{"walnut"}; }));
}

TEST_F(SearchFieldTest, SubmittingAndLeavingTheFieldRememberTheSearch)
{
    build("deals");
    focusField();
    QTest::keyClicks(field->edit(), "  Oak ");
    QTest::keyClick(field->edit(), Qt::Key_Return);
    // Stored without the blanks around it, though the field was given "  Oak ".
    EXPECT_EQ(recent("deals"), QStringList{"Oak"});
    EXPECT_TRUE(changes.isEmpty());
    field->edit()->setText("pine");
    other->setFocus();
    test::drainEvents();
    // The newest search stands first, and the earlier one is kept behind it.
    EXPECT_EQ(recent("deals"), (QStringList{"pine", "Oak"}));
    EXPECT_TRUE(recent("leads").isEmpty());
}

TEST_F(SearchFieldTest, TheStripShowsWhileTheFocusedFieldIsEmpty)
{
    preferences->setStringList("search.recent.deals", {"oak", "pine"});
    build("deals");
    // Showing the window may already have given the field the focus, so it is taken away before
    // the strip is expected hidden.
    other->setFocus();
    test::drainEvents();
    EXPECT_FALSE(field->isRecentStripShown());
    focusField();
    EXPECT_TRUE(field->isRecentStripShown());
    EXPECT_TRUE(field->recentStrip()->isVisible());
    ASSERT_EQ(chips().size(), 2);
    EXPECT_EQ(chips().first()->text(), "oak");
    QTest::keyClicks(field->edit(), "w");
    EXPECT_FALSE(field->isRecentStripShown());
    QTest::keyClick(field->edit(), Qt::Key_Backspace);
    EXPECT_TRUE(field->isRecentStripShown());

    // findChild() returns whichever QPushButton it meets first, so the caption is checked before
    // the button is pressed.
    auto *clearHistory = field->recentStrip()->findChild<QPushButton *>();
    ASSERT_NE(clearHistory, nullptr);
    EXPECT_EQ(clearHistory->text(), "Clear history");
    clearHistory->click();
    test::drainEvents();
    // The entry itself has to go; recent() would not tell a removed list from an empty one.
    EXPECT_FALSE(preferences->values.contains("search.recent.deals"));
    EXPECT_FALSE(field->isRecentStripShown()) << "nothing left to offer";
    EXPECT_TRUE(field->edit()->hasFocus());
}

TEST_F(SearchFieldTest, PickingARecentSearchReportsItOnceAndLeavesTheField)
{
    preferences->setStringList("search.recent.deals", {"oak", "Pine"});
    build("deals");
    focusField();
    QTest::mouseClick(chips().at(1), Qt::LeftButton);
    EXPECT_EQ(changes, QStringList{"Pine"});
    EXPECT_EQ(field->edit()->text(), "Pine");
    EXPECT_EQ(field->edit()->cursorPosition(), 4);
    EXPECT_FALSE(field->edit()->hasFocus());
    EXPECT_FALSE(field->isRecentStripShown());
    // A picked search moves to the front and is not listed twice: oak, Pine becomes Pine, oak.
    EXPECT_EQ(recent("deals"), (QStringList{"Pine", "oak"}));
    QTest::qWait(int(debounce.count() * 2));
    EXPECT_EQ(changes, QStringList{"Pine"}) << "no second report from the debounce";
}

TEST_F(SearchFieldTest, NothingIsReportedOrRecordedAfterTheFieldIsGone)
{
    build("deals");
    focusField();
    QTest::keyClicks(field->edit(), "oak");
    // Deleted with "oak" still pending and the focus inside. The list of changes belongs to the
    // fixture and outlives the field, so a late report would be seen.
    delete field;
    QTest::qWait(int(debounce.count() * 2));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(recent("deals").isEmpty());
}

} // namespace
} // namespace tavrik
