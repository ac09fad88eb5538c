/*
 * Shows the state of the assistant check as one card and sends the request that starts a check.
 * render() reads the localizations and the controller's state through the watch scope, condenses
 * them into a View and, if it differs from the one on screen, replaces the whole card with a new
 * one put together by card(), header() and body(). The run button and the retry rows both lead to
 * run(), which passes the request to the controller; whatever state the controller then publishes
 * comes back through render(). m_starting covers the time of the request itself, when the watched
 * state may not yet say that a check is running.
 */
#include "features/ai_settings/presentation/assistant_check_section.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/circular_progress.h"
#include "core/design/controls/hairline.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/retire_widget.h"
#include "core/design/layout/text_with_state_layout.h"
#include "core/design/overlays/write_run.h"
#include "core/design/states/error_message.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/design_strings.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/text_room.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/ai_settings/application/assistant_check_controller.h"
#include "features/ai_settings/domain/token_count.h"
#include "features/ai_settings/presentation/ai_failure_row.h"
#include "features/ai_settings/presentation/indeterminate_bar.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// Used twice in header(), for the ring itself and for the room kept free before the label, so both
// change together.
constexpr int spinnerSize = 14;

// A mark and a column of texts beside it.
QWidget *markedBlock(const QString &name, AppIcon *mark, const QList<TextBlock *> &lines)
{
    auto *widget = new QWidget;
    widget->setObjectName(name);
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The mark stays level with the first text when the texts beside it wrap onto further lines.
    row->addWidget(mark, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    for (TextBlock *line : lines)
        column->addWidget(line);
    row->addLayout(column, 1);
    return widget;
}

// The text at the end of the row follows from two fields: a passed scenario shows its duration, a
// failed one its failure. If the matching field is missing, the row has a mark and a name only; a
// duration on a failed scenario is not shown.
QWidget *scenarioRow(const CheckScenario &scenario, const AppLocalizations &l10n)
{
    auto *widget = new QWidget;
    widget->setObjectName(QStringLiteral("checkScenario:") + scenario.id);
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *mark = new AppIcon(scenario.passed ? glyph::check : glyph::close, 18);
    const AppTheme &theme = ThemeHost::current();
    if (scenario.passed)
        mark->setColor(theme.statusColors().success);
    else
        mark->setColorRole(TextColor::error);
    row->addWidget(mark, 0, Qt::AlignVCenter);
    auto *name = TextBlock::styled(scenario.name, TextRole::bodyMedium);
    name->setObjectName(QStringLiteral("checkScenarioName"));
    name->setMaxLines(textRoom::titleLines);
    TextBlock *end = nullptr;
    if (scenario.passed && scenario.duration) {
        end = TextBlock::styled(l10n.aiUsageSeconds(formatSeconds(
                                    *scenario.duration, *lookupDisplayFormats(l10n.localeName()))),
                                TextRole::bodySmall, TextColor::onSurfaceVariant);
        end->setMinimumWidth(end->sizeHint().width() + 2); // "1.5 s" stays on one line
    } else if (!scenario.passed && scenario.failure) {
        // The dash is added only if the server's text does not start with one: "no answer" becomes
        // "— no answer", while "— no answer" stays as it is.
        const QString dash = QStringLiteral("—");
        const QString failure = scenario.failure->startsWith(dash)
                                    ? *scenario.failure
                                    : dash + QLatin1Char(' ') + *scenario.failure;
        end = TextBlock::styled(failure, TextRole::bodySmall, TextColor::error, 500);
        end->setAlignment(Qt::AlignRight);
        end->setMaxLines(textRoom::titleLines);
    }
    // Reached by a passed scenario without a duration and a failed one without a failure: the name
    // gets the full width.
    if (!end) {
        row->addWidget(name, 1, Qt::AlignVCenter);
        return widget;
    }
    // The name and the failure come from the server: the duration or the failure keeps its
    // width (up to its share) at the end, the name takes the rest.
    end->setObjectName(QStringLiteral("checkScenarioEnd"));
    auto *texts = new TextWithStateLayout(name, end, 12);
    texts->setStateAlignment(Qt::AlignVCenter);
    row->addLayout(texts, 1);
    return widget;
}

} // namespace

// The first drawing is started at the end of the body because it needs the other members: render()
// adds the card to m_column, and header() binds the new button to m_starting.
AssistantCheckSection::AssistantCheckSection(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_column(new QVBoxLayout(this))
    , m_starting(new WriteRun(this))
{
    setObjectName(QStringLiteral("assistantCheckSection"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_scope->render();
}

void AssistantCheckSection::render()
{
    View view;
    view.l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<AssistantCheckReport> state = m_scope->watch(assistantCheckControllerProvider);
    view.loading = state.isLoading();
    // An error counts only once loading is over. During a retry that still carries the earlier
    // error, the failure stays empty and the card does not repeat the old message.
    if (state.hasError() && !state.isLoading())
        view.failure = state.error();
    // The report is taken whether or not the state is loading, so an earlier report that is still
    // carried along stays on screen during a reload.
    if (const AssistantCheckReport *report = state.valueOrNull())
        view.report = *report;
    // An unchanged View keeps the present card and its button. The localizations and the failure
    // are compared as pointers, so a new exception with the same message still rebuilds the card.
    // Whatever a card comes to depend on has to be part of View, or a change of it will not be
    // drawn.
    if (m_shown == view)
        return;
    m_shown = view;
    // The old card leaves at once; it is deleted after the event that changed it.
    retireWidget(m_card);
    m_card = card(view);
    m_column->addWidget(m_card);
}

QWidget *AssistantCheckSection::card(const View &view)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(header(view));
    if (view.running()) {
        auto *bar = new IndeterminateBar;
        bar->setObjectName(QStringLiteral("checkProgress"));
        column->addWidget(bar);
    }
    // body() returns null while a check runs and there is neither a result nor a notice to show;
    // the progress bar then stands alone under the header.
    if (QWidget *shown = body(view))
        column->addWidget(shown);
    auto *card = new AppCard(content);
    card->setObjectName(QStringLiteral("assistantCheckCard"));
    return card;
}

QWidget *AssistantCheckSection::header(const View &view)
{
    const AppLocalizations &l10n = *view.l10n;
    auto *widget = new QWidget;
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(TextBlock::styled(l10n.aiCheckTitle(), TextRole::titleSmall), 1,
                   Qt::AlignVCenter);
    // Each card gets its own button, so m_run, and with it runButton(), changes on every rebuild.
    // A pointer kept from before a rebuild refers to the retired card's button.
    m_run = new QPushButton(view.running() ? l10n.aiCheckRunning() : l10n.aiCheckRun());
    m_run->setObjectName(QStringLiteral("checkRun"));
    m_run->setProperty(design::buttonVariant, QStringLiteral("tonal"));
    // busy() covers loading as well as running, so the button can be off while it still reads
    // "Run" and has no ring.
    m_run->setEnabled(!view.busy());
    if (view.running()) {
        // The ring sits in the button's own padding, before the label.
        auto *spinner = new CircularProgress(spinnerSize, 2, m_run);
        spinner->setObjectName(QStringLiteral("checkRunSpinner"));
        auto *inside = new QHBoxLayout(m_run);
        inside->setContentsMargins(16, 0, 0, 0);
        inside->addWidget(spinner, 0, Qt::AlignVCenter);
        inside->addStretch();
        // The room before the label is the left margin, the ring and a gap: 16 + 14 + 8 = 38
        // pixels. The first 16 has to match the margin of the layout above.
        m_run->setProperty(design::buttonLeadingRoom, 16 + spinnerSize + 8);
    }
    connect(m_run, &QPushButton::clicked, this, &AssistantCheckSection::run);
    // The button is on only if neither the start request nor the view forbids it. viewBusy is
    // copied as it was when this card was built, so a request that ends while the check it started
    // is running does not switch the button on again.
    m_starting->bind(m_run, [button = m_run, viewBusy = view.busy()](bool starting) {
        button->setEnabled(!starting && !viewBusy);
    });
    row->addWidget(m_run, 0, Qt::AlignVCenter);
    return widget;
}

// The order of the tests decides what wins: a failure of the request, then a failed report, then
// the timeout notice, then results, and last the "not run" text. A report that is failed and also
// timed out therefore shows its failure, not the notice.
QWidget *AssistantCheckSection::body(const View &view)
{
    const AppLocalizations &l10n = *view.l10n;
    // The failure row holds on to this closure, so it checks that the section still exists before
    // calling run().
    const QPointer<AssistantCheckSection> self(this);
    const auto retry = [self] {
        if (self)
            self->run();
    };
    const QString fallback = DesignStrings::current().somethingWentWrong;
    if (view.failure)
        return new AiFailureRow(errorMessageOf(view.failure), l10n.aiCheckTryAgain(), retry);
    const AssistantCheckReport *report = view.report ? &*view.report : nullptr;
    if (report && report->status == AssistantCheckStatus::failed) {
        // A missing reason and an empty one are treated alike: value_or() turns the first into the
        // second, and both show the general message.
        const QString reason = report->failure.value_or(QString());
        return new AiFailureRow(reason.isEmpty() ? fallback : reason, l10n.aiCheckTryAgain(),
                                retry);
    }
    if (!report || !report->timedOut) {
        if (report && report->hasRun())
            return results(l10n, *report);
        // Results were tested first, so those of an earlier run stay visible under the bar.
        // Without them a running check shows no body, since "not run" would contradict the header.
        if (view.running())
            return nullptr;
        auto *mark = new AppIcon(glyph::info, 20);
        mark->setColorRole(TextColor::onSurfaceVariant);
        return markedBlock(QStringLiteral("checkNotRun"), mark,
                           {TextBlock::styled(l10n.aiCheckNotRunTitle(), TextRole::bodyMedium,
                                              TextColor::normal, 500),
                            TextBlock::styled(l10n.aiCheckNotRunText(), TextRole::bodySmall,
                                              TextColor::onSurfaceVariant)});
    }
    // From here on the report exists and has timed out, which is why it is dereferenced without
    // another test.
    auto *widget = new QWidget;
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *mark = new AppIcon(glyph::warning, 20);
    mark->setColor(ThemeHost::current().statusColors().warning);
    column->addWidget(markedBlock(QStringLiteral("checkTimedOut"), mark,
                                  {TextBlock::styled(l10n.aiCheckTimedOut(), TextRole::bodyMedium,
                                                     TextColor::onSurfaceVariant)}));
    // Scenarios that came with the report are listed under the notice. With none, results() would
    // add only a divider and a footer.
    if (!report->scenarios.isEmpty())
        column->addWidget(results(l10n, *report));
    return widget;
}

QWidget *AssistantCheckSection::results(const AppLocalizations &l10n,
                                        const AssistantCheckReport &report)
{
    auto *widget = new QWidget;
    widget->setObjectName(QStringLiteral("checkResults"));
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const CheckScenario &scenario : report.scenarios)
        column->addWidget(scenarioRow(scenario, l10n));
    column->addWidget(new Hairline(Qt::Horizontal, Hairline::Tone::divider));
    auto *footer = new QHBoxLayout;
    footer->setSpacing(12);
    auto *count = TextBlock::styled(l10n.aiCheckPassed(QString::number(report.passedCount()),
                                                       QString::number(report.totalCount())),
                                    TextRole::bodySmall, TextColor::normal, 600);
    count->setObjectName(QStringLiteral("checkPassed"));
    footer->addWidget(count, 1, Qt::AlignVCenter);
    // The footer's time is optional. It is converted to local time and shown on the 24-hour clock
    // without a date, for example 14:05; the extra width keeps it on one line as in scenarioRow().
    if (report.lastRunAt) {
        auto *time = TextBlock::styled(
            l10n.aiCheckLastRun(report.lastRunAt->toLocalTime().toString(QStringLiteral("HH:mm"))),
            TextRole::bodySmall, TextColor::onSurfaceVariant);
        time->setObjectName(QStringLiteral("checkLastRun"));
        time->setMinimumWidth(time->sizeHint().width() + 2);
        footer->addWidget(time, 0, Qt::AlignVCenter);
    }
    column->addLayout(footer);
    return widget;
}

void AssistantCheckSection::run()
{
    // Starting a check is a write: one start request per press, however quickly the card that
    // shows it running is drawn.
    QPointer<AssistantCheckController> controller(
        &m_container.notifier(assistantCheckControllerProvider));
    // The controller is looked at only when the task runs: if it has been destroyed by then, the
    // task ends without a request. Awaiting the controller's own task keeps this one, and so the
    // starting state bound in header(), open until the request is done.
    m_starting->start([controller]() -> QCoro::Task<> {
        if (controller) {
            auto starting = controller->run();
            co_await std::move(starting);
        }
    });
}

} // namespace tavrik
