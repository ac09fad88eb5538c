/*
 * Opens a filter sheet over a window, acts on it as a user would and checks the answer the
 * caller's task receives; a second group checks when a list section offers its filter button and
 * badge. In the sheet tests pick does the round trip: it starts the task, finds the sheet among
 * the window's children, runs the given action and awaits the result. The action therefore has to
 * end the sheet, by a choice, a rejection or its destruction, since the task has no answer before
 * that.
 */
#include "core/design/controls/app_search_field.h"
#include "core/design/controls/filter_tile.h"
#include "core/design/controls/icon_button.h"
#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/filter_sheet.h"
#include "core/design/lists/show_filter_sheet.h"

#include "core/design/lists_fixture.h"
#include "core/design/reduced_motion.h"
#include "support/wait_for.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using Choice = std::optional<FilterChoice<QString>>;

// The All tile takes index 0, so tiles are one ahead of this list: Completed is statuses[2] but
// tile 3. To Deliver has a label unlike its value, which shows that tiles display the label while
// the selection is matched by value.
const QList<FilterOption<QString>> statuses{
    {"Draft", "Draft"}, {"To Deliver", "To deliver and bill"}, {"Completed", "Completed"}};

class FilterSheetTest : public test::ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        window.resize(420, 500);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Opens the sheet, lets the user act on it, and returns what the caller receives.
    Choice pick(std::optional<QString> selected, const std::function<void(FilterSheet &)> &act)
    {
        // The sheet is looked up right after this call, so showFilterSheet has to create it before
        // it first suspends.
        auto task = showFilterSheet<QString>(&window, l10n(), "Filter", statuses, selected);
        FilterSheet *sheet = window.findChild<FilterSheet *>();
        EXPECT_NE(sheet, nullptr);
        if (sheet) {
            test::drainEvents();
            act(*sheet);
        }
        return test::awaitTask(std::move(task));
    }

    static QList<bool> marks(const FilterSheet &sheet)
    {
        QList<bool> marked;
        for (const FilterTile *tile : sheet.tiles())
            marked << tile->isSelected();
        return marked;
    }

    // Declared before the window, so reduced motion is in force before the window is built and
    // until after it is destroyed.
    test::ReducedMotion still{true};
    QWidget window;
};

TEST_F(FilterSheetTest, AllComesFirstAndTheCurrentChoiceIsMarked)
{
    // Cancelled is none of the options: no tile is marked then, not even All, which stands for no
    // filter rather than for an unknown one.
    const std::vector<std::pair<std::optional<QString>, QList<bool>>> cases{
        {std::nullopt, {true, false, false, false}},
        {"To Deliver", {false, false, true, false}},
        {"Cancelled", {false, false, false, false}},
    };
    for (const auto &[selected, expected] : cases) {
        SCOPED_TRACE(selected.value_or("(none)").toStdString());
        // The extra capture gives expected a name of its own, because C++17 does not let a lambda
        // capture a structured binding through [&].
        pick(selected, [&, &expected = expected](FilterSheet &sheet) {
            EXPECT_EQ(sheet.tiles().first()->text(), "All");
            EXPECT_EQ(sheet.tiles().at(2)->text(), "To deliver and bill");
            EXPECT_EQ(marks(sheet), expected);
            sheet.reject();
        });
    }
}

TEST_F(FilterSheetTest, ChoosingAllClearsChoosingAValueSetsClosingKeeps)
{
    const Choice option = pick("Draft", [](FilterSheet &sheet) { sheet.tiles().at(3)->click(); });
    ASSERT_TRUE(option.has_value());
    EXPECT_EQ(option->value, "Completed");

    const Choice all = pick("Draft", [](FilterSheet &sheet) { sheet.tiles().at(0)->click(); });
    ASSERT_TRUE(all.has_value());
    // The outer optional is set because the user answered, the inner one is empty because All
    // means no filter. Closing the sheet leaves the outer one empty, so the caller can tell the
    // two apart.
    EXPECT_EQ(all->value, std::nullopt);

    const std::vector<std::pair<const char *, std::function<void(FilterSheet &)>>> closes{
        {"close button", [](FilterSheet &sheet) { sheet.closeButton()->click(); }},
        {"Esc", [](FilterSheet &sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); }},
        {"click outside",
         [](FilterSheet &sheet) {
             // The click goes to the sheet itself, near its top left corner, which lies above the
             // panel anchored at the bottom.
             QTest::mouseClick(&sheet, Qt::LeftButton, {}, {10, 10});
         }},
    };
    for (const auto &[how, close] : closes) {
        SCOPED_TRACE(how);
        EXPECT_EQ(pick("Draft", close), std::nullopt);
    }
    EXPECT_EQ(pick("Draft",
                   [](FilterSheet &sheet) {
                       EXPECT_EQ(sheet.closeButton()->toolTip(), "Close");
                       // pick does not use the sheet once the action returns, so it can be
                       // destroyed here.
                       delete &sheet;
                   }),
              std::nullopt)
        << "a sheet that goes away answers too";
}

TEST_F(FilterSheetTest, TheSheetTakesAtMostSeventyPercentOfTheWindow)
{
    // Enough options to press against the limit, which for a 500 px window is 500 * 7 / 10 = 350
    // px.
    QList<FilterOption<QString>> many;
    for (int i = 0; i < 30; ++i)
        many.append({QString::number(i), QStringLiteral("Status %1").arg(i)});
    auto task = showFilterSheet<QString>(&window, l10n(), "Filter", many, std::nullopt);
    auto *sheet = window.findChild<FilterSheet *>();
    ASSERT_NE(sheet, nullptr);
    test::drainEvents();
    EXPECT_LE(sheet->panel()->height(), window.height() * 7 / 10);
    // QRect::bottom() is top + height - 1, so the last pixel line of the sheet is height() - 1.
    EXPECT_EQ(sheet->panel()->geometry().bottom(), sheet->height() - 1) << "anchored at the bottom";
    sheet->reject();
    EXPECT_EQ(test::awaitTask(std::move(task)), std::nullopt);
}

class CrmListSectionTest : public test::ListsTest
{
};

TEST_F(CrmListSectionTest, TheFilterButtonOnlyWithAnActionItsDotWhileAFilterIsSet)
{
    QStringList searches;
    CrmListSection::Options options;
    options.initialSearch = "oak";
    options.recentKey = "deals";
    options.onSearchChanged = [&](const QString &s) { searches << s; };
    CrmListSection plain(*container, options, new QWidget);
    EXPECT_EQ(plain.filterButton(), nullptr);
    EXPECT_EQ(plain.searchField()->edit()->text(), "oak");
    EXPECT_EQ(plain.searchField()->edit()->placeholderText(), "Search");
    plain.searchField()->clearButton()->click();
    // A single entry: clearing reports the empty text, while the initial "oak" was not reported as
    // a change.
    EXPECT_EQ(searches, QStringList{""});

    int filters = 0;
    // Emptied so that the second section gets a filter action and none of the first one's search
    // settings.
    options = {};
    options.onFilter = [&] { ++filters; };
    options.filterActive = true;
    CrmListSection filtered(*container, options, new QWidget);
    ASSERT_NE(filtered.filterButton(), nullptr);
    EXPECT_EQ(filtered.filterButton()->toolTip(), "Filter");
    EXPECT_TRUE(filtered.filterButton()->isBadgeVisible());
    filtered.setFilterActive(false);
    EXPECT_FALSE(filtered.filterButton()->isBadgeVisible());
    filtered.filterButton()->click();
    // setFilterActive changes the badge without calling onFilter, so the count comes from the
    // click alone.
    EXPECT_EQ(filters, 1);
}

} // namespace
} // namespace tavrik
