/*
 * Connects the memory controller's facts to a painted list and turns presses on its rows into
 * dialogs, a menu and calls to the controller. Data comes in through render(), which builds the
 * widgets anew when the localizations change and otherwise hands the list a new state. Confirm,
 * edit and delete all end in changeFact(), which runs the call in a WriteRun kept per fact name;
 * that run's busy state disables the fact's buttons and blocks further changes to it. Facts are
 * found again by name after any wait, since rows may have moved or gone. Code that runs later
 * reaches the screen through a QPointer, as the screen may be gone by then.
 */
#include "features/memory/presentation/memory_screen.h"

#include "core/design/controls/area_presses.h"
#include "core/design/controls/icon_button.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/confirm_dialog.h"
#include "core/design/overlays/write_run.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/memory/application/memory_controller.h"
#include "features/memory/presentation/memory_dialogs.h"
#include "features/memory/presentation/memory_fact_menu.h"
#include "features/memory/presentation/memory_row_painter.h"
#include "l10n/app_localizations.h"

#include <QHelpEvent>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>

namespace tavrik {

namespace {

// The controller's facts as the list's rows: headings and empty sections around the facts.
AsyncValue<PagedList<MemoryRow>> rowsOf(const AsyncValue<QList<MemoryFact>> &state,
                                        const AppLocalizations &l10n)
{
    // No facts at all gives an empty list rather than two headings with empty lines, so the list's
    // own empty view appears. The empty line of a section is thus seen only while the other
    // section has facts.
    return state.shownAs([&l10n](const QList<MemoryFact> &facts) {
        return facts.isEmpty() ? PagedList<MemoryRow>{}
                               : PagedList<MemoryRow>{memoryRows(facts, l10n)};
    });
}

// A fact as a question names it: on one line, a long one cut at a word with "…".
QString namedFact(const QString &text)
{
    // Counted after simplified() has folded line breaks and runs of blanks. If the last blank
    // within the first 160 characters is at 150, the text is cut there; if it is at 60, not above
    // 80, the cut stays at 160, so one very long word cannot shrink the name to a stub.
    constexpr qsizetype longest = 160;
    QString line = text.simplified();
    if (line.size() <= longest)
        return line;
    line.truncate(longest);
    const qsizetype lastBlank = line.lastIndexOf(QLatin1Char(' '));
    if (lastBlank > longest / 2)
        line.truncate(lastBlank);
    return line + QChar(0x2026);
}

} // namespace

MemoryScreen::MemoryScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
{
    setObjectName(QStringLiteral("memoryScreen"));
    // Pulling the list down, on the desktop.
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    // The shortcut works with the focus on the screen or inside it. build() clears the list's own
    // shortcut for this reason: in Qt, two active shortcuts on one key are ambiguous and neither
    // is activated as usual.
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, this, &MemoryScreen::refresh);
    // The first render waits until here, when every member is constructed: build() already needs
    // m_scope and m_host.
    m_scope->render();
}

void MemoryScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    // Compares the shared pointers, so a new localizations object rebuilds the whole content,
    // while a change of facts alone keeps the list widget.
    if (l10n != m_builtFor) {
        m_builtFor = l10n;
        build(*l10n);
    }
    // Watched before the early return below, so a held pass still follows the facts. The held
    // change is made up for by the callback, which renders again.
    const auto facts = m_scope->watch(memoryControllerProvider);
    // A fact confirmed or deleted moves the rows under it: not while the press that did it may
    // still be part of a double click, whose second press would land on another fact.
    if (AreaPresses::of(this)->holdsChange(this, [this] { m_scope->render(); }))
        return;
    m_list->setState(rowsOf(facts, *l10n));
}

void MemoryScreen::build(const AppLocalizations &l10n)
{
    const QPointer<MemoryScreen> self(this);
    AppScreen::Content content;
    content.title = l10n.memoryTitle();
    content.subtitle = l10n.memorySubtitle();
    auto *reload = new IconButton(glyph::refresh, l10n.memoryRefresh());
    reload->setObjectName(QStringLiteral("memoryRefresh"));
    connect(reload, &IconButton::clicked, this, &MemoryScreen::refresh);
    content.actions.append(reload);

    // Completes without waiting for the facts to arrive; the result reaches the list through the
    // controller's state and render().
    auto refresh = [self]() -> QCoro::Task<> {
        if (self)
            self->refresh();
        co_return;
    };
    // Holds its own share of the localizations, because the view may be made long after the
    // reference passed to build() has ended.
    auto empty = [l10nShared = m_builtFor, refresh] {
        return new ListEmptyView(*l10nShared, {glyph::psychology,
                                               l10nShared->memoryEmptyTitle(),
                                               l10nShared->memoryEmptyMessage(),
                                               refresh,
                                               {},
                                               StateTone::neutral});
    };
    MemoryRowPainter::Context context;
    context.l10n = m_builtFor;
    context.isBusy = [self](const QString &name) { return self && self->isBusy(name); };
    auto painter = std::make_unique<MemoryRowPainter>(std::move(context));
    // Taken before the unique_ptr is moved away. The list owns the painter from then on, and this
    // pointer serves menuButtonOf().
    m_painter = painter.get();
    m_list = new PagedListView<MemoryRow>(m_container, std::move(painter), refresh, {}, empty);
    m_list->setObjectName(QStringLiteral("memoryList"));
    // F5 is the screen's, wherever the focus is on it.
    m_list->refreshAction()->setShortcut({});
    m_list->setOnActivated([self](const MemoryRow &row) {
        if (self && row.isFact())
            self->viewFact(row.fact);
    });
    m_list->setOnPartPressed([self](const MemoryRow &row, int index) {
        if (self)
            self->pressPart(row, index);
    });
    PagedRowsView *rows = m_list->rowsView();
    // Lets eventFilter() see the tool tip events of the painted rows, which arrive at the
    // viewport.
    rows->viewport()->installEventFilter(this);
    // Headings and empty sections are not for the keyboard.
    m_list->setKeyboardSkips([](const MemoryRow &row) { return !row.isFact(); });
    content.body = m_list;
    m_host.show(std::move(content));
}

void MemoryScreen::pressPart(const MemoryRow &row, int index)
{
    if (!row.isFact())
        return;
    if (MemoryRowPainter::partAt(row, index) == MemoryRowPainter::Part::menu) {
        openMenu(row.fact);
        return;
    }
    const QPointer<MemoryScreen> self(this);
    runUnawaited([self, fact = row.fact]() -> QCoro::Task<> {
        if (self)
            co_await self->confirmFact(fact);
    });
}

MemoryFactMenu *MemoryScreen::menu() const
{
    return m_menu;
}

// Names identify facts across reloads, whereas a row number holds only for the current list.
// Returns -1 if the fact is not shown.
int MemoryScreen::rowOf(const QString &name) const
{
    const QList<MemoryRow> &rows = m_list->items();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).isFact() && rows.at(i).fact.name == name)
            return int(i);
    return -1;
}

// Asks the painter for the same box it paints into, so the rect is that of the drawn button in
// viewport coordinates. The row must be a valid index; a row without parts gives a null rect,
// which contains no point.
QRect MemoryScreen::menuButtonOf(int row) const
{
    PagedRowsView *rows = m_list->rowsView();
    const QRect box = rows->boxOf(rows->visualRect(rows->model()->index(row, 0)));
    for (const RowPart &part : m_painter->parts(m_list->items().at(row), box))
        if (part.id == int(MemoryRowPainter::Part::menu))
            return part.rect;
    return {};
}

bool MemoryScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The menu button's tooltip: the rows are painted, so no widget of its own shows one.
    if (event->type() == QEvent::ToolTip && m_list && watched == m_list->rowsView()->viewport()) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int row = m_list->rowsView()->indexAt(help->pos()).row();
        // indexAt() gives row -1 between or below the rows, so the range is checked before the
        // items are read.
        if (row >= 0 && row < m_list->items().size() && m_list->items().at(row).isFact() &&
            menuButtonOf(row).contains(help->pos())) {
            // Given the button's rect, Qt hides the tip once the pointer leaves the button.
            QToolTip::showText(help->globalPos(), m_builtFor->memoryTitle(),
                               m_list->rowsView()->viewport(), menuButtonOf(row));
            // Stops the event here, so that the row's own tool tip does not replace this one.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

MemoryFactMenu *MemoryScreen::openMenu(const MemoryFact &fact)
{
    // Returns null, with no menu opened, if there is no list yet, the fact is not shown or a
    // change to it is running.
    const int row = m_list ? rowOf(fact.name) : -1;
    if (row < 0 || isBusy(fact.name))
        return nullptr;
    if (m_menu)
        m_menu->close();
    const AppLocalizations &l10n = *m_builtFor;
    // The fact passed in may be older than the list, so whether to offer Confirm is decided by the
    // row shown now.
    const MemoryFact &shown = m_list->items().at(row).fact;
    QList<MemoryFactMenu::Entry> entries{{QStringLiteral("view"), glyph::info, l10n.memoryView()}};
    if (!shown.confirmed)
        entries.append({QStringLiteral("confirm"), glyph::checkLegacy, l10n.memoryConfirm()});
    entries.append({QStringLiteral("edit"), glyph::modeEdit, l10n.memoryEdit()});
    entries.append({QStringLiteral("delete"), glyph::deleteOutline, l10n.memoryDelete(), true});
    auto *menu = new MemoryFactMenu(entries, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<MemoryScreen> self(this);
    // Carries only the name, as runChosen() looks the fact up again. The timer's context object
    // and the check inside it both cover a screen that goes away before the timer fires.
    connect(menu, &MemoryFactMenu::chosen, this, [self, name = fact.name](const QString &entry) {
        // After the menu has closed: the action may open a dialog.
        QTimer::singleShot(0, self, [self, name, entry] {
            if (self)
                self->runChosen(name, entry);
        });
    });
    m_menu = menu;
    // Remembered so that showBusy() can close the menu when a change to this same fact begins.
    m_menuFact = fact.name;
    const QRect button = menuButtonOf(row);
    // The menu hangs under the button with right edges aligned: for a button whose right() is 379
    // and a menu 200 wide, x is 180 and the menu ends at 380.
    menu->popup(m_list->rowsView()->viewport()->mapToGlobal(
        QPoint(button.right() + 1 - menu->sizeHint().width(), button.bottom() + 1)));
    return menu;
}

void MemoryScreen::runChosen(const QString &name, const QString &entry)
{
    // The fact as shown now: the list may have changed while the menu was open.
    const int row = rowOf(name);
    // The fact was deleted or dropped by a reload meanwhile, so the choice is void.
    if (row < 0)
        return;
    // A copy, because the dialogs and calls below outlast the list's current items.
    const MemoryFact fact = m_list->items().at(row).fact;
    if (entry == QLatin1String("view")) {
        viewFact(fact);
        return;
    }
    const QPointer<MemoryScreen> self(this);
    runUnawaited([self, fact, entry]() -> QCoro::Task<> {
        if (!self)
            co_return;
        if (entry == QLatin1String("confirm"))
            co_await self->confirmFact(fact);
        else if (entry == QLatin1String("edit"))
            co_await self->editFact(fact);
        else if (entry == QLatin1String("delete"))
            co_await self->deleteFact(fact);
    });
}

void MemoryScreen::refresh()
{
    m_container.notifier(memoryControllerProvider).refresh();
}

void MemoryScreen::viewFact(const MemoryFact &fact)
{
    if (m_builtFor)
        showMemoryFact(this, fact, *m_builtFor);
}

// A fact that was never changed has no run and counts as not busy; value() looks it up without
// adding an entry.
bool MemoryScreen::isBusy(const QString &name) const
{
    const WriteRun *run = m_runs.value(name);
    return run && run->isBusy();
}

WriteRun *MemoryScreen::runFor(const QString &name)
{
    // A reference to the map's slot, so the assignment below stores the new run. Runs belong to
    // the screen and stay in the map, and later changes to the same fact use the same one.
    WriteRun *&run = m_runs[name];
    if (!run) {
        run = new WriteRun(this);
        connect(run, &WriteRun::busyChanged, this, [this, name] { showBusy(name); });
    }
    return run;
}

// Called when a change starts and again when it ends. The start closes the fact's open menu, and
// both repaint the row so its buttons switch off and on. After a delete the row may already be
// gone, and then nothing is repainted.
void MemoryScreen::showBusy(const QString &name)
{
    if (isBusy(name) && m_menu && m_menuFact == name)
        m_menu->close();
    if (const int row = m_list ? rowOf(name) : -1; row >= 0)
        m_list->rowsView()->repaintRow(row);
}

// The fact is taken by value: a coroutine's reference parameter could dangle once it is suspended.
QCoro::Task<> MemoryScreen::confirmFact(MemoryFact fact)
{
    if (isBusy(fact.name))
        co_return;
    const auto l10n = m_container.read(appLocalizationsProvider);
    auto run = changeFact(
        fact.name, [name = fact.name](MemoryController &c) { return c.confirmFact(name); },
        l10n->memoryFactConfirmed());
    co_await std::move(run);
}

QCoro::Task<> MemoryScreen::editFact(MemoryFact fact)
{
    if (isBusy(fact.name))
        co_return;
    // The screen can be destroyed while the dialog is open, so from the co_await on it is used
    // only through self.
    QPointer self(this);
    const auto l10n = m_container.read(appLocalizationsProvider);
    auto asking = askFactCorrection(this, fact.text, *l10n);
    // No value means the question was not answered with a text. Busy is tested a second time
    // below, since another change to the fact may have started while the dialog was open.
    const std::optional<QString> text = co_await std::move(asking);
    // An unchanged text, spaces around it included, needs no call; an emptied one is sent.
    if (!self || !text || *text == fact.text || self->isBusy(fact.name))
        co_return;
    auto run = self->changeFact(
        fact.name,
        [name = fact.name, text = *text](MemoryController &c) { return c.updateFact(name, text); },
        l10n->memoryFactUpdated());
    co_await std::move(run);
}

QCoro::Task<> MemoryScreen::deleteFact(MemoryFact fact)
{
    if (isBusy(fact.name))
        co_return;
    QPointer self(this);
    const auto l10n = m_container.read(appLocalizationsProvider);
    // The question names the fact, so that the one meant is the one deleted.
    const QString question = l10n->memoryDeleteWhich(namedFact(fact.text)) +
                             QStringLiteral("\n\n") + l10n->memoryDeleteMessage();
    auto asking =
        showConfirmDialog(this, l10n->memoryDeleteTitle(), question, l10n->memoryDelete());
    const bool confirmed = co_await std::move(asking);
    // The same three checks as after the edit dialog: the screen still exists, the answer was yes,
    // and no other change to this fact is under way.
    if (!self || !confirmed || self->isBusy(fact.name))
        co_return;
    auto run = self->changeFact(
        fact.name, [name = fact.name](MemoryController &c) { return c.deleteFact(name); },
        l10n->memoryFactDeleted());
    co_await std::move(run);
}

// The common path of the three changes: the caller supplies the controller call and the message
// for success, and this runs it under the fact's name.
QCoro::Task<> MemoryScreen::changeFact(QString name, FactChange change, QString done)
{
    QPointer self(this);
    // Guarded separately from the screen, as either may be gone when the run gets to its body.
    QPointer<MemoryController> controller(&m_container.notifier(memoryControllerProvider));
    // The fact's own run: a press on any of its actions meanwhile does nothing, and a failure
    // is shown in the message bar.
    auto running = runFor(name)->run([self, controller, change, done]() -> QCoro::Task<> {
        if (!controller)
            co_return;
        auto call = change(*controller);
        // If the call throws, the lines after it are skipped, so the success message cannot follow
        // a failure.
        co_await std::move(call);
        // The change itself does not depend on the screen; only the message is dropped when the
        // screen has gone.
        if (self)
            AppFeedback::showDone(self, done);
    });
    co_await std::move(running);
}

} // namespace tavrik
