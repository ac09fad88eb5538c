/*
 * Shows the pending events and carries out what is pressed on their cards. render() watches the
 * localizations and the events controller, clears the column and refills it to fit the state. A
 * press goes through the card's callbacks to dismiss() or act(), which start a coroutine in the
 * write run kept under the event's id; the coroutine reports in the window and has the controller
 * dismiss the event, and the changed list brings the next render(). The coroutines hold guarded
 * pointers and shared copies, not the feed, because they may finish after it is gone.
 */
#include "features/today/presentation/events_feed.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/area_presses.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/retire_widget.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/record_write_runs.h"
#include "core/design/overlays/write_run.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/outbox/domain/mutation_queued.h"
#include "features/outbox/presentation/waiting_status_text.h"
#include "features/production/data/production_command_repository.h"
#include "features/today/application/events_controller.h"
#include "features/today/presentation/event_card.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int cardGap = 12;

// The round badge of the all-clear card: the success colour faint behind its check.
class SuccessBadge : public QWidget
{
public:
    SuccessBadge()
    {
        setFixedSize(40, 40);
        auto *icon = new AppIcon(glyph::checkCircleOutline, 24, this);
        // The icon takes the colour once, here, while paintEvent asks for it at each paint; after
        // a theme change the feed makes a new badge, which brings both into step.
        icon->setColor(ThemeHost::current().statusColors().success);
        // Centred by hand, as there is no layout: (40 - 24) / 2 puts the icon 8 pixels in from the
        // left and the top.
        icon->move((width() - 24) / 2, (height() - 24) / 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color::withOpacity(ThemeHost::current().statusColors().success, 0.12));
        painter.drawEllipse(rect());
    }
};

// The text of a refused start: the server's own words, else the sentence for its status.
QString refusalText(const StartProductionResult &result, const QString &order,
                    const AppLocalizations &l10n)
{
    if (result.message)
        return *result.message;
    if (result.status == QLatin1String("already_started"))
        return l10n.orderProductionAlreadyStarted(order);
    if (result.status == QLatin1String("nothing_to_start"))
        return l10n.orderNothingToStart(order);
    return l10n.orderCannotStart(order);
}

// Decides both which buttons card() ties to the event's run and which actions act() sends as a
// command, so that the two agree. A "start" on another kind of document is treated as plain
// navigation.
bool startsProduction(const ProactiveEvent &event, const EventAction &action)
{
    return action.id == QLatin1String("start") && event.subject &&
           event.subject->doctype == QLatin1String("Sales Order");
}

// Messages go to the window the click came from: the feed may be rebuilt (the event it shows
// taken out) before the answer comes.
QCoro::Task<> dismissEvent(QPointer<EventsController> controller, QPointer<QWidget> window,
                           QString id, std::shared_ptr<const AppLocalizations> l10n)
{
    if (!controller)
        co_return;
    try {
        co_await controller->dismiss(id);
        if (window)
            AppFeedback::showDone(window, l10n->todayEventDismissed());
    } catch (...) {
        if (window)
            AppFeedback::showFailure(window, std::current_exception());
    }
}

// The parameters are taken by value because they have to live in the coroutine frame across the
// waits; a reference to the caller's strings could dangle by the time the answer comes.
QCoro::Task<> startProduction(std::shared_ptr<ProductionCommandRepository> repository,
                              QPointer<EventsController> controller, QPointer<QWidget> window,
                              QString eventId, QString order,
                              std::shared_ptr<const AppLocalizations> l10n)
{
    try {
        const StartProductionResult result = co_await repository->start(order);
        // A refusal is an ordinary answer, not an exception: its reason is shown and the return
        // leaves the event in the list, since nothing was started.
        if (!result.started()) {
            if (window)
                AppFeedback::showDone(window, refusalText(result, order, *l10n));
            co_return;
        }
        // Said before the dismissal: the start has succeeded by now, and a dismissal that then
        // fails is reported by the handlers below as a message of its own.
        if (window)
            AppFeedback::showDone(window, l10n->orderProductionStarted(order));
        if (controller)
            co_await controller->dismiss(eventId);
    } catch (const MutationQueued &queued) {
        // The command waits in the queue and goes out later: say so, or a second start follows.
        if (window)
            AppFeedback::showDone(window, queuedStatusText(queued, *l10n));
    } catch (...) {
        if (window)
            AppFeedback::showFailure(window, std::current_exception());
    }
}

} // namespace

EventsFeed::EventsFeed(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_column(new QVBoxLayout(this))
    , m_runs(new RecordWriteRuns(this))
{
    setObjectName(QStringLiteral("eventsFeed"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(cardGap);
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] { m_scope->render(); });
    // The first render comes last: it needs m_column and m_runs, which are initialised after
    // m_scope.
    m_scope->render();
}

QList<EventCard *> EventsFeed::cards() const
{
    // Looked up in the widget tree, so no list has to be kept in step with render(). The search
    // goes by meta-object, which is why EventCard needs its Q_OBJECT.
    return findChildren<EventCard *>();
}

void EventsFeed::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<QList<ProactiveEvent>> state = m_scope->watch(eventsControllerProvider);
    // A dismissed event's card goes at once and the next comes up under the pointer: not while
    // the press that dismissed it may still be part of a double click.
    if (AreaPresses::of(this)->holdsChange(this, [this] { m_scope->render(); }))
        return;
    // takeAt hands over the layout item, and deleting it leaves its widget alive: the widget has
    // to be retired separately.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        retireWidget(item->widget());
        delete item;
    }
    // Loading is asked first: a state that is loading while it still holds an error shows the
    // skeleton, and requireValue() is reached only when neither holds.
    if (state.isLoading()) {
        auto *skeleton = new ListSkeleton(1, 88);
        skeleton->setObjectName(QStringLiteral("eventsLoading"));
        m_column->addWidget(skeleton);
        return;
    }
    if (state.hasError()) {
        m_column->addWidget(unavailableLine(*l10n));
        return;
    }
    const QList<ProactiveEvent> &events = state.requireValue();
    if (events.isEmpty()) {
        m_column->addWidget(allClearCard(*l10n));
        return;
    }
    // The server sends every pending event: a card for each would hold the window for as long
    // as that list is long.
    for (qsizetype i = 0; i < events.size() && i < eventsShown; ++i)
        m_column->addWidget(card(events[i], *l10n));
    // With 23 events there are 20 cards and a line for the other 3; with exactly 20 there is no
    // line.
    if (events.size() > eventsShown) {
        auto *more = TextBlock::styled(l10n->todayEventsMore(events.size() - eventsShown),
                                       TextRole::bodyMedium, TextColor::onSurfaceVariant);
        more->setObjectName(QStringLiteral("eventsMore"));
        m_column->addWidget(more);
    }
}

QWidget *EventsFeed::unavailableLine(const AppLocalizations &l10n)
{
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("eventsUnavailable"));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    auto *icon = new AppIcon(glyph::accessTime, 18);
    icon->setColorRole(TextColor::onSurfaceVariant);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto *text = new TextBlock(l10n.todayEventsUnavailable(), TextRole::bodySmall);
    text->setColorRole(TextColor::onSurfaceVariant);
    row->addWidget(text, 1, Qt::AlignVCenter);
    auto *retry = new QPushButton(l10n.errorTryAgain());
    retry->setObjectName(QStringLiteral("eventsRetry"));
    retry->setProperty(design::buttonVariant, QStringLiteral("text"));
    QPointer<EventsController> controller(&m_container.notifier(eventsControllerProvider));
    connect(retry, &QPushButton::clicked, this, [controller] {
        runUnawaited([controller]() -> QCoro::Task<> {
            if (controller)
                co_await controller->refresh();
        });
    });
    row->addWidget(retry, 0, Qt::AlignVCenter);
    return line;
}

QWidget *EventsFeed::allClearCard(const AppLocalizations &l10n)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(new SuccessBadge, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = new TextBlock(l10n.todayAllClearTitle(), TextRole::titleMedium);
    title->setWeight(700);
    title->setColor(ThemeHost::current().statusColors().success);
    texts->addWidget(title);
    auto *message = new TextBlock(l10n.todayEventsAllClearMessage(), TextRole::bodyMedium);
    message->setColorRole(TextColor::onSurfaceVariant);
    texts->addWidget(message);
    row->addLayout(texts, 1);
    auto *card = new AppCard(content);
    card->setObjectName(QStringLiteral("eventsAllClear"));
    return card;
}

EventCard *EventsFeed::card(const ProactiveEvent &event, const AppLocalizations &l10n)
{
    EventCard::Callbacks callbacks;
    if (event.subject) {
        if (const std::optional<QString> route = event.subject->route())
            callbacks.open = [this, location = *route] { m_router.push(location); };
    }
    // The event is captured by value: the list it comes from is local to render() and is gone
    // before a button can be pressed.
    callbacks.dismiss = [this, event] { dismiss(event); };
    callbacks.act = [this, event](const EventAction &action) { act(event, action); };
    auto *card = new EventCard(event, l10n, std::move(callbacks));
    // The cards are made anew at every change of the list: the event's run outlives them, so a
    // card drawn while its dismissal or start runs takes no second press.
    WriteRun *run = m_runs->of(event.id);
    const auto disable = [](QWidget *control) {
        return [control](bool busy) { control->setEnabled(!busy); };
    };
    run->bind(card->dismissButton(), disable(card->dismissButton()));
    const QList<QPushButton *> buttons = card->actionButtons();
    // Button i belongs to action i, as EventCard makes them in that order; the double bound keeps
    // the index inside both lists.
    for (qsizetype i = 0; i < buttons.size() && i < event.actions.size(); ++i) {
        // The other actions only open a screen, so their buttons stay usable while the run is
        // busy.
        if (startsProduction(event, event.actions[i]))
            run->bind(buttons[i], disable(buttons[i]));
    }
    return card;
}

void EventsFeed::dismiss(const ProactiveEvent &event)
{
    QPointer<EventsController> controller(&m_container.notifier(eventsControllerProvider));
    // What the coroutine needs is fetched now, while the feed exists. The lambda is no coroutine
    // itself: it passes its captures on as arguments, which dismissEvent keeps in its own frame,
    // so the wait depends neither on the lambda nor on the feed.
    m_runs->of(event.id)->start([controller, window = QPointer<QWidget>(window()), id = event.id,
                                 l10n = m_container.read(appLocalizationsProvider)] {
        return dismissEvent(controller, window, id, l10n);
    });
}

void EventsFeed::act(const ProactiveEvent &event, const EventAction &action)
{
    // Not a start: the press opens the subject's screen, whichever action it was, and does nothing
    // when there is no subject or no route.
    if (!startsProduction(event, action)) {
        if (event.subject) {
            if (const std::optional<QString> route = event.subject->route())
                m_router.push(*route);
        }
        return;
    }
    // startsProduction() returned true, so the subject is set and its name below can be read; that
    // name is the order sent to the repository.
    QPointer<EventsController> controller(&m_container.notifier(eventsControllerProvider));
    // Busy until the start was answered and the started event dismissed.
    m_runs->of(event.id)->start([repository = m_container.read(productionCommandRepositoryProvider),
                                 controller, window = QPointer<QWidget>(window()), id = event.id,
                                 order = event.subject->name,
                                 l10n = m_container.read(appLocalizationsProvider)] {
        return startProduction(repository, controller, window, id, order, l10n);
    });
}

} // namespace tavrik
