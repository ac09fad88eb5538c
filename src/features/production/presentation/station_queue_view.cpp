/*
 * Shows the queue of one workstation and reads it again on demand. render() watches the queue and
 * chooses between a failure, a "done" view, a column of cards and a progress indicator; card()
 * builds each operation's card with its completion button. A completion ends in
 * reloadWorkstation(), which invalidates the providers, and the watched queue then brings the new
 * list back through render(). Cards are built anew for each list drawn, so a completion's state is
 * kept in m_runs and not in the card.
 */
#include "features/production/presentation/station_queue_view.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/hairline.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/layout/wrap_layout.h"
#include "core/design/overlays/record_write_runs.h"
#include "core/design/overlays/write_run.h"
#include "core/design/states/empty_view.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/production/data/workstation_repository.h"
#include "features/production/presentation/complete_operation_button.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int metaIconSize = 14;
// The unit after a queued quantity, the same in every language.
const QString pieces = QStringLiteral(" шт");

// Quantities and minutes as they stand, in the language's form ("2,7", "0,5"); a figure out of
// range shows as "—".
QString stationFigure(double value, const AppLocalizations &l10n)
{
    // The locale of the texts picks the number format, so figures and words on a card stay in one
    // language.
    return lookupDisplayFormats(l10n.localeName())->measure(value);
}

QWidget *metaItem(char32_t icon, const QString &text)
{
    auto *item = new QWidget;
    auto *row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto *glyph = new AppIcon(icon, metaIconSize);
    glyph->setColorRole(TextColor::outline);
    auto *label = new TextBlock(text, TextRole::labelMedium);
    label->setObjectName(QStringLiteral("stationFact"));
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    row->addWidget(label, 0, Qt::AlignVCenter);
    return item;
}

} // namespace

// The name is taken by value because a coroutine keeps its own copy of such a parameter across its
// waits; the container is only referred to and has to outlive the reading.
QCoro::Task<> reloadWorkstation(Container &container, QString workstation)
{
    container.invalidate(stationQueueProvider(workstation));
    container.invalidate(workstationsProvider);
    // Both tasks are taken before the first wait, so the list is asked for without waiting for the
    // queue to finish. Both invalidations come earlier still, so that neither task is asked for
    // ahead of them.
    QCoro::Task<QList<StationOperation>> queue =
        container.future(stationQueueProvider(workstation));
    QCoro::Task<QList<WorkstationItem>> list = container.future(workstationsProvider);
    // Each shows its own failure; waiting ends either way.
    try {
        co_await std::move(queue);
    } catch (...) {
    }
    // A try block of its own: with one block round both waits, a failed queue would skip the wait
    // for the list and the caller would go on too early.
    try {
        co_await std::move(list);
    } catch (...) {
    }
}

namespace stationFacts {

// The label and the figures are joined with no separator, so the label's text has to bring its
// own. With 2.7 of 10 completed the figures read "2,7 / 10 шт" in a language with a decimal comma;
// with 0 completed only "10 шт" follows the label.
QString quantity(const StationOperation &operation, const AppLocalizations &l10n)
{
    QString text = l10n.workstationQtyLabel();
    if (operation.completedQty > 0)
        text += stationFigure(operation.completedQty, l10n) + QStringLiteral(" / ");
    return text + stationFigure(operation.orderQty, l10n) + pieces;
}

std::optional<QString> minutes(const StationOperation &operation, const AppLocalizations &l10n)
{
    // Zero and negative minutes both count as "not planned", and the card then leaves the whole
    // item out.
    if (operation.plannedMinutes <= 0)
        return std::nullopt;
    return stationFigure(operation.plannedMinutes, l10n) + l10n.workstationDuration();
}

} // namespace stationFacts

// start() comes last: render() reads m_workstation and card() reads m_runs, so both have to be set
// by then.
StationQueueView::StationQueueView(Container &container, QString workstation, QWidget *parent)
    : RecordView(container, ReplacedView::hidden, parent)
    , m_workstation(std::move(workstation))
    , m_runs(new RecordWriteRuns(this))
{
    setObjectName(QStringLiteral("stationQueueView"));
    start();
}

void StationQueueView::render()
{
    const auto l10n = scope().watch(appLocalizationsProvider);
    const AsyncValue<QList<StationOperation>> state =
        scope().watch(stationQueueProvider(m_workstation));
    // The actions below capture the container and a copy of the name instead of this view, so they
    // don't depend on the view's lifetime.
    Container &container = this->container();
    const QString name = m_workstation;
    // A reload keeps what is shown, the list or the failure, until its answer; a list shown
    // stays when a later reading fails.
    if (state.hasError() && !keepsValue(state)) {
        display(new ErrorView(*l10n, state.error(), [&container, name] {
            container.invalidate(stationQueueProvider(name));
        }));
    } else if (const QList<StationOperation> *queue = state.valueOrNull()) {
        // An empty list is an answer, unlike a missing value: it means that nothing is left to do
        // and gets the success tone, while no value at all falls through to the progress
        // indicator.
        if (queue->isEmpty()) {
            EmptyView::Content empty;
            empty.icon = glyph::checkCircle;
            empty.title = l10n->workstationQueueDoneTitle();
            empty.message = l10n->workstationQueueDoneMessage();
            empty.primaryLabel = l10n->workstationsRefresh();
            // Nothing waits for the task here; a QCoro task starts when it is called and runs on
            // without its caller.
            empty.primaryAction = [&container, name] { reloadWorkstation(container, name); };
            empty.tone = StateTone::success;
            auto *view = new EmptyView(*l10n, std::move(empty));
            view->setObjectName(QStringLiteral("stationQueueDone"));
            display(view);
        } else {
            auto *page = new QWidget;
            auto *column = new QVBoxLayout(page);
            column->setContentsMargins(16, 16, 16, 16);
            column->setSpacing(12);
            for (const StationOperation &operation : *queue)
                column->addWidget(card(operation, *l10n));
            // The stretch takes up the spare height, so a few cards stay at the top instead of
            // spreading out.
            column->addStretch(1);
            display(verticalScroll(page));
        }
    } else {
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->addWidget(new AppBusyIndicator(32), 0, Qt::AlignCenter);
        display(holder);
    }
}

QWidget *StationQueueView::card(const StationOperation &operation,
                                const AppLocalizations &l10n) const
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    // Only a missing operation falls back to the name; an empty text would be shown as it is.
    auto *title = new TextBlock(operation.operation.value_or(operation.name), TextRole::titleLarge);
    title->setWeight(QFont::Bold);
    title->setObjectName(QStringLiteral("stationOperationTitle"));
    top->addWidget(title, 1);
    if (operation.status)
        top->addWidget(new StatusChip(*operation.status, StatusIntent::info), 0, Qt::AlignTop);
    layout->addLayout(top);
    // The item's name goes before its code. With neither of them the line is left out together
    // with its spacing.
    if (const std::optional<QString> item =
            operation.itemName ? operation.itemName : operation.item) {
        layout->addSpacing(4);
        layout->addWidget(new TextBlock(*item, TextRole::titleMedium));
    }
    layout->addSpacing(12);
    auto *facts = new QWidget;
    auto *wrap = new WrapLayout(16, 4, facts);
    wrap->setContentsMargins(0, 0, 0, 0);
    wrap->addWidget(metaItem(glyph::inventory2, stationFacts::quantity(operation, l10n)));
    if (operation.dueOn)
        wrap->addWidget(metaItem(glyph::accessTime, l10n.workstationDueOn() + *operation.dueOn));
    if (const std::optional<QString> minutes = stationFacts::minutes(operation, l10n))
        wrap->addWidget(metaItem(glyph::timer, *minutes));
    layout->addWidget(facts);
    layout->addSpacing(12);
    layout->addWidget(new Hairline(Qt::Horizontal));
    layout->addSpacing(8);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    auto *workOrder = new TextBlock(operation.workOrder, TextRole::bodySmall);
    workOrder->setColorRole(TextColor::onSurfaceVariant);
    bottom->addWidget(workOrder, 1, Qt::AlignVCenter);
    Container &container = this->container();
    const QString name = m_workstation;
    // Every queued operation offers it: the queue holds open operations only.
    WriteRun *run = m_runs->of(operation.workOrder + QLatin1Char('\n') + operation.name);
    // The run's key has a line break between its two parts to keep them apart: "WO1" with "2" and
    // "WO" with "12" would both give "WO12" without it. The reload is returned as a task, so the
    // button can wait for the new queue.
    bottom->addWidget(new CompleteOperationButton(
        container, operation.workOrder, operation.toWorkOrderOperation(), operation.orderQty,
        [&container, name] { return reloadWorkstation(container, name); }, run));
    layout->addLayout(bottom);
    auto *card = new AppCard(content);
    card->setObjectName(QStringLiteral("stationOperationCard"));
    // The operation's card is its row: the focus comes back to it after a completion that
    // took its button away.
    run->bind(card, [](bool) {});
    return card;
}

} // namespace tavrik
