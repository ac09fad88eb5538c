/*
 * Keeps the warehouses page in step with the list provider. A watch scope calls render, which
 * rebuilds the frame after a change of translations or theme and then swaps the view below the
 * tip: skeleton, error, empty state or cards. The user's actions do not edit the page: creating,
 * disabling and enabling go through dialogs, the shipping default through a run the screen keeps,
 * and after a write the list is read again, which brings render back. Since the cards are replaced
 * with each list, callbacks and coroutines hold copies of entries and guarded pointers.
 */
#include "features/warehouses/presentation/warehouses_screen.h"

#include "core/api/frappe_exception.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/motion/entrance.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/write_run.h"
#include "core/design/screen/app_screen.h"
#include "core/design/states/error_view.h"
#include "core/design/states/state_illustration.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/settle.h"
#include "core/state/watch_scope.h"
#include "features/warehouses/application/warehouses_list_provider.h"
#include "features/warehouses/data/warehouses_repository.h"
#include "features/warehouses/presentation/warehouse_card.h"
#include "features/warehouses/presentation/warehouse_dialogs.h"
#include "l10n/app_localizations.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int cardGap = 8;

// The tip's box: rounded 12, the highest surface container with an outline-variant border.
class TipBox : public QWidget
{
public:
    TipBox() { setObjectName(QStringLiteral("warehousesTip")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &scheme = ThemeHost::current().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.setBrush(scheme.surfaceContainerHighest);
        // Drawn half a pixel inside the widget, so that the 1 px border lies on whole pixels and
        // is not cut at the edge: a box 200 px wide is outlined from 0.5 to 199.5.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

} // namespace

WarehousesScreen::WarehousesScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_retryAction(new QAction(this))
    , m_shippingDefault(new WriteRun(this))
{
    setObjectName(QStringLiteral("warehousesScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // F5 stands in for pulling the list down.
    m_retryAction->setObjectName(QStringLiteral("warehousesRetry"));
    m_retryAction->setShortcut(QKeySequence::Refresh);
    // The shortcut works while the focus is in this screen or one of its children, so the key
    // pressed elsewhere in the window does not reload this list.
    m_retryAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The header button, the error view, the page's context menu and the shortcut all trigger this
    // one action, so what a reload does is written in one place.
    connect(m_retryAction, &QAction::triggered, this,
            [this] { m_container.invalidate(warehousesListProvider); });
    addAction(m_retryAction);
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        // Forgetting which translations the frame was built for sends render into its rebuilding
        // branch. Widgets that fixed their colours when they were made are thereby made again in
        // the new theme.
        m_builtFor.reset();
        m_scope->render();
    });
    // The first render comes last, because build sets the retry action's text and adds the frame
    // to the layout, so both must be there already.
    m_scope->render();
}

// Both values are watched at the top, before any branch, so that a change of either brings render
// back whichever view is up. Afterwards exactly one view stands in the state column.
void WarehousesScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<QList<WarehouseEntry>> state = m_scope->watch(warehousesListProvider);
    // This compares pointers, not texts: a new translations object differs, and so does the null
    // left by a theme change. build clears m_view, so the code below must put a view up in the
    // same run; the test for the skeleton counts on that null.
    if (l10n != m_builtFor) {
        m_builtFor = l10n;
        build(*l10n);
    }
    // A reload keeps what was shown (the state carries it) until its answer comes.
    if (state.hasError()) {
        // The error is looked at before the value, so it takes the page even when the state still
        // carries an earlier list.
        auto *error = new ErrorView(*l10n, state.error(), [this] { m_retryAction->trigger(); });
        error->setObjectName(QStringLiteral("warehousesError"));
        showView(error);
    } else if (const QList<WarehouseEntry> *entries = state.valueOrNull()) {
        showView(content(*l10n, *entries));
    } else if (!m_view || m_view->objectName() != QLatin1String("warehousesLoading")) {
        // A skeleton that is already up is left alone, so further renders during the wait do not
        // start it over.
        showView(loading());
    }
}

void WarehousesScreen::build(const AppLocalizations &l10n)
{
    // Deleting the frame takes the tip, the state column and the current view with it. That is why
    // m_view is only cleared: it would otherwise point at a deleted widget, and showView would use
    // it.
    delete m_screen;
    m_view = nullptr;
    m_retryAction->setText(l10n.warehousesRetry());
    auto *add = new IconButton(glyph::add, l10n.warehousesNew());
    add->setObjectName(QStringLiteral("warehousesAdd"));
    connect(add, &IconButton::clicked, this, &WarehousesScreen::createFromHeader);
    auto *retry = new IconButton(glyph::refresh, l10n.warehousesRetry());
    retry->setObjectName(QStringLiteral("warehousesRetryButton"));
    connect(retry, &IconButton::clicked, m_retryAction, &QAction::trigger);

    auto *page = new QWidget;
    page->setProperty(design::surface, QStringLiteral("page"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(0);
    column->addWidget(tip(l10n));
    column->addSpacing(16);
    // This inner column is the part showView changes; the tip above it and the header stay as they
    // are across reloads.
    m_stateColumn = new QVBoxLayout;
    m_stateColumn->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_stateColumn);
    // Takes up the spare height, so that a short list keeps to the top of the page.
    column->addStretch();
    auto *scroll = verticalScroll(page);
    scroll->setObjectName(QStringLiteral("warehousesPage"));
    // With this policy Qt builds the context menu from the widget's own actions, which puts the
    // retry action under a right-click on the page. Cards with a menu of their own set another
    // policy.
    scroll->setContextMenuPolicy(Qt::ActionsContextMenu);
    scroll->addAction(m_retryAction);

    AppScreen::Content screen;
    screen.title = l10n.warehousesTitle();
    screen.subtitle = l10n.warehousesSubtitle();
    screen.body = scroll;
    screen.actions = {add, retry};
    m_screen = new AppScreen(std::move(screen));
    layout()->addWidget(m_screen);
}

QWidget *WarehousesScreen::tip(const AppLocalizations &l10n)
{
    auto *box = new TipBox;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    auto *icon = new AppIcon(glyph::info, 24);
    icon->setColorRole(TextColor::primary);
    // Aligned to the top, the icon stays beside the title however many lines the text below it
    // takes.
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = new TextBlock(l10n.warehousesTipTitle(), TextRole::titleSmall);
    title->setWeight(700);
    texts->addWidget(title);
    auto *text = new TextBlock(l10n.warehousesTipText(), TextRole::bodyMedium);
    text->setObjectName(QStringLiteral("warehousesTipText"));
    texts->addWidget(text);
    row->addLayout(texts, 1);
    return box;
}

QWidget *WarehousesScreen::loading()
{
    auto *holder = new QWidget;
    // render recognises a skeleton already on the page by this name, so the two spellings must
    // stay the same.
    holder->setObjectName(QStringLiteral("warehousesLoading"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 44, 0, 0);
    // The skeleton keeps its own 16 px around the rows; the page has them already.
    auto *skeleton = new ListSkeleton(3, 88);
    column->addWidget(skeleton);
    return holder;
}

// Splits the warehouses into two sections, the active ones first, with the server's order kept
// inside each. The heading with the text button belongs to the active section: when every
// warehouse is disabled it is left out, and the header's «+» remains for adding one.
QWidget *WarehousesScreen::content(const AppLocalizations &l10n,
                                   const QList<WarehouseEntry> &entries)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("warehousesContent"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(cardGap);
    if (entries.isEmpty()) {
        column->addWidget(emptyState(l10n));
        return new Entrance(box, 0);
    }
    QList<WarehouseEntry> active;
    QList<WarehouseEntry> disabled;
    for (const WarehouseEntry &entry : entries)
        (entry.disabled ? disabled : active).append(entry);
    if (!active.isEmpty()) {
        auto *header = new QHBoxLayout;
        header->addWidget(new SectionLabel(l10n.warehousesTitle()), 1, Qt::AlignVCenter);
        auto *add = new QPushButton(l10n.warehousesNew());
        add->setObjectName(QStringLiteral("warehousesAddText"));
        add->setProperty(design::buttonVariant, QStringLiteral("text"));
        connect(add, &QPushButton::clicked, this, &WarehousesScreen::openCreateDialog);
        header->addWidget(add, 0, Qt::AlignVCenter);
        column->addLayout(header);
        addCards(column, l10n, active);
    }
    if (!disabled.isEmpty()) {
        // The gap between the sections comes to 24 px: the column's own spacing gives 8, so 24 - 8
        // = 16 are added. A disabled section standing alone needs no gap above it.
        if (!active.isEmpty())
            column->addSpacing(24 - cardGap);
        auto *label = new SectionLabel(l10n.warehousesDisabledSection());
        label->setObjectName(QStringLiteral("warehousesDisabledLabel"));
        column->addWidget(label);
        addCards(column, l10n, disabled);
    }
    // The wrapper, not the box, becomes m_view, so a search for a card has to go through all
    // descendants, as findChild does by default.
    return new Entrance(box, 0);
}

QWidget *WarehousesScreen::emptyState(const AppLocalizations &l10n)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("warehousesEmpty"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 32, 0, 32);
    column->setSpacing(12);
    column->addWidget(new StateIllustration(glyph::warehouse, {}, true), 0, Qt::AlignHCenter);
    auto *title = new TextBlock(l10n.warehousesEmptyTitle(), TextRole::titleMedium);
    title->setWeight(700);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto *message = new TextBlock(l10n.warehousesEmptyMessage(), TextRole::bodyMedium);
    message->setColorRole(TextColor::onSurfaceVariant);
    message->setAlignment(Qt::AlignHCenter);
    column->addWidget(message);
    auto *add = new QPushButton(l10n.warehousesNew());
    add->setObjectName(QStringLiteral("warehousesEmptyAdd"));
    connect(add, &QPushButton::clicked, this, &WarehousesScreen::openCreateDialog);
    column->addWidget(add, 0, Qt::AlignHCenter);
    return box;
}

// Gives the cards of one section the same three callbacks and binds their buttons to the shipping
// default run. While that run is busy the bound buttons are switched off, the enable buttons of
// disabled warehouses included.
void WarehousesScreen::addCards(QVBoxLayout *column, const AppLocalizations &l10n,
                                const QList<WarehouseEntry> &entries)
{
    WarehouseCard::Actions actions;
    // The callbacks are copied into cards and on into menus, so they may be called when the screen
    // is gone; the guarded pointer then makes them do nothing.
    QPointer<WarehousesScreen> self(this);
    actions.setShippingDefault = [self](const WarehouseEntry &entry) {
        if (self)
            self->setShippingDefault(entry);
    };
    actions.disable = [self](const WarehouseEntry &entry) {
        if (self)
            self->openStateDialog(entry, true);
    };
    actions.enable = [self](const WarehouseEntry &entry) {
        if (self)
            self->openStateDialog(entry, false);
    };
    for (const WarehouseEntry &entry : entries) {
        auto *card = new WarehouseCard(entry, l10n, actions);
        // The cards are made anew with each list: each one made during the run shows it.
        if (IconButton *control = card->control())
            m_shippingDefault->bind(control, [control](bool busy) { control->setEnabled(!busy); });
        column->addWidget(card);
    }
}

// Puts the view in the place of the previous one and remembers it, so that the next call can take
// it away. After build there is no previous view, since it went with the old frame.
void WarehousesScreen::showView(QWidget *view)
{
    if (m_view) {
        // The old view is hidden at once, so that the two are not seen together, but deleted only
        // when control is back in the event loop: the render may have been set off by a button
        // inside it whose handler is still running.
        m_stateColumn->removeWidget(m_view);
        m_view->hide();
        m_view->deleteLater();
    }
    m_view = view;
    m_stateColumn->addWidget(view);
    // Shown now rather than on the layout's next turn: what a render put up is there at once.
    view->show();
}

CreateWarehouseDialog *WarehousesScreen::openCreateDialog()
{
    // Each press makes its own dialog: a closed one is deleted, never left to take keys.
    auto *dialog = new CreateWarehouseDialog(m_container, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Opening does not wait for the dialog to finish, so the caller gets it back while it is open
    // and can still connect to its signal.
    dialog->openFocused();
    return dialog;
}

void WarehousesScreen::createFromHeader()
{
    // Given back to «+», the focus would sit beside the page's back arrow, and the user looks
    // for what they made: its card takes it. The list's own "New warehouse" stands among the
    // cards and keeps it.
    connect(openCreateDialog(), &CreateWarehouseDialog::created, this,
            [this](const WarehouseEntry &entry) { focusCreated(entry.id); });
}

void WarehousesScreen::focusCreated(const QString &id)
{
    // The list read again is drawn now, so that its new card is there to take the focus.
    QCoreApplication::sendPostedEvents(m_scope, QEvent::MetaCall);
    // m_view is already the view drawn from the new list, so a card of the replaced view that
    // still awaits deletion is not found by mistake. When no card has this identifier, the focus
    // stays where it is.
    auto *card = m_view ? m_view->findChild<WarehouseCard *>(QStringLiteral("warehouseCard:") + id)
                        : nullptr;
    // A card without a control (made the shipping default meanwhile) leaves the focus on «+».
    if (IconButton *control = card ? card->control() : nullptr)
        control->setFocus(Qt::OtherFocusReason);
}

// The dialog takes its own copy of the entry. A list read meanwhile may replace the card, and the
// dialog goes on showing and sending the warehouse it was opened for.
void WarehousesScreen::openStateDialog(const WarehouseEntry &entry, bool disable)
{
    auto *dialog = new WarehouseStateDialog(m_container, this, entry, disable);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Starts without asking first, unlike disabling. The entry is copied into the function that makes
// the task, because the card it came from can be replaced before the answer arrives.
void WarehousesScreen::setShippingDefault(const WarehouseEntry &entry)
{
    m_shippingDefault->start(
        [self = QPointer(this), entry] { return runSetShippingDefault(self, entry); });
}

// Static for the same reason as the dialogs' coroutines: the frame owns the entry and a guarded
// pointer, and `self` is used unchecked only before the first suspension.
QCoro::Task<> WarehousesScreen::runSetShippingDefault(QPointer<WarehousesScreen> self,
                                                      WarehouseEntry entry)
{
    Container &container = self->m_container;
    // Read and not watched: the run needs the values as they are now, and a later change must not
    // set it off again.
    const auto l10n = container.read(appLocalizationsProvider);
    const WarehousesRepository repository = container.read(warehousesRepositoryProvider);
    // Whatever the answer, the list shows what the server now holds; a failure goes to the run.
    auto setting =
        rereadAfter(&container, repository.setShippingDefault(entry.id), warehousesListProvider);
    // A failure leaves the coroutine at this point as an exception, so the message below appears
    // only after a success, with the name the server returned. The screen may have gone by then,
    // hence the test.
    const WarehouseEntry chosen = co_await std::move(setting);
    if (self)
        AppFeedback::showDone(self, l10n->warehousesSetShippingDefaultSuccess(chosen.name));
}

} // namespace tavrik
