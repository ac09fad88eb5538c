/*
 * Drives the memory screen in a real window against a scripted site. A test routes the replies,
 * calls start() and then show(), and acts through mouse, keys or menu entries. It then checks
 * three sides of the result: the rows in the list's model, the requests the site recorded, and the
 * message bar or dialog on screen. The rows' buttons are painted, not widgets, so the fixture
 * finds them by running a MemoryRowPainter over the list's own boxes. Requests and dialogs finish
 * later, so most checks follow a wait.
 */
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/paged_list_model.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/confirm_panel.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/theme_host.h"
#include "features/memory/presentation/memory_dialogs.h"
#include "features/memory/presentation/memory_fact_menu.h"
#include "features/memory/presentation/memory_row_painter.h"
#include "features/memory/presentation/memory_screen.h"
#include "memory_site_fixture.h"
#include "support/double_click_interval.h"
#include "support/layout_faults.h"
#include "support/requests_settled.h"
#include "support/stepped_clock.h"
#include "support/wait_for.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using test::FakeReply;
using Part = MemoryRowPainter::Part;

// Holds the screen and the helpers that look things up in it. As a member of the derived fixture,
// the screen is destroyed before the harness in the base.
class MemoryScreenTest : public test::MemorySiteTest
{
protected:
    std::unique_ptr<MemoryScreen> screen;

    // Needs start() first, since the screen is built on the harness's container. It returns once
    // the list has left its loading face, whether for rows, the empty view or an error, and the
    // pending events have run. A second call replaces the screen but keeps the container and its
    // state.
    MemoryScreen &show(QSize size = {760, 900})
    {
        screen = std::make_unique<MemoryScreen>(*harness.container);
        screen->resize(size);
        screen->show();
        EXPECT_TRUE(test::waitUntil(
            [&] { return screen->list()->face() != PagedListViewBase::Face::loading; }));
        test::drainEvents();
        return *screen;
    }

    PagedRowsView *rows() const { return screen->list()->rowsView(); }
    // A position in this list is also the row number in the view's model; the helpers below use
    // one for the other.
    const QList<MemoryRow> &items() const { return screen->list()->items(); }

    // The list row of the fact, or -1.
    int rowOf(const QString &name) const
    {
        // While the list shows an error, the empty view or loading, no fact counts as shown,
        // whatever items() holds.
        if (screen->list()->face() != PagedListViewBase::Face::rows)
            return -1;
        for (qsizetype i = 0; i < items().size(); ++i)
            if (items().at(i).isFact() && items().at(i).fact.name == name)
                return int(i);
        return -1;
    }
    // Returns a copy, or nothing if the fact has no row. Waits on a field therefore test first
    // that there is a value, as the fact may be absent at any poll.
    std::optional<MemoryFact> shownFact(const QString &name) const
    {
        const int row = rowOf(name);
        return row < 0 ? std::nullopt : std::optional(items().at(row).fact);
    }

    // Gives the facts in list order with the scope each one carries, such as "c1:company";
    // headings and notes are left out.
    QStringList factNames() const
    {
        QStringList names;
        for (const MemoryRow &row : items())
            if (row.isFact())
                names.append(row.fact.name + ":" + wireTextOf(row.fact.scope));
        return names;
    }
    // The line standing for the section without facts, or none.
    std::optional<QString> emptyNote(MemoryScope scope) const
    {
        for (const MemoryRow &row : items())
            if (row.kind == MemoryRow::Kind::emptySection && row.scope == scope)
                return row.text;
        return std::nullopt;
    }
    // The text assistive tools get for a row. For a fact it joins the text and its state, as in
    // "text of c1, Confirmed".
    QString accessibleText(int row) const
    {
        return rows()->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
    }

    // A row's visual rectangle is its measured height plus PagedRowsView::rowGap, so the view has
    // to turn it into the box that the painter lays parts out in.
    QRect boxOf(int row) const
    {
        return rows()->boxOf(rows()->visualRect(rows()->model()->index(row, 0)));
    }
    // The fact's part as the list lays it out now (scrolled into view first), or none.
    std::optional<RowPart> partOf(const QString &name, Part part) const
    {
        const int row = rowOf(name);
        if (row < 0)
            return std::nullopt;
        // Scrolling comes before boxOf(), because visual rectangles move with the scroll position.
        // The part returned is in viewport coordinates and holds until the list scrolls or is laid
        // out again.
        rows()->scrollTo(rows()->model()->index(row, 0));
        MemoryRowPainter::Context context;
        context.l10n = harness.container->read(appLocalizationsProvider);
        // The painter asks the screen itself which facts are busy, so the enabled flags match the
        // state the screen is in at this call.
        context.isBusy = [this](const QString &n) { return screen->isBusy(n); };
        const MemoryRowPainter painter(context);
        for (const RowPart &shown : painter.parts(items().at(row), boxOf(row)))
            if (shown.id == int(part))
                return shown;
        return std::nullopt;
    }
    // Clicks the middle of the part even when it is disabled, which is how the tests show that a
    // busy row takes no press. A part that is missing fails the test but leaves only this helper;
    // the caller goes on.
    void press(const QString &name, Part part) const
    {
        const std::optional<RowPart> shown = partOf(name, part);
        ASSERT_TRUE(shown) << name.toStdString();
        QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, shown->rect.center());
    }
    // Once the row takes presses again: its menu waits while a write of the row runs, and for a
    // double click's time after its press.
    MemoryFactMenu *openMenu(const QString &name) const
    {
        // The result of the wait is not checked: if the row is still busy when the time runs out,
        // the press is sent all the same and the caller finds out from the menu.
        test::waitUntil([&] { return !screen->isBusy(name); });
        press(name, Part::menu);
        MemoryFactMenu *menu = nullptr;
        // The menu is asked for anew at each poll, since it may not exist until the press has been
        // handled. The caller must check the result for null.
        test::waitUntil([&] {
            menu = screen->menu();
            return menu && menu->isVisible();
        });
        return menu;
    }

    // Looks the dialog up by type among the screen's children, and waits until it is visible and
    // not merely created. The result is null if none appeared, so callers assert it.
    template<typename Dialog> Dialog *waitForDialog() const
    {
        Dialog *found = nullptr;
        test::waitUntil([&] {
            found = screen->findChild<Dialog *>();
            return found && found->isVisible();
        });
        return found;
    }

    // The entry is named by its untranslated id, such as "edit", so this works in each language.
    void choose(const QString &name, const QString &entry)
    {
        MemoryFactMenu *menu = openMenu(name);
        ASSERT_TRUE(menu);
        ASSERT_TRUE(menu->action(entry));
        menu->action(entry)->trigger();
        // Triggering an action from code does not close the menu as a click on it would, so it is
        // closed by hand.
        menu->close();
    }

    // An empty string means that no message bar is up, which lets a test wait for the first
    // message to appear.
    QString snack() const
    {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar ? bar->message() : QString();
    }

    // A fact about the company, a confirmed and an open one about the user; the list reached by
    // Tab in the active window.
    void reachThreeFacts()
    {
        // The rows become: 0 company heading, 1 c1, 2 user heading, 3 u1, 4 u2. The tests that
        // step through the list count on this order.
        routeList(
            QJsonObject{{"company", QJsonArray{fact("c1", "C one")}},
                        {"user", QJsonArray{fact("u1", "U one", true), fact("u2", "U two")}}});
        routeChanges();
        start();
        show();
        screen->activateWindow();
        // Keyboard focus needs an active window. A failed assertion leaves only this method, so
        // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        rows()->setFocus(Qt::TabFocusReason);
    }

    void expectLaidOut(const QString &name, QWidget *dialog = nullptr) const
    {
        // The call is qualified because the fixture's method of the same name would hide the free
        // function. The prefix turns "busy-light" into "memory-busy-light".
        test::expectLaidOut(*screen, "memory-" + name, dialog);
    }
};

TEST_F(MemoryScreenTest, ListsTheGroupsAndConfirmsEditsAndDeletesOverTheWire)
{
    // u1 arrives in the user group with the scope "COMPANY" and no source. The scope on the fact
    // wins over the group and is read in any case, and the empty source is shown as a dash.
    routeList(QJsonObject{
        {"company", QJsonArray{fact("c1", "The workshop closes at 18:00")}},
        {"user", QJsonArray{withScope(fact("u1", "Prefers oak veneer", false, ""), "COMPANY")}}});
    routeChanges();
    start();
    show();
    EXPECT_EQ(factNames(), (QStringList{"c1:company", "u1:company"}));
    EXPECT_FALSE(emptyNote(MemoryScope::company));
    EXPECT_EQ(emptyNote(MemoryScope::user), "No facts about you yet");
    QStringList kinds;
    for (int row = 0; row < items().size(); ++row)
        kinds.append(accessibleText(row));
    // One company section with two facts, then the user heading with its note: five rows, though
    // the site sent only two facts.
    EXPECT_EQ(kinds, (QStringList{"About company", "The workshop closes at 18:00, System inferred",
                                  "Prefers oak veneer, System inferred", "About me",
                                  "No facts about you yet"}));
    EXPECT_EQ(shownFact("u1")->sourceLabel, "—");
    EXPECT_EQ(partOf("c1", Part::confirm)->accessibleName, "Confirm");
    EXPECT_EQ(partOf("c1", Part::menu)->accessibleName, "What TAVRIK Knows");
    // The painted menu button has its tooltip.
    const QPoint menuButton = partOf("c1", Part::menu)->rect.center();
    // The help event is built by hand and sent straight to the viewport, so the tooltip is there
    // when sendEvent() returns, with no hovering delay. It needs the position both in the viewport
    // and on the screen.
    QHelpEvent tip(QEvent::ToolTip, menuButton, rows()->viewport()->mapToGlobal(menuButton));
    QCoreApplication::sendEvent(rows()->viewport(), &tip);
    EXPECT_EQ(QToolTip::text(), "What TAVRIK Knows");
    QToolTip::hideText();
    expectLaidOut("sections-light-wide");
    // The theme belongs to the whole application, so it is set back to light before the test goes
    // on.
    ThemeHost::instance().install(AppTheme::dark());
    expectLaidOut("sections-dark-wide");
    ThemeHost::instance().install(AppTheme::light());

    // Confirm: the chip turns, the button and the menu entry go; only that row changes.
    QSignalSpy changed(rows()->model(), &QAbstractItemModel::dataChanged);
    // The spies are made just before the press, so the signals of the first load are not counted.
    // A confirm has to reach the view as a change of data; an insert, a removal or a reset would
    // mean that the list was rebuilt around the row.
    QSignalSpy inserted(rows()->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(rows()->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(rows()->model(), &QAbstractItemModel::modelReset);
    press("c1", Part::confirm);
    ASSERT_TRUE(test::waitUntil([&] { return shownFact("c1") && shownFact("c1")->confirmed; }));
    // value(0) gives an empty request if none was recorded, so a missing call fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(calls(MemoryRepository::confirmPath).value(0).json(), (QJsonObject{{"name", "c1"}}));
    EXPECT_FALSE(screen->findChild<MemoryFactViewDialog *>()); // the press opened nothing else
    // The list was loaded with "The workshop closes at 18:00"; the other text shows that the row
    // takes over the fact as the confirm reply gives it.
    EXPECT_EQ(accessibleText(rowOf("c1")), "text of c1, Confirmed");
    EXPECT_FALSE(partOf("c1", Part::confirm));
    ASSERT_EQ(changed.size(), 1);
    // The first two arguments of dataChanged are the top left and bottom right index. Both being
    // c1's row means that no neighbour was announced as changed.
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), rowOf("c1"));
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), rowOf("c1"));
    EXPECT_TRUE(inserted.isEmpty() && removed.isEmpty() && reset.isEmpty());
    EXPECT_EQ(snack(), "Fact confirmed");
    MemoryFactMenu *menu = openMenu("c1");
    ASSERT_TRUE(menu);
    EXPECT_FALSE(screen->findChild<MemoryFactViewDialog *>());
    QStringList entries;
    for (QAction *action : menu->actions())
        entries.append(action->objectName());
    // A confirmed fact has no "confirm" entry; the comparison also fixes the order of those left.
    EXPECT_EQ(entries, (QStringList{"view", "edit", "delete"}));
    menu->close();

    // Edit.
    choose("u1", "edit");
    auto *edit = waitForDialog<EditFactDialog>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->focusWidget(), edit->field());
    edit->field()->setPlainText("  Prefers walnut  ");
    QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil(
        [&] { return shownFact("u1") && shownFact("u1")->text == "Prefers walnut"; }));
    // The spaces typed around the text are cut before sending, and the request carries the result
    // under both "value" and "text".
    EXPECT_EQ(
        calls(MemoryRepository::updatePath).value(0).json(),
        (QJsonObject{{"name", "u1"}, {"value", "Prefers walnut"}, {"text", "Prefers walnut"}}));
    EXPECT_EQ(snack(), "Fact updated");

    // Delete: Cancel sends nothing, Delete removes the row.
    choose("u1", "delete");
    auto *question = waitForDialog<ConfirmPanel>();
    ASSERT_TRUE(question);
    QTest::mouseClick(question->cancelButton(), Qt::LeftButton);
    // That nothing was sent can be checked only after whatever the click started has had time to
    // reach the site.
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_TRUE(calls(MemoryRepository::deletePath).isEmpty());
    choose("u1", "delete");
    question = waitForDialog<ConfirmPanel>();
    ASSERT_TRUE(question);
    // The spies have run since the confirm; clearing them leaves the signals of this deletion
    // alone to be counted.
    reset.clear();
    removed.clear();
    // The row number is read before the click, because the fact has no row once it is deleted.
    const int deleted = rowOf("u1");
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !shownFact("u1"); }));
    ASSERT_EQ(removed.size(), 1); // only its row goes
    // Arguments 1 and 2 of rowsRemoved are the first and last row taken out; both equal to the old
    // row means that exactly one went.
    EXPECT_EQ(removed.at(0).at(1).toInt(), deleted);
    EXPECT_EQ(removed.at(0).at(2).toInt(), deleted);
    EXPECT_TRUE(reset.isEmpty());
    EXPECT_EQ(calls(MemoryRepository::deletePath).value(0).json(), (QJsonObject{{"name", "u1"}}));
    EXPECT_EQ(snack(), "Fact deleted");
    EXPECT_EQ(factNames(), QStringList{"c1:company"});
}

TEST_F(MemoryScreenTest, AClickOnTheRowOpensTheFact)
{
    // The reply is a flat array here instead of an object with groups, so each fact's scope alone
    // decides its section.
    routeList(QJsonArray{withScope(fact("u1", "Prefers oak", true, "Chat"), "user")});
    start();
    show();
    const QRect box = boxOf(rowOf("u1"));
    // The point 30 right of and 20 below the box's corner lies on the row itself, not on one of
    // its buttons, so the row's own click runs.
    QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, box.topLeft() + QPoint(30, 20));
    auto *view = waitForDialog<MemoryFactViewDialog>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->findChild<TextBlock *>("memoryViewText")->text(), "Prefers oak");
    EXPECT_EQ(view->findChild<TextBlock *>("memoryViewSource")->text(), "Source: Chat");
    EXPECT_TRUE(view->findChild<StatusChip *>()->showsIcon());
    expectLaidOut("view-light", view);
    QTest::mouseClick(view->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(test::waitUntil([&] { return !screen->findChild<MemoryFactViewDialog *>(); }));

    // A click on a heading or the empty section opens nothing.
    QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, boxOf(0).center());
    // The only fact is about the user, so row 0 is the company heading and row 1 the note under
    // it; the fact itself is at row 3.
    QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, boxOf(1).center());
    test::drainEvents();
    EXPECT_FALSE(screen->findChild<MemoryFactViewDialog *>());
}

TEST_F(MemoryScreenTest, TheKeyboardStepsOverHeadingsAndReachesTheButtons)
{
    ASSERT_NO_FATAL_FAILURE(reachThreeFacts());
    // Reaching the list makes its first fact current, not the heading above it.
    ASSERT_EQ(rows()->currentIndex().row(), rowOf("c1"));
    QTest::keyClick(rows(), Qt::Key_Down);
    // From row 1 to row 3, as row 2 is the heading between the sections.
    EXPECT_EQ(rows()->currentIndex().row(), rowOf("u1")) << "over the second heading";
    QTest::keyClick(rows(), Qt::Key_Up);
    EXPECT_EQ(rows()->currentIndex().row(), rowOf("c1"));
    QTest::keyClick(rows(), Qt::Key_Up);
    EXPECT_EQ(rows()->currentIndex().row(), rowOf("c1")) << "no fact above: it stays";

    // Enter on the row views the fact.
    QTest::keyClick(rows(), Qt::Key_Return);
    auto *view = waitForDialog<MemoryFactViewDialog>();
    ASSERT_TRUE(view);
    view->reject();
    // A rejected dialog can live on hidden, and findChild() finds hidden children too. The later
    // check that no view opened needs this one gone, not just closed.
    ASSERT_TRUE(test::waitUntil([&] { return !screen->findChild<MemoryFactViewDialog *>(); }));

    // Tab: Confirm, then the menu; Enter opens the menu, and an entry runs from the keyboard.
    rows()->setFocus(Qt::TabFocusReason);
    // The current row is set explicitly, so that the Tab steps below start at c1's first button.
    rows()->setCurrentIndex(rows()->model()->index(rowOf("c1"), 0));
    QTest::keyClick(rows(), Qt::Key_Tab);
    // The number is the part's position in the order of the painter's parts: an unconfirmed fact
    // has Confirm at 0 and the menu at 1.
    EXPECT_EQ(rows()->focusedPart(rowOf("c1")), 0);
    QTest::keyClick(rows(), Qt::Key_Tab);
    EXPECT_EQ(rows()->focusedPart(rowOf("c1")), 1);
    ThemeHost::instance().install(AppTheme::dark());
    // Checked while a button has the focus, so its focused look is part of the layout check. The
    // focus must also outlive both theme changes, since Return below acts on the focused part.
    expectLaidOut("keyboard-dark");
    ThemeHost::instance().install(AppTheme::light());
    QTest::keyClick(rows(), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return screen->menu() && screen->menu()->isVisible(); }));
    // With a part focused, Return runs that part and must not also view the fact, as it did on the
    // row.
    EXPECT_FALSE(screen->findChild<MemoryFactViewDialog *>());
    MemoryFactMenu *menu = screen->menu();
    QTest::keyClick(menu, Qt::Key_Down); // the first entry is View; Confirm is the second
    QTest::keyClick(menu, Qt::Key_Down);
    // Asserted before Return is pressed, which would otherwise run whichever entry happens to be
    // active.
    ASSERT_EQ(menu->activeAction(), menu->action("confirm"));
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return shownFact("c1") && shownFact("c1")->confirmed; }));
    EXPECT_EQ(calls(MemoryRepository::confirmPath).size(), 1);
}

// While the list has the focus its current fact is marked: reached by Tab, and given the focus
// back (as a dialog closing gives it back), but not after a click. The question before a
// deletion names the fact.
TEST_F(MemoryScreenTest, TheCurrentFactIsMarkedAndTheQuestionNamesIt)
{
    ASSERT_NO_FATAL_FAILURE(reachThreeFacts());
    ASSERT_EQ(rows()->currentIndex().row(), rowOf("c1"));
    EXPECT_TRUE(rows()->showsKeyboardFocus(rowOf("c1"))) << "reached by Tab";
    // Two steps take the list from c1 over the heading to u1 and on to u2.
    QTest::keyClick(rows(), Qt::Key_Down);
    QTest::keyClick(rows(), Qt::Key_Down);
    ASSERT_EQ(rows()->currentIndex().row(), rowOf("u2"));
    // The focus leaves the list and comes back for a reason other than Tab, so the mark seen
    // afterwards cannot be due to the Tab reason itself.
    screen->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(rows()->showsKeyboardFocus(rowOf("u2")));
    rows()->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(rows()->showsKeyboardFocus(rowOf("u2"))) << "given the focus back";
    screen->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {},
                      boxOf(rowOf("c1")).topLeft() + QPoint(30, 20));
    EXPECT_FALSE(rows()->showsKeyboardFocus(rows()->currentIndex().row())) << "clicked";
    // The click also opened the fact; its dialog is closed before the menu is used.
    if (auto *opened = waitForDialog<MemoryFactViewDialog>())
        opened->reject();

    choose("u2", "delete");
    auto *question = waitForDialog<ConfirmPanel>();
    ASSERT_TRUE(question);
    QStringList shown;
    // All text blocks of the question are collected, so the check does not depend on which of them
    // holds the fact's name. The quotes are part of the expected text.
    for (const TextBlock *block : question->findChildren<TextBlock *>())
        shown.append(block->text());
    EXPECT_TRUE(shown.join('\n').contains("“U two”")) << shown.join('|').toStdString();
    question->reject();
}

TEST_F(MemoryScreenTest, AnEditedFactIsMeasuredAgainAndKeepsItsNeighbours)
{
    // The changed fact comes back about the company, where it was: the row changes in place.
    routeList(QJsonArray{withScope(fact("a", "Short"), "company"),
                         withScope(fact("b", "Also short"), "company")});
    routeChanges();
    start();
    show({700, 900});
    // This height includes the gap under the row, like the other visual rectangles compared below.
    const int before = rows()->visualRect(rows()->model()->index(rowOf("a"), 0)).height();
    const int neighbour = rowOf("b");
    choose("a", "edit");
    auto *edit = waitForDialog<EditFactDialog>();
    ASSERT_TRUE(edit);
    edit->field()->setPlainText(
        "Orders of kitchen fronts above 12 m² always go through the second CNC line and are "
        "checked by the shop manager before edge banding, then packed in the evening shift");
    QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
    // "Short" has 5 characters, so a text longer than 20 can only be the edited one.
    ASSERT_TRUE(
        test::waitUntil([&] { return shownFact("a") && shownFact("a")->text.size() > 20; }));
    test::drainEvents();
    const QModelIndex index = rows()->model()->index(rowOf("a"), 0);
    MemoryRowPainter::Context context{harness.container->read(appLocalizationsProvider), {}};
    // A fresh painter measures the new text at the row's present width, so a height the view kept
    // from the old text would not match.
    const int measured =
        MemoryRowPainter(context).height(items().at(index.row()), boxOf(index.row()).width());
    EXPECT_GT(measured + PagedRowsView::rowGap, before);
    EXPECT_EQ(rows()->visualRect(index).height(), measured + PagedRowsView::rowGap);
    // The row under it moved down with it rather than being drawn over.
    EXPECT_EQ(rows()->visualRect(rows()->model()->index(neighbour, 0)).top(),
              rows()->visualRect(index).bottom() + 1);

    // The same for a change that reaches the list by itself, with nothing else on screen moving.
    QList<MemoryFact> facts;
    // The facts are copied out of the rows, one of them is changed, and the whole list is put into
    // the controller's state. No request and no dialog is involved, so the list has to notice the
    // new height by itself.
    for (const MemoryRow &row : items())
        if (row.isFact())
            facts.append(row.fact);
    facts[0].text = "Short again";
    harness.container->notifier(memoryControllerProvider)
        .setState(AsyncValue<QList<MemoryFact>>::data(facts));
    test::drainEvents();
    // "Short again" takes as much height as "Short" did, so the row must shrink back. The index
    // from before still names it, because the row is changed in place.
    EXPECT_EQ(rows()->visualRect(index).height(), before);
    EXPECT_EQ(rows()->visualRect(rows()->model()->index(neighbour, 0)).top(),
              rows()->visualRect(index).bottom() + 1);
}

TEST_F(MemoryScreenTest, AFailedConfirmShowsTheServerTextAndLeavesTheRowUsable)
{
    routeList(QJsonArray{fact("a", "A")});
    harness.site.on("POST", path(MemoryRepository::confirmPath),
                    FakeReply::failure(417, "frappe.exceptions.ValidationError",
                                       {"This fact is already being reviewed"}));
    start();
    show();
    press("a", Part::confirm);
    ASSERT_TRUE(test::waitUntil([&] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), "This fact is already being reviewed");
    EXPECT_FALSE(shownFact("a")->confirmed);
    // The message and the end of the busy state are waited for separately, as one need not come
    // with the other.
    ASSERT_TRUE(test::waitUntil([&] { return !screen->isBusy("a"); }));
    EXPECT_TRUE(partOf("a", Part::confirm)->enabled);
    EXPECT_TRUE(partOf("a", Part::menu)->enabled);

    // The request now succeeds, but "ok" is not a fact the row could take over. The user gets the
    // general message and the fact stays unconfirmed.
    harness.site.on("POST", path(MemoryRepository::confirmPath), FakeReply::message("ok"));
    press("a", Part::confirm);
    ASSERT_TRUE(test::waitUntil([&] { return snack() != "This fact is already being reviewed"; }));
    EXPECT_EQ(snack(), "Something went wrong.");
    EXPECT_FALSE(shownFact("a")->confirmed);
}

TEST_F(MemoryScreenTest, AStalledConfirmKeepsOnlyItsRowBusy)
{
    routeList(QJsonArray{fact("a", "A"), fact("b", "B"), fact("c", "C")});
    routeChanges();
    // Routed after routeChanges(), so that this reply replaces the one for confirm; the other
    // writes keep their answers.
    harness.site.on("POST", path(MemoryRepository::confirmPath), FakeReply::stall());
    start();
    show();
    press("a", Part::confirm);
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    EXPECT_FALSE(partOf("a", Part::confirm)->enabled);
    EXPECT_FALSE(partOf("a", Part::menu)->enabled);
    EXPECT_TRUE(partOf("b", Part::menu)->enabled);
    expectLaidOut("busy-light");
    // Its buttons take no press while it waits, and the row's own click is not run either.
    press("a", Part::menu);
    press("a", Part::confirm);
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_FALSE(screen->menu());
    EXPECT_FALSE(screen->findChild<MemoryFactViewDialog *>());
    // Still one request held: the second press on Confirm sent nothing.
    EXPECT_EQ(harness.site.stalledCount(), 1);
    // Nor from the keyboard.
    rows()->setFocus(Qt::TabFocusReason);
    rows()->setCurrentIndex(rows()->model()->index(rowOf("a"), 0));
    QTest::keyClick(rows(), Qt::Key_Tab);
    QTest::keyClick(rows(), Qt::Key_Tab);
    QTest::keyClick(rows(), Qt::Key_Return);
    test::drainEvents();
    EXPECT_FALSE(screen->menu());

    choose("b", "delete");
    auto *question = waitForDialog<ConfirmPanel>();
    ASSERT_TRUE(question);
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !shownFact("b"); }));
    // The list changed around it; the first row is still waiting.
    EXPECT_TRUE(screen->isBusy("a"));
    EXPECT_FALSE(partOf("a", Part::confirm)->enabled);
    EXPECT_TRUE(partOf("c", Part::confirm)->enabled);

    // The reply has to carry the confirmed fact, since the row shows what the server returned and
    // not what was asked for.
    harness.site.answerStalled(
        FakeReply::message(QJsonObject{{"name", "a"}, {"text", "A"}, {"confirmed", true}}));
    ASSERT_TRUE(test::waitUntil([&] { return shownFact("a") && shownFact("a")->confirmed; }));
    ASSERT_TRUE(test::waitUntil([&] { return !screen->isBusy("a"); }));
    EXPECT_TRUE(partOf("a", Part::menu)->enabled);
}

// A double click on Delete in the question, answered at once: one fact deleted. The list keeps
// its rows while the second press may still come, so it lands on no fact that moved up under it;
// the clicks go to the window, which gives them to what stands there.
TEST_F(MemoryScreenTest, ADoubleClickOnDeleteDeletesOnlyTheFactAsked)
{
    // The test moves this clock itself, so whether a press falls within the double click interval
    // does not depend on how fast the machine is.
    test::SteppedClock clock;
    const test::DoubleClickInterval interval(400);
    routeList(QJsonArray{fact("a", "A"), fact("b", "B"), fact("c", "C")});
    routeChanges();
    start();
    show();
    choose("a", "delete");
    auto *question = waitForDialog<ConfirmPanel>();
    ASSERT_TRUE(question);
    // The point is taken in the screen's coordinates before the first click, because the button
    // may be gone by the second, which goes to the same place.
    const QPoint at =
        question->confirmButton()->mapTo(screen.get(), question->confirmButton()->rect().center());
    QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(test::waitUntil([&] { return !calls(MemoryRepository::deletePath).isEmpty(); }));
    // The answer is in before the second press: the list has a change to hold.
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    test::drainEvents();
    // Half the interval later, so the second press still counts as part of a double click.
    clock.advance(SteadyClock::doubleClickInterval() / 2);
    QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {}, at);
    test::drainEvents();
    EXPECT_TRUE(shownFact("a")) << "no row moves while another press may come";
    // Once the interval is over, the held change is let through and the row goes.
    clock.passDoubleClickInterval();
    ASSERT_TRUE(test::waitUntil([&] { return !shownFact("a"); }));
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    const QList<test::RecordedRequest> deletes = calls(MemoryRepository::deletePath);
    // One request for "a" and two facts left: the second press neither repeated the deletion nor
    // reached "b".
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes.first().json(), (QJsonObject{{"name", "a"}}));
    EXPECT_TRUE(calls(MemoryRepository::confirmPath).isEmpty());
    EXPECT_FALSE(screen->findChild<ConfirmPanel *>());
    EXPECT_FALSE(screen->findChild<MemoryFactViewDialog *>());
    EXPECT_EQ(factNames().size(), 2);
}

TEST_F(MemoryScreenTest, AnEditSendsOnlyAChangedText)
{
    struct Case
    {
        QString typed;
        bool sent;
    };
    // Spaces and line breaks around the text do not count as a change, while an emptied field does
    // and is sent as an empty text.
    const QList<Case> cases{{"Closes at 18:00", false},
                            {"   Closes at 18:00  \n", false},
                            {"", true},
                            {"Closes at 19:00", true}};
    for (const Case &c : cases) {
        // Earlier requests are dropped, so that each case sees only its own update.
        harness.site.clearRequests();
        routeList(QJsonArray{withScope(fact("a", "Closes at 18:00"), "company")});
        // The reply carries the original text whatever was sent; only the request matters here.
        harness.site.on("POST", path(MemoryRepository::updatePath),
                        FakeReply::message(withScope(fact("a", "Closes at 18:00"), "company")));
        // The container is made once, in the first case. Later cases reload the list through the
        // controller, and show() then builds a new screen on the same container.
        if (!harness.container)
            start();
        else
            harness.container->notifier(memoryControllerProvider).refresh();
        show();
        choose("a", "edit");
        auto *edit = waitForDialog<EditFactDialog>();
        ASSERT_TRUE(edit);
        edit->field()->setPlainText(c.typed);
        QTest::mouseClick(edit->saveButton(), Qt::LeftButton);
        // A changed text goes out; an unchanged one has had its chance once whatever the
        // save started has reached the site.
        if (c.sent)
            ASSERT_TRUE(
                test::waitUntil([&] { return !calls(MemoryRepository::updatePath).isEmpty(); }));
        else
            ASSERT_TRUE(test::waitUntilSettled(harness.site));
        EXPECT_EQ(!calls(MemoryRepository::updatePath).isEmpty(), c.sent) << c.typed.toStdString();
        if (c.sent) {
            // For the emptied field the expected value is an empty string, which a missing "text"
            // key would not equal.
            EXPECT_EQ(calls(MemoryRepository::updatePath).value(0).json().value("text"),
                      c.typed.trimmed());
        }
    }
}

TEST_F(MemoryScreenTest, FailuresShowTheirViewAndTryAgainReloads)
{
    harness.site.on("GET", path(MemoryRepository::listPath),
                    FakeReply::failure(403, "frappe.exceptions.PermissionError"));
    start();
    show();
    auto *error = screen->findChild<ErrorView *>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->title()->text(), "You don't have access to this.");

    // Only the reply changes; the button on the error view has to send the new request. A dropped
    // connection has its own title, which shows that the retry really ran.
    harness.site.on("GET", path(MemoryRepository::listPath), FakeReply::drop());
    error->primaryButton()->click();
    // The view is looked up again at each poll, because a new failure may bring a new ErrorView.
    ASSERT_TRUE(test::waitUntil([&] {
        auto *shown = screen->findChild<ErrorView *>();
        return shown && shown->title()->text() == "No connection to the server.";
    }));
    expectLaidOut("offline-light-narrow");

    routeList(QJsonArray{fact("a", "A")});
    screen->findChild<ErrorView *>()->primaryButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return shownFact("a").has_value(); }));
}

TEST_F(MemoryScreenTest, NoFactsShowTheEmptyViewAloneAndRefreshReadsAgain)
{
    // With both groups empty there are no rows at all. If only one were empty, its section would
    // keep a heading and a note.
    routeList(QJsonObject{{"company", QJsonArray()}, {"user", QJsonArray()}});
    start("ru");
    show({700, 700});
    auto *empty = screen->findChild<ListEmptyView *>();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(items().isEmpty());
    EXPECT_EQ(empty->title()->text(), "TAVRIK пока ничего не запомнил");
    expectLaidOut("empty-ru-narrow");
    const qsizetype before = calls(MemoryRepository::listPath).size();
    screen->activateWindow();
    // The key is meant for the empty view, so the window must be active before the view takes the
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    empty->setFocus();
    QTest::keyClick(empty, Qt::Key_F5);
    // Exactly one more read than before the key press.
    ASSERT_TRUE(
        test::waitUntil([&] { return calls(MemoryRepository::listPath).size() == before + 1; }));
}

// In Kazakh, a long fact among them: nothing cut, outside its parent, scrolling sideways or
// faint, dark and narrow, light and wide.
TEST_F(MemoryScreenTest, FitsBothThemesAndWidthsInKazakh)
{
    // The three facts cover different shapes: u0 is short with a source, u1 long without one, u2
    // short and confirmed. The reply has no company group, which must show the same note as an
    // empty one.
    QJsonArray user;
    for (int i = 0; i < 3; ++i)
        user.append(
            withScope(fact(QString("u%1").arg(i),
                           i == 1 ? QString("Orders of kitchen fronts above 12 m² always go "
                                            "through the second CNC line and are checked "
                                            "by the shop manager before edge banding")
                                  : QString("Likes short answers %1").arg(i),
                           i == 2, i == 0 ? "Telegram conversation of 12 March" : ""),
                      "user"));
    routeList(QJsonObject{{"user", user}});
    start("kk");
    ThemeHost::instance().install(AppTheme::dark());
    show({700, 860});
    ASSERT_TRUE(emptyNote(MemoryScope::company));
    expectLaidOut("kk-dark-narrow");
    ThemeHost::instance().install(AppTheme::light());
    // The same screen is widened, so rows already measured at 700 have to be laid out again.
    screen->resize(1280, 860);
    test::drainEvents();
    expectLaidOut("kk-light-wide");
    choose("u1", "edit");
    auto *edit = waitForDialog<EditFactDialog>();
    ASSERT_TRUE(edit);
    expectLaidOut("edit-light", edit);
    edit->reject();
}

} // namespace
} // namespace tavrik
