/*
 * Shows the item catalogue as a function of three watched values: the localisations, the search
 * text and the item list. A change in one of them runs render(), which reduces them to a ListView
 * and replaces the list area only when that differs from the one on screen. The controls never
 * touch the rows themselves: typing sets the search query and refreshing invalidates the list, and
 * the result comes back through render(). The write runs belong to the screen rather than to the
 * dialogs, so a request goes on after its dialog has closed.
 */
#include "features/items/presentation/items_screen.h"

#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/motion/entrance.h"
#include "core/design/overlays/record_write_runs.h"
#include "core/design/overlays/write_run.h"
#include "core/design/states/empty_view.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/items/application/items_providers.h"
#include "features/items/presentation/create_item_dialog.h"
#include "features/items/presentation/item_tile.h"
#include "features/items/presentation/set_price_dialog.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace tavrik {

namespace {
// Rows with an index from 0 to 5 are wrapped in an Entrance; later ones are added plain.
constexpr int enteringRows = 6;
}

ItemsScreen::ItemsScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
    , m_creating(new WriteRun(this))
    , m_pricing(new RecordWriteRuns(this))
{
    setObjectName(QStringLiteral("itemsScreen"));
    // Pull-to-refresh on the desktop.
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    // The key works while the focus is on this screen or one of its children, not in the whole
    // window.
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, this, &ItemsScreen::refresh);
    // The cards carry the theme's colours: build the rows again in a new theme.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        // The items have not changed, so render() would find an equal view and return early;
        // forgetting the shown view forces the rebuild.
        m_shown.reset();
        m_scope->render();
    });
    // Comes last, because the first render builds the screen and needs the host and both write
    // runs in place.
    m_scope->render();
}

void ItemsScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const QString query = m_scope->watch(itemsSearchQueryProvider);
    const AsyncValue<QList<Item>> list = m_scope->watch(itemsListProvider);
    // Also true on the first render, when m_l10n is still null. The new page has an empty list
    // slot, so the shown view is forgotten to make showList() fill it.
    if (l10n != m_l10n) {
        m_l10n = l10n;
        buildScreen();
        m_shown.reset();
    }
    ListView view;
    const QList<Item> *items = list.valueOrNull();
    // Rows shown stay when reading them again fails: the failure is told in the message bar.
    const bool keepsRows = items && !items->isEmpty() && m_rowsQuery == query && m_shown &&
                           m_shown->state == ListView::State::rows &&
                           m_keptNotice.keepsValue(this, list);
    if (list.hasError() && !list.isLoading() && !keepsRows) {
        view.state = ListView::State::failed;
        view.failure = list.error();
        // Suppose rows for "a" are shown and the search becomes "ab". While the list loads,
        // m_rowsQuery is "a", so the last branch shows the placeholder and clears it. When the
        // items arrive, the middle branch shows them and stores "ab". A refresh after that finds
        // "ab" equal to the query and keeps the rows while loading.
        m_rowsQuery.reset(); // Try again shows the placeholder, not rows from before
    } else if (items && (!list.isLoading() || m_rowsQuery == query)) {
        view.state = items->isEmpty() ? ListView::State::empty : ListView::State::rows;
        view.items = *items;
        if (!list.isLoading())
            m_rowsQuery = query;
    } else {
        m_rowsQuery.reset();
    }
    // A reload that brings equal items stops here and leaves the widgets untouched. Failures
    // compare by exception object, so a new failure replaces the error view even if its text is
    // the same.
    if (m_shown == view)
        return;
    // Must run before m_shown is updated: listWidget() reads the former view to decide whether the
    // rows are entering.
    showList(view);
    m_shown = view;
}

void ItemsScreen::buildScreen()
{
    const AppLocalizations &l10n = *m_l10n;
    // A rebuild creates a new search field, so the text typed in the old one is read first and
    // carried over.
    const QString typed = m_search ? m_search->text() : QString();

    AppScreen::Content content;
    content.title = l10n.itemsTitle();
    content.subtitle = l10n.itemsSubtitle();
    auto *add = new IconButton(glyph::add, l10n.itemsAddItem());
    add->setObjectName(QStringLiteral("itemsAdd"));
    connect(add, &IconButton::clicked, this, &ItemsScreen::openCreateDialog);
    // The button follows the run's busy state, the same state that openCreateDialog() tests.
    m_creating->bind(add, [add](bool busy) { add->setEnabled(!busy); });
    auto *reload = new IconButton(glyph::refresh, l10n.itemsRefresh());
    reload->setObjectName(QStringLiteral("itemsRefresh"));
    connect(reload, &IconButton::clicked, this, &ItemsScreen::refresh);
    content.actions = {add, reload};

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("itemsPage"));
    page->setProperty(design::surface, QStringLiteral("page"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(0);

    m_search = new FormField;
    m_search->setObjectName(QStringLiteral("itemsSearch"));
    m_search->setLeadingIcon(glyph::search);
    m_search->setHint(l10n.itemsSearchHint());
    m_search->edit()->setAccessibleName(l10n.itemsSearchHint());
    // Set before textChanged is connected below, so restoring the text does not send the query
    // again.
    m_search->setText(typed);
    IconButton *clear = m_search->addTrailingButton(glyph::close, l10n.itemsClearSearch());
    clear->setObjectName(QStringLiteral("itemsClearSearch"));
    clear->setVisible(!typed.isEmpty());
    connect(clear, &IconButton::clicked, this, [this] {
        // Clearing the text goes through textChanged, which hides this button and resets the
        // query.
        m_search->setText(QString());
        m_search->edit()->setFocus(Qt::OtherFocusReason);
    });
    // No quiet time: every change of the text reads the list again.
    connect(m_search->edit(), &QLineEdit::textChanged, this, [this, clear](const QString &text) {
        clear->setVisible(!text.isEmpty());
        m_container.notifier(itemsSearchQueryProvider).setQuery(text);
    });
    column->addWidget(m_search);
    column->addSpacing(12);
    m_listSlot = new QWidget;
    auto *slotLayout = new QVBoxLayout(m_listSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_listSlot);
    column->addStretch();
    // The old list area belonged to the former page. If it were kept, showList() would try to take
    // it out of the new slot's layout.
    m_listArea = nullptr;

    content.body = verticalScroll(page);
    m_host.show(std::move(content));
}

void ItemsScreen::showList(const ListView &view)
{
    QWidget *replacement = listWidget(view);
    if (m_listArea) {
        m_listSlot->layout()->removeWidget(m_listArea);
        m_listArea->hide();
        // Deleted later rather than at once, because a click inside the old area, such as Try
        // again, may still be on the call stack.
        m_listArea->deleteLater();
    }
    m_listArea = replacement;
    m_listSlot->layout()->addWidget(replacement);
}

QWidget *ItemsScreen::listWidget(const ListView &view)
{
    const AppLocalizations &l10n = *m_l10n;
    switch (view.state) {
    case ListView::State::loading: {
        auto *skeleton = new ListSkeleton(5, 88);
        skeleton->setObjectName(QStringLiteral("itemsLoading"));
        return skeleton;
    }
    case ListView::State::failed:
        return new ErrorView(l10n, view.failure, [this] { refresh(); });
    case ListView::State::empty: {
        EmptyView::Content empty;
        empty.icon = glyph::inventory;
        empty.title = l10n.itemsEmptyTitle();
        empty.message = l10n.itemsEmptyMessage();
        empty.primaryLabel = l10n.itemsAddItem();
        empty.primaryAction = [this] { openCreateDialog(); };
        auto *emptyView = new EmptyView(l10n, std::move(empty));
        emptyView->setObjectName(QStringLiteral("itemsEmpty"));
        return emptyView;
    }
    case ListView::State::rows:
        break;
    }
    // Rows animate when they follow the placeholder, an error or the empty view, and after m_shown
    // was reset. Rows replacing rows appear at once, so a refresh does not replay the entrance.
    const bool entering = !m_shown || m_shown->state != ListView::State::rows;
    const std::shared_ptr<const DisplayFormats> formats = lookupDisplayFormats(l10n.localeName());
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("itemsRows"));
    auto *layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (int i = 0; i < view.items.size(); ++i) {
        const Item item = view.items.at(i);
        // The callback holds its own copy of the item, since the tile lives on after the view
        // passed in here may be gone.
        auto *tile = new ItemTile(item, l10n, *formats, [this, item] { openSetPriceDialog(item); });
        IconButton *changePrice = tile->changePriceButton();
        // Looked up by item code, as in openSetPriceDialog(), so the button is disabled by the run
        // that its own dialog writes in.
        m_pricing->of(item.code)->bind(
            changePrice, [changePrice](bool busy) { changePrice->setEnabled(!busy); });
        const bool enters = entering && i < enteringRows;
        // The cast gives both branches of the conditional the same pointer type.
        layout->addWidget(enters ? static_cast<QWidget *>(new Entrance(tile, i)) : tile);
    }
    return rows;
}

void ItemsScreen::refresh()
{
    // Nothing is fetched or drawn here; the watch in render() picks up the new state of the list.
    m_container.invalidate(itemsListProvider);
}

void ItemsScreen::openCreateDialog()
{
    // The empty view's button is not bound to the run and stays enabled during a save, so this
    // test is what stops a second dialog there.
    if (m_creating->isBusy())
        return;
    auto *dialog = new CreateItemDialog(m_container, this, m_creating);
    // Deleting the dialog on close leaves a running request alone, because the run is a child of
    // the screen.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ItemsScreen::openSetPriceDialog(const Item &item)
{
    WriteRun *run = m_pricing->of(item.code);
    if (run->isBusy())
        return;
    auto *dialog = new SetPriceDialog(m_container, this, item, run);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace tavrik
