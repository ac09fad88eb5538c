/*
 * Shows the work instructions as a scrolling column of cards, one for each row. The constructor
 * sets up an empty body inside the screen frame, and render puts a single view into it: an error
 * with a retry, the list, or a skeleton while there are no rows yet. The scope calls render again
 * when the localizations or the instructions change, and the whole view is then replaced rather
 * than updated. Retrying only invalidates the provider; the new state comes back through render.
 */
#include "features/operations/presentation/work_instructions_screen.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/status_text.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/text_with_state_layout.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/screen/fill_with_screen.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/text_room.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/operations/data/operations_repository.h"
#include "l10n/app_localizations.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// Matches the status text exactly, upper and lower case included. Any other value gets no intent,
// so a status not named here is still shown, just without a colour of its own.
std::optional<StatusIntent> instructionStatusIntent(const QString &status)
{
    if (status == QLatin1String("Acknowledged") || status == QLatin1String("Completed"))
        return StatusIntent::success;
    if (status == QLatin1String("Rejected"))
        return StatusIntent::danger;
    if (status == QLatin1String("Clarification Requested"))
        return StatusIntent::warning;
    return std::nullopt;
}

} // namespace

// Builds one card from top to bottom: employee and status, instruction, detail line, then the
// response and the answer time where the row has them. The card is returned without a parent, so
// the caller has to place it in a layout or delete it.
QWidget *makeInstructionCard(const WorkInstructionRow &row, const AppLocalizations &l10n)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Every text but "Answered in" comes from the server: each keeps to its lines, and the
    // status, as sent, keeps its width (up to its share) beside the employee.
    auto *employee = new TextBlock(row.employeeUser, TextRole::titleSmall);
    employee->setObjectName(QStringLiteral("instructionEmployee"));
    employee->setWeight(600);
    employee->setMaxLines(textRoom::nameLines);
    auto *status =
        new StatusText(row.status, instructionStatusIntent(row.status), TextRole::labelSmall);
    status->setObjectName(QStringLiteral("instructionStatus"));
    status->setMaxLines(textRoom::nameLines);
    column->addLayout(new TextWithStateLayout(employee, status, 8));
    auto *instruction = new TextBlock(row.instruction, TextRole::bodyMedium);
    instruction->setObjectName(QStringLiteral("instructionText"));
    instruction->setMaxLines(textRoom::passageLines);
    column->addWidget(instruction);
    // The owner always leads, and absent parts are left out before joining, so no separator is
    // doubled: with a channel but no sales order or due date the line reads "owner · channel".
    QStringList details{row.owner};
    for (const std::optional<QString> &part : {row.salesOrder, row.channel, row.dueDate})
        if (part)
            details << *part;
    auto *detailLine = new TextBlock(details.join(QStringLiteral(" · ")), TextRole::bodySmall);
    detailLine->setObjectName(QStringLiteral("instructionDetails"));
    detailLine->setColorRole(TextColor::onSurfaceVariant);
    detailLine->setMaxLines(textRoom::titleLines);
    column->addWidget(detailLine);
    // Tests whether a response is present, not whether it has text: an empty one still shows as a
    // pair of quotation marks.
    if (row.response) {
        auto *response = new TextBlock(QStringLiteral("«") + *row.response + QStringLiteral("»"),
                                       TextRole::bodyMedium);
        response->setObjectName(QStringLiteral("instructionResponse"));
        response->setMaxLines(textRoom::passageLines);
        column->addWidget(response);
    }
    // Presence decides here too, so an answer after 0 seconds still gets its line.
    if (row.responseSeconds) {
        auto *answered = new TextBlock(
            l10n.instructionsAnsweredIn(elapsedText(*row.responseSeconds)), TextRole::labelSmall);
        answered->setObjectName(QStringLiteral("instructionAnsweredIn"));
        answered->setColorRole(TextColor::onSurfaceVariant);
        column->addWidget(answered);
    }
    auto *card = new AppCard(content);
    card->setObjectName(QStringLiteral("instruction:") + row.name);
    return card;
}

WorkInstructionsScreen::WorkInstructionsScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("workInstructionsScreen"));
    const auto l10n = container.read(appLocalizationsProvider);
    auto *body = new QWidget;
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Kept as a member because render swaps its views in this layout after the body has been
    // handed to the screen.
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    AppScreen::Content content;
    content.title = l10n->instructionsTitle();
    content.subtitle = l10n->instructionsSubtitle();
    content.body = body;
    fillWithScreen(this, std::move(content));
    // The first render needs m_body, so it runs only after the body is set up.
    m_scope->render();
}

void WorkInstructionsScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<QList<WorkInstructionRow>> state = m_scope->watch(workInstructionsProvider);
    QWidget *next = nullptr;
    // A settled failure comes before rows that the state may still carry. While a retry is loading
    // this branch is skipped, so earlier rows show again if there are any, and the skeleton if
    // not.
    if (state.hasError() && !state.isLoading()) {
        // The retry handler captures the container itself and so does not depend on this screen.
        Container &container = m_container;
        next = new ErrorView(*l10n, state.error(),
                             [&container] { container.invalidate(workInstructionsProvider); });
    } else if (const QList<WorkInstructionRow> *rows = state.valueOrNull()) {
        next = listOf(*rows);
    } else {
        next = new ListSkeleton(5, 88);
    }
    // The old view leaves the layout at once, so it does not share the space with the new one. It
    // is deleted later because a render set off by the error view's own retry could otherwise
    // destroy that view while its click is still being handled.
    if (m_view) {
        m_body->removeWidget(m_view);
        m_view->deleteLater();
    }
    m_view = next;
    m_body->addWidget(next);
}

// Returns a centred line for an empty list, otherwise a scroll area with a card widget for every
// row, all built at once. The caller places the result in a layout.
QWidget *WorkInstructionsScreen::listOf(const QList<WorkInstructionRow> &rows) const
{
    // A plain read is enough: render, which calls this, already watches the provider and runs
    // again when the language changes.
    const auto l10n = m_container.read(appLocalizationsProvider);
    if (rows.isEmpty()) {
        auto *line = new TextBlock(l10n->instructionsEmpty(), TextRole::bodyMedium);
        line->setObjectName(QStringLiteral("instructionsEmpty"));
        line->setAlignment(Qt::AlignCenter);
        line->setColorRole(TextColor::onSurfaceVariant);
        return line;
    }
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(12);
    for (const WorkInstructionRow &row : rows)
        column->addWidget(makeInstructionCard(row, *l10n));
    // Keeps a few cards together at the top instead of spreading them over the page.
    column->addStretch();
    QScrollArea *scroll = verticalScroll(page);
    makeFocusContainer(scroll);
    return scroll;
}

} // namespace tavrik
