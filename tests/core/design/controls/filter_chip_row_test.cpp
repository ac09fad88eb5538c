/*
 * Checks a row of filter chips as a view of state held elsewhere. The fixture describes groups of
 * chips, setGroups() turns them into widgets, and a press comes back through the chip's callback
 * into a list the test reads. One test presses chips and then describes the row anew to see which
 * widgets survive; the other overfills a narrow row and moves the focus to its last chip.
 */
#include "core/design/controls/filter_chip_row.h"

#include "core/design/controls/filter_chip.h"

#include "core/design/design_fixture.h"

#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

class FilterChipRowTest : public test::ThemedTest
{
protected:
    // Three chips, one selected; each records what it was asked for.
    QList<FilterChipRow::Group> groups(const QString &selected, bool extra = false)
    {
        // The callback copies the key, because it runs after this function has returned. A press
        // on the unselected b logs "b+", one on the selected a logs "a-".
        auto chip = [&](const QString &key) {
            return FilterChipRow::Chip{key, key.toUpper(), std::nullopt, key == selected,
                                       [this, key](bool on) { asked << key + (on ? "+" : "-"); }};
        };
        QList<FilterChipRow::Group> result{{chip("a"), chip("b")}, {chip("c")}};
        if (extra)
            result.append({chip("d")});
        return result;
    }

    QStringList asked;
};

TEST_F(FilterChipRowTest, ChipsKeepTheirWidgetsAndShowTheOwnersState)
{
    FilterChipRow row;
    row.setGroups(groups("a"));
    QPointer<FilterChip> b = row.chip("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(row.keys(), (QStringList{"a", "b", "c"}));

    b->click();
    EXPECT_EQ(asked, QStringList{"b+"});
    EXPECT_FALSE(b->isChecked()) << "the owner decides, not the press";
    row.chip("a")->click();
    EXPECT_EQ(asked, (QStringList{"b+", "a-"}));

    row.setGroups(groups("b", true));
    EXPECT_EQ(row.chip("b"), b.data()) << "a chip keeps its identity while its key stays";
    EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(row.chip("a")->isChecked());
    EXPECT_EQ(row.keys(), (QStringList{"a", "b", "c", "d"}));

    QPointer<FilterChip> d = row.chip("d");
    row.setGroups(groups("b"));
    // No event loop runs here, so a widget given to deleteLater() stays alive until this event is
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull()) << "a chip no longer described goes";
    EXPECT_EQ(row.chip("d"), nullptr);
}

TEST_F(FilterChipRowTest, ScrollsToAChipReachedWithTheKeyboard)
{
    QWidget window;
    FilterChipRow row(8, 12, &window);
    QList<FilterChipRow::Group> many;
    FilterChipRow::Group group;
    for (int i = 0; i < 12; ++i)
        group.append({QStringLiteral("chip%1").arg(i),
                      QStringLiteral("Shelf supports %1").arg(i),
                      std::nullopt,
                      false,
                      {}});
    many.append(group);
    row.setGroups(many);
    // Narrower than twelve chips need, so the last one starts out of sight and the bar has a range
    // to scroll.
    row.resize(300, row.sizeHint().height());
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(row.horizontalScrollBar()->isVisible());
    EXPECT_EQ(row.height(), row.sizeHint().height()) << "room for the bar under the chips";
    FilterChip *last = row.chip("chip11");
    last->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(row.horizontalScrollBar()->value(), row.horizontalScrollBar()->maximum());
}

} // namespace
} // namespace tavrik
