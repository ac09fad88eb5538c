/*
 * Lays out a form for the good and scrap quantities of one operation and sends them as a
 * completion command. The constructor ties typing in the good field to updatePreview() and a press
 * of the confirming button to submit(), which checks both fields and copies what the command needs
 * before it starts the write run. The coroutine given to runWrite() works on those copies and
 * reaches the dialog only through a guarded pointer, since the dialog may be gone when the answer
 * comes. An answer and a queued command both become an Outcome, which carries the message and
 * decides whether the caller's reload runs.
 */
#include "features/production/presentation/complete_operation_dialog.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/write_run.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/container.h"
#include "features/outbox/application/queued_command_sent.h"
#include "features/outbox/domain/mutation_queued.h"
#include "features/outbox/presentation/waiting_status_text.h"
#include "features/production/data/production_command_repository.h"
#include "features/production/presentation/operation_completion.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// The ring takes the label's place while the completion is on its way, in the filled button's
// label colour; the width stays.
BusyButton::Look completeLook()
{
    BusyButton::Look look;
    look.indicator = BusyButton::Indicator::ring;
    look.ringSize = 14;
    // A function of the theme instead of a fixed colour, so the ring takes its colour from
    // whichever theme it is handed.
    look.ringColor = [](const AppTheme &theme) { return theme.colors().onPrimary; };
    return look;
}

constexpr int dialogWidth = 400;

} // namespace

CompleteOperationDialog::CompleteOperationDialog(Container &container, QWidget *parent,
                                                 QString workOrder, WorkOrderOperation operation,
                                                 double quantity,
                                                 OperationCompletedAction onCompleted,
                                                 WriteRun *run)
    : WriteDialog(parent, run)
    , m_container(container)
    , m_workOrder(std::move(workOrder))
    , m_operation(std::move(operation))
    , m_onCompleted(std::move(onCompleted))
    , m_good(new FormField)
    , m_scrap(new FormField)
    , m_preview(new QWidget)
    , m_previewText(new TextBlock(QString(), TextRole::labelMedium))
    , m_cancel(new QPushButton)
    , m_complete(new BusyButton(QString(), completeLook()))
{
    setObjectName(QStringLiteral("completeOperationDialog"));
    const auto l10n = container.read(appLocalizationsProvider);
    setAccessibleName(l10n->operationCompleteTitle());
    panel()->setFixedWidth(dialogWidth);
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addWidget(new TextBlock(l10n->operationCompleteTitle(), TextRole::headlineSmall));
    column->addSpacing(8);
    auto *title = new TextBlock(m_operation.title(), TextRole::bodyMedium);
    title->setColorRole(TextColor::onSurfaceVariant);
    title->setObjectName(QStringLiteral("completeOperationTitle"));
    column->addWidget(title);
    column->addSpacing(16);

    // One validator serves both fields; nullopt means the text is accepted. It holds its own
    // shared pointer to the texts, because it is called long after the constructor has returned.
    const auto validator = [l10n](const QString &text) -> std::optional<QString> {
        const TypedNumber quantity = operationCompletion::readQuantity(text, *l10n);
        if (quantity.value())
            return std::nullopt;
        return quantity.refusalText();
    };
    m_good->setLabel(l10n->operationCompletedQuantity());
    m_good->setValidator(validator);
    // With 10 planned and 4 completed the field starts at 6; with 12 completed the difference of
    // -2 is raised to 0. The prefill is kept as a member because submit() needs the figure behind
    // the text.
    m_goodPrefill =
        operationCompletion::goodQuantityPrefill(quantity, m_operation.completedQty, *l10n);
    m_good->setText(m_goodPrefill.text());
    m_good->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_good);

    // Icon and text share one wrapping widget, so hiding m_preview takes away the whole row
    // together with its margins.
    auto *previewRow = new QHBoxLayout(m_preview);
    previewRow->setContentsMargins(0, 4, 0, 8);
    previewRow->setSpacing(6);
    auto *previewIcon = new AppIcon(glyph::payments, 16);
    previewIcon->setColorRole(TextColor::primary);
    m_previewText->setColorRole(TextColor::primary);
    m_previewText->setWeight(QFont::DemiBold);
    m_previewText->setObjectName(QStringLiteral("completeOperationPreview"));
    previewRow->addWidget(previewIcon, 0, Qt::AlignVCenter);
    previewRow->addWidget(m_previewText, 1);
    column->addWidget(m_preview);

    m_scrap->setLabel(l10n->operationScrapQuantity());
    m_scrap->setValidator(validator);
    // Zero passes the validator, so a completion without scrap needs no typing here.
    m_scrap->setText(QStringLiteral("0"));
    m_scrap->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_scrap);
    column->addSpacing(24);

    m_cancel->setText(l10n->operationCancel());
    m_cancel->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_cancel->setAutoDefault(false);
    m_complete->setLabel(l10n->operationComplete());
    m_complete->setAutoDefault(false);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch();
    actions->addWidget(m_cancel);
    actions->addWidget(m_complete);
    column->addLayout(actions);
    setDefaultButton(m_complete);

    addClosingButton(m_cancel);
    // The returned task is dropped: a QCoro task starts at once and carries on without being
    // awaited.
    connect(m_complete, &QPushButton::clicked, this, [this] { submit(); });
    setConfirmButton(m_complete);
    connect(m_good->edit(), &QLineEdit::textChanged, this, &CompleteOperationDialog::updatePreview);
    // The prefilled text was set before the signal was connected, so the first preview has to be
    // asked for here.
    updatePreview();
    m_good->edit()->setFocus();
}

bool CompleteOperationDialog::isBusy() const
{
    return isWriting();
}

QString CompleteOperationDialog::previewText() const
{
    // isHidden() follows the setHidden() of updatePreview(), whereas isVisible() would also be
    // false while the dialog itself is not on screen.
    return m_preview->isHidden() ? QString() : m_previewText->text();
}

void CompleteOperationDialog::updatePreview()
{
    // A typed 10 gives 10 × 150 = 1500 tenge. For 0, or for text that does not read as a number,
    // there is no preview, and both the text and the row go.
    const std::optional<QString> preview = operationCompletion::piecePreview(
        m_good->text(), *m_container.read(appLocalizationsProvider));
    m_previewText->setText(preview.value_or(QString()));
    m_preview->setHidden(!preview);
}

QCoro::Task<> CompleteOperationDialog::submit()
{
    if (isBusy())
        co_return;
    // Both checks run before either result is looked at; joined in one condition, a refused good
    // quantity would leave the scrap field unchecked.
    const bool goodValid = m_good->validate();
    const bool scrapValid = m_scrap->validate();
    if (!goodValid || !scrapValid)
        co_return;
    // Noted before anything is awaited: the message must reach the window after the dialog
    // closed, and the command must not depend on the dialog.
    QPointer<QWidget> host = window();
    const std::shared_ptr<const AppLocalizations> l10n = m_container.read(appLocalizationsProvider);
    const std::shared_ptr<ProductionCommandRepository> repository =
        m_container.read(productionCommandRepositoryProvider);
    const OperationCompletedAction onCompleted = m_onCompleted;
    const QString title = m_operation.title();
    const QString workOrder = m_workOrder;
    // Goes through the prefill so that an untouched field sends the proposed figure itself, not
    // its displayed text read back.
    const double good =
        m_goodPrefill
            .figureOf(m_good->text(),
                      operationCompletion::readQuantity(m_good->text(), *l10n).value())
            .value_or(0);
    // The validator has just accepted this text through the same readQuantity(), so the 0 merely
    // unwraps the optional.
    const double scrap =
        operationCompletion::readQuantity(m_scrap->text(), *l10n).value().value_or(0);
    QPointer<CompleteOperationDialog> self(this);

    // Everything is captured by value. The captures live in the lambda object and not in the
    // coroutine's frame, so that object has to last until the task has ended.
    QCoro::Task<bool> running = runWrite([host, l10n, repository, onCompleted, title, workOrder,
                                          good, scrap, self]() -> QCoro::Task<> {
        // The handlers below only record what happened: C++ allows no co_await inside a catch
        // block, and the queued case still has to wait for the queue.
        std::optional<operationCompletion::Outcome> outcome;
        std::optional<MutationQueued> queuedCommand;
        std::exception_ptr failure;
        try {
            QCoro::Task<CompleteOperationResult> sent =
                repository->completeOperation(title, workOrder, good, scrap);
            const CompleteOperationResult result = co_await std::move(sent);
            outcome = operationCompletion::outcomeOf(result, title, *l10n);
        } catch (const MutationQueued &queued) {
            outcome = operationCompletion::Outcome{queuedStatusText(queued, *l10n), true};
            queuedCommand = queued;
        } catch (...) {
            failure = std::current_exception();
        }
        // A lost answer leaves the command queued: what fails here was refused. The run shows
        // it, also once the dialog has gone with its page; an open dialog stays open with what
        // was typed.
        if (failure)
            std::rethrow_exception(failure);
        if (!self || !self->isOpen())
            co_return; // gone meanwhile: nothing else shown, nothing read again
        // From here on only the captured copies are used, as the dialog may be deleted while the
        // awaits below are pending.
        self->accept();
        if (host)
            AppFeedback::showDone(host, outcome->message);
        if (queuedCommand) {
            // The run stays busy while the command waits, so the operation cannot be completed
            // twice. Offline, a read now would only replace the page with the connection error:
            // it reads again once the queue has sent this command (never for another user).
            QCoro::Task<bool> leaving = queuedCommandSent(repository->outbox(), *queuedCommand);
            const bool sent = co_await std::move(leaving);
            if (!sent)
                co_return;
        }
        // An answer that neither completed the operation nor found it already complete has reloads
        // false and ends here. The callback is tested too, since calling an empty std::function
        // throws.
        if (outcome->reloads && onCompleted) {
            QCoro::Task<> reload = onCompleted();
            co_await std::move(reload);
        }
    });
    // No member is touched after this await, because the dialog may no longer exist when it
    // returns.
    co_await std::move(running);
}

} // namespace tavrik
