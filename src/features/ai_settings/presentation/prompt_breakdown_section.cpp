/*
 * Shows the prompt breakdown report as one card that is rebuilt as a whole when its content
 * changes. render() reduces the watched provider to a View in one of three states, and content()
 * builds the matching widget: a ring, a failure row, or the report, which has its own form when it
 * is empty. Retrying invalidates the provider, and the states it then goes through come back to
 * render() by way of the watch scope. loaded() draws the last prompt and the week independently,
 * so either can be missing.
 */
#include "features/ai_settings/presentation/prompt_breakdown_section.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/circular_progress.h"
#include "core/design/controls/hairline.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/retire_widget.h"
#include "core/design/states/error_message.h"
#include "core/design/theme/design_strings.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/ai_settings/application/ai_settings_providers.h"
#include "features/ai_settings/domain/token_count.h"
#include "features/ai_settings/presentation/ai_failure_row.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"
#include "l10n/whole_figure.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// A label at the start and its value at the far end.
QHBoxLayout *spreadRow(QWidget *start, QWidget *end)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(start, 1, Qt::AlignVCenter);
    // A value is never wrapped: the label gives way. (A text block as wide as its natural
    // width can still break a short text with a space, "1.5 s": two pixels of room.)
    end->setMinimumWidth(end->sizeHint().width() + 2);
    row->addWidget(end, 0, Qt::AlignVCenter);
    return row;
}

// The heaviest item differs in two ways: its label and figure are set in weight 600, and a chip
// stands between them. For the others no weight is passed, which leaves the choice to the text
// role.
QWidget *itemRow(const TokenBreakdownItem &item, bool heaviest, const AppLocalizations &l10n)
{
    auto *widget = new QWidget;
    widget->setObjectName(QStringLiteral("breakdownItem:") + item.id);
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const std::optional<int> weight = heaviest ? std::optional(600) : std::nullopt;
    auto *label =
        TextBlock::styled(item.displayLabel(l10n), TextRole::bodyMedium, TextColor::normal, weight);
    label->setObjectName(QStringLiteral("breakdownItemLabel"));
    row->addWidget(label, 1, Qt::AlignVCenter);
    if (heaviest)
        row->addWidget(new StatusChip(l10n.aiUsageHeaviest(), StatusIntent::warning, true), 0,
                       Qt::AlignVCenter);
    auto *tokens = TextBlock::styled(formatTokenCount(item.tokens), TextRole::bodyMedium,
                                     TextColor::normal, weight);
    tokens->setObjectName(QStringLiteral("breakdownItemTokens"));
    // Measured after the text and its weight are set, since both affect the width; the two spare
    // pixels serve the same purpose as in spreadRow().
    tokens->setMinimumWidth(tokens->sizeHint().width() + 2);
    row->addWidget(tokens, 0, Qt::AlignVCenter);
    return widget;
}

// The object name goes to the value's text, not to the row: looking up "weeklyTotal" finds the
// figure itself.
QLayout *summaryRow(const QString &name, const QString &label, const QString &value)
{
    auto *shown = TextBlock::styled(value, TextRole::bodySmall, TextColor::normal, 500);
    shown->setObjectName(name);
    return spreadRow(TextBlock::styled(label, TextRole::bodySmall, TextColor::onSurfaceVariant),
                     shown);
}

} // namespace

PromptBreakdownSection::PromptBreakdownSection(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("promptBreakdownSection"));
    m_column->setContentsMargins(0, 0, 0, 0);
    // Comes last because render() adds its card to m_column, which has to exist by then.
    m_scope->render();
}

void PromptBreakdownSection::render()
{
    View view;
    view.l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<PromptBreakdownReport> state = m_scope->watch(aiPromptBreakdownProvider);
    // Loading outranks both an error and a value: during a reload neither branch is taken, the
    // View keeps its default state, and the ring replaces the earlier report or message.
    // AssistantCheckSection::render() differs here, as it keeps the earlier report on screen.
    if (state.hasError() && !state.isLoading()) {
        view.state = View::State::failed;
        view.failure = state.error();
    } else if (const PromptBreakdownReport *report = state.valueOrNull();
               report && !state.isLoading()) {
        view.state = View::State::data;
        view.report = *report;
    }
    // A View that is loading carries neither report nor failure, so repeated loading states in the
    // same language compare equal and the ring is not replaced by a new one.
    if (m_shown == view)
        return;
    m_shown = view;
    // The old card leaves at once; it is deleted after the event that changed it.
    retireWidget(m_card);
    m_card = new AppCard(content(view));
    m_card->setObjectName(QStringLiteral("promptBreakdownCard"));
    m_column->addWidget(m_card);
}

QWidget *PromptBreakdownSection::content(const View &view)
{
    const AppLocalizations &l10n = *view.l10n;
    switch (view.state) {
    case View::State::loading: {
        auto *loading = new QWidget;
        loading->setObjectName(QStringLiteral("breakdownLoading"));
        auto *row = new QHBoxLayout(loading);
        row->setContentsMargins(0, 8, 0, 8);
        row->addWidget(new CircularProgress(24, 3), 0, Qt::AlignCenter);
        return loading;
    }
    case View::State::failed: {
        // The retry closure refers to the container and not to this section, so the container has
        // to outlive the row. Invalidating makes the provider ask again; nothing is redrawn here
        // directly.
        Container &container = m_container;
        return new AiFailureRow(errorMessageOf(view.failure), l10n.aiUsageTryAgain(),
                                [&container] { container.invalidate(aiPromptBreakdownProvider); });
    }
    case View::State::data:
        break;
    }
    // Only the data state gets this far, as the other two return inside the switch. A report can
    // arrive and still have nothing to show, which gets an explanation in place of a blank card.
    return view.report.isEmpty() ? empty(l10n) : loaded(l10n, view.report);
}

QWidget *PromptBreakdownSection::empty(const AppLocalizations &l10n)
{
    auto *widget = new QWidget;
    widget->setObjectName(QStringLiteral("breakdownEmpty"));
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The same heading as over the last prompt in loaded(), so the card keeps its title when the
    // first figures arrive.
    column->addWidget(TextBlock::styled(l10n.aiUsageLastPrompt(), TextRole::titleSmall));
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *icon = new AppIcon(glyph::info, 18);
    icon->setColorRole(TextColor::onSurfaceVariant);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto *title = TextBlock::styled(l10n.aiUsageNoPrompts(), TextRole::bodyMedium,
                                    TextColor::onSurfaceVariant);
    title->setObjectName(QStringLiteral("breakdownEmptyTitle"));
    row->addWidget(title, 1, Qt::AlignVCenter);
    column->addLayout(row);
    column->addWidget(TextBlock::styled(l10n.aiUsageNoPromptsHint(), TextRole::bodySmall,
                                        TextColor::onSurfaceVariant));
    return widget;
}

QWidget *PromptBreakdownSection::loaded(const AppLocalizations &l10n,
                                        const PromptBreakdownReport &report)
{
    auto *widget = new QWidget;
    widget->setObjectName(QStringLiteral("breakdownReport"));
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // A prompt without items is left out together with its heading and total, even if the total is
    // known.
    if (report.lastPrompt && !report.lastPrompt->items.isEmpty()) {
        const LastPromptBreakdown &prompt = *report.lastPrompt;
        // The total is the report's own figure and is not added up from the items. It can be
        // missing while items are present, and noFigure then takes its place.
        auto *total = new TextBlock(l10n.aiUsageTokens(prompt.totalTokens
                                                           ? formatTokenCount(*prompt.totalTokens)
                                                           : noFigure),
                                    TextRole::labelLarge);
        total->setObjectName(QStringLiteral("breakdownTotal"));
        total->setColorRole(TextColor::primary);
        total->setWeight(600);
        column->addLayout(
            spreadRow(TextBlock::styled(l10n.aiUsageLastPrompt(), TextRole::titleSmall), total));
        // The heaviest item is matched by id, so items sharing that id would each be marked.
        // Without an id no item is marked.
        const std::optional<QString> heaviest = prompt.heaviestItemId();
        for (const TokenBreakdownItem &item : prompt.items)
            column->addWidget(itemRow(item, heaviest && *heaviest == item.id, l10n));
    }
    // A week without turns is treated like a missing summary, so the rates and the average are
    // shown only when there were turns to work them out from.
    if (report.weeklySummary && report.weeklySummary->totalTurns > 0) {
        const WeeklyUsageSummary &week = *report.weeklySummary;
        auto *divider = new Hairline(Qt::Horizontal, Hairline::Tone::divider);
        divider->setObjectName(QStringLiteral("breakdownWeeklyDivider"));
        column->addWidget(divider);
        column->addWidget(TextBlock::styled(l10n.aiUsageWeekly(), TextRole::titleSmall));
        column->addLayout(summaryRow(QStringLiteral("weeklyTotal"), l10n.aiUsageTotalTurns(),
                                     formatTokenCount(week.totalTurns)));
        // This row and the next pair a count with its share of the week in percent. Turns go
        // through formatTokenCount() too, so they are written in the same way as the token figures
        // above.
        column->addLayout(summaryRow(QStringLiteral("weeklyPrimary"), l10n.aiUsagePrimaryModel(),
                                     l10n.aiUsageRate(formatTokenCount(week.primaryModelTurns),
                                                      QString::number(week.primaryRatePercent()))));
        column->addLayout(summaryRow(QStringLiteral("weeklyReserve"), l10n.aiUsageReserve(),
                                     l10n.aiUsageRate(formatTokenCount(week.reserveTurns),
                                                      QString::number(week.reserveRatePercent()))));
        // The average is the one weekly figure whose format is looked up by locale here, so it
        // follows the language of the texts around it.
        column->addLayout(
            summaryRow(QStringLiteral("weeklyAverage"), l10n.aiUsageAverageDuration(),
                       l10n.aiUsageSeconds(formatSeconds(
                           week.avgDurationSeconds, *lookupDisplayFormats(l10n.localeName())))));
    }
    return widget;
}

} // namespace tavrik
