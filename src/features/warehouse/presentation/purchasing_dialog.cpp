/*
 * Runs the life of a purchasing dialog, from loading its choices to the caller's reload. A
 * subclass calls build() and then startWatching(); its render() picks one of the show functions,
 * each of which resets the choices and swaps the content. The submit button follows three things:
 * the listed choices, the selected name and whether a write is running. submit() copies what it
 * needs out of the dialog, sends the command inside the write run, and after the answer closes the
 * dialog, reports the outcome and runs the completion.
 */
#include "features/warehouse/presentation/purchasing_dialog.h"

#include "core/design/controls/busy_button.h"
#include "core/design/controls/circular_progress.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/write_run.h"
#include "core/design/states/empty_view.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/application/queued_command_sent.h"
#include "features/outbox/domain/mutation_queued.h"
#include "features/outbox/presentation/waiting_status_text.h"
#include "features/warehouse/presentation/choice_row.h"
#include "features/warehouse/presentation/outline_divider.h"
#include "l10n/app_localizations.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int stateBoxHeight = 160;
constexpr int contentMinWidth = 420;

// A box of the state boxes' height with the widget in its centre.
QWidget *stateBox(QWidget *child)
{
    auto *box = new QWidget;
    box->setMinimumHeight(stateBoxHeight);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

// Keeps a choice list as tall as its choices at the width they are laid out at (they wrap, so
// the height follows the width), up to the cap, past which it scrolls.
class ChoiceListHeight : public QObject
{
public:
    // A child of the viewport, so it lives exactly as long as the widget it filters. The list must
    // already have its rows widget, because fit() reads it at once.
    ChoiceListHeight(QScrollArea *list, int cap)
        : QObject(list->viewport())
        , m_list(list)
        , m_viewport(list->viewport())
        , m_cap(cap)
    {
        m_viewport->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Fixing the height resizes the viewport again, but the height is computed from the width
        // alone, so an unchanged width gives the same result and the exchange settles.
        if (event->type() == QEvent::Resize && watched == m_viewport)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        const QWidget *rows = m_list->widget();
        // Before the dialog is laid out, the rows' own width stands in.
        const int width = m_viewport->width() > 1 ? m_viewport->width() : rows->sizeHint().width();
        const int height =
            rows->hasHeightForWidth() ? rows->heightForWidth(width) : rows->sizeHint().height();
        // With a cap of 240, rows needing 180 px get 180, and rows needing 300 px get 240 and
        // scroll.
        m_list->setFixedHeight(std::min(height, m_cap));
    }

    QScrollArea *m_list;
    QWidget *m_viewport;
    int m_cap;
};

} // namespace

// The initial name is taken unchecked; selectionInEffect() ignores it while no listed choice
// carries it.
PurchasingDialog::PurchasingDialog(Container &container, QWidget *parent,
                                   std::optional<QString> initial, CompletionAction completion,
                                   int listMaxHeight, WriteRun *run)
    : WriteDialog(parent, run)
    , m_container(container)
    , m_completion(std::move(completion))
    , m_selected(std::move(initial))
    , m_listMaxHeight(listMaxHeight)
{
}

bool PurchasingDialog::isSubmitting() const
{
    return isWriting();
}

void PurchasingDialog::build(const QString &title, const QString &submitLabel)
{
    const auto l10n = m_container.read(appLocalizationsProvider);
    setAccessibleName(title);
    auto *column = new QVBoxLayout(panel());
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    auto *heading = new TextBlock(title, TextRole::headlineSmall);
    heading->setObjectName(QStringLiteral("purchasingTitle"));
    column->addWidget(heading);
    column->addSpacing(16);
    m_contentSlot = new QVBoxLayout;
    m_contentSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_contentSlot, 1);
    column->addSpacing(24);

    m_cancel = new QPushButton(l10n->warehouseCancel());
    m_cancel->setObjectName(QStringLiteral("purchasingCancel"));
    m_cancel->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_cancel->setAutoDefault(false);
    // The ring takes the label's place while a submission runs; the width stays.
    BusyButton::Look look;
    look.indicator = BusyButton::Indicator::ring;
    look.ringSize = 18;
    m_submit = new BusyButton(submitLabel, look);
    m_submit->setObjectName(QStringLiteral("purchasingSubmit"));
    m_submit->setAutoDefault(false);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch();
    actions->addWidget(m_cancel);
    actions->addWidget(m_submit);
    column->addLayout(actions);

    addClosingButton(m_cancel);
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    setConfirmButton(m_submit);
    // The state of the run is not taken from the argument: refreshSubmit() asks isSubmitting()
    // itself and combines it with the selection.
    bindToRun(m_submit, [this](bool) { refreshSubmit(); });
    refreshSubmit();
}

void PurchasingDialog::startWatching()
{
    // The callback goes through m_scope, so the first render is a separate call, made after the
    // pointer has been assigned.
    m_scope = new WatchScope(m_container, this, [this] {
        const auto l10n = m_scope->watch(appLocalizationsProvider);
        render(*m_scope, *l10n);
    });
    m_scope->render();
}

// With A and B listed and B selected the result is B. If a reload lists only A and C it becomes A,
// yet m_selected keeps B, so B is in effect again should it return.
std::optional<QString> PurchasingDialog::selectionInEffect() const
{
    if (m_choices.isEmpty())
        return std::nullopt;
    if (m_selected) {
        for (const ChoiceRowTexts &choice : m_choices) {
            if (choice.name == *m_selected)
                return m_selected;
        }
    }
    return m_choices.first().name;
}

QList<ChoiceRow *> PurchasingDialog::rows() const
{
    QList<ChoiceRow *> rows;
    if (m_group) {
        // The cast holds because showChoices() puts nothing but ChoiceRow objects into the group.
        for (QAbstractButton *button : m_group->buttons())
            rows.append(static_cast<ChoiceRow *>(button));
    }
    return rows;
}

void PurchasingDialog::replaceContent(QWidget *content)
{
    if (m_content) {
        // Hidden at once but deleted later from the event loop, because the call may come from a
        // widget inside the old content, such as the retry button of the error view.
        m_content->hide();
        m_content->deleteLater();
    }
    // The old group belongs to the old content and goes with it, so rows() must not reach it any
    // more. showChoices() sets the new group after this call.
    m_group = nullptr;
    m_content = content;
    content->setMinimumWidth(contentMinWidth);
    m_contentSlot->addWidget(content);
    refreshSubmit();
}

void PurchasingDialog::showLoading()
{
    // Clearing the choices leaves no selection in effect, which disables the submit button when
    // the content is replaced.
    m_choices.clear();
    replaceContent(stateBox(new CircularProgress(32, 3)));
}

void PurchasingDialog::showFailure(std::exception_ptr error, std::function<void()> retry)
{
    m_choices.clear();
    const auto l10n = m_container.read(appLocalizationsProvider);
    auto *view = new ErrorView(*l10n, std::move(error), std::move(retry));
    view->setMinimumHeight(stateBoxHeight);
    replaceContent(view);
}

void PurchasingDialog::showEmpty(const QString &title, const QString &message)
{
    m_choices.clear();
    const auto l10n = m_container.read(appLocalizationsProvider);
    EmptyView::Content content;
    content.icon = glyph::inventory2;
    content.title = title;
    content.message = message;
    content.tone = StateTone::neutral;
    replaceContent(new EmptyView(*l10n, std::move(content)));
}

void PurchasingDialog::showChoices(const QList<ChoiceRowTexts> &choices, QWidget *below)
{
    m_choices = choices;
    // Worked out after m_choices is replaced, so a name that is no longer listed falls back to the
    // first new choice.
    const std::optional<QString> selection = selectionInEffect();

    auto *list = new QWidget;
    auto *rowsLayout = new QVBoxLayout(list);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    auto *group = new QButtonGroup(list);
    group->setExclusive(true);
    ChoiceRow *checked = nullptr;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (i > 0)
            rowsLayout->addWidget(outlineDivider());
        auto *row = new ChoiceRow(choices[i]);
        row->setObjectName(QStringLiteral("purchasingChoice"));
        // The id is the index into m_choices; the toggle handler below relies on that.
        group->addButton(row, int(i));
        rowsLayout->addWidget(row);
        // Should two choices share a name, only the first is checked.
        if (selection && choices[i].name == *selection && !checked) {
            row->setChecked(true);
            checked = row;
        }
    }
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("purchasingChoices"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows take the viewport's width and wrap there; with the horizontal bar off there is no
    // scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    // Must follow setWidget(), as the constructor measures the rows. The viewport owns the object.
    new ChoiceListHeight(scroll, m_listMaxHeight);
    scroll->viewport()->setAutoFillBackground(false);
    // setWidget() turns background filling on for the rows widget, so this has to come after it.
    list->setAutoFillBackground(false);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(scroll);
    if (below) {
        column->addSpacing(12);
        column->addWidget(below);
    }
    replaceContent(content);
    // Set only now, because replaceContent() has just cleared it.
    m_group = group;
    // Connected after the initial check, so checking a fallback row does not overwrite m_selected;
    // only a later change of choice does.
    connect(group, &QButtonGroup::idToggled, this, [this, scroll, group](int id, bool on) {
        // Moving the choice in an exclusive group also reports the row that was switched off; only
        // the row switched on counts.
        if (!on || id < 0 || id >= m_choices.size())
            return;
        select(m_choices[id].name);
        scroll->ensureWidgetVisible(group->button(id), 0, 0);
    });
    if (checked) {
        // Focus on the checked row lets the arrow keys start from the current choice.
        checked->setFocus();
        scroll->ensureWidgetVisible(checked, 0, 0);
    }
    refreshSubmit();
}

void PurchasingDialog::select(const QString &name)
{
    m_selected = name;
    refreshSubmit();
}

void PurchasingDialog::refreshSubmit()
{
    // Content may be replaced before build() has made the button.
    if (!m_submit)
        return;
    const bool submitting = isSubmitting();
    m_submit->setBusy(submitting);
    // Free to press only with a choice made.
    m_submit->setEnabled(!submitting && selectionInEffect().has_value());
}

QCoro::Task<> PurchasingDialog::submit()
{
    // Tested here as well as through the disabled button, because submit() is public and can be
    // called without a press.
    if (isSubmitting())
        co_return;
    const std::optional<QString> selection = selectionInEffect();
    if (!selection)
        co_return;
    // Noted before anything is awaited: the message must reach the window after the dialog closed.
    QPointer<QWidget> host = parentWidget();
    const std::shared_ptr<const AppLocalizations> l10n = m_container.read(appLocalizationsProvider);
    // Copied like the other captures: the completion runs after the dialog is closed, when its
    // members may no longer exist.
    const CompletionAction completion = m_completion;
    QPointer<PurchasingDialog> self(this);
    const QPointer<Container> container(&m_container);

    QCoro::Task<bool> running = runWrite(
        [host, l10n, completion, self, container, selection = *selection]() -> QCoro::Task<> {
            std::optional<DialogOutcome> outcome;
            std::exception_ptr failure;
            std::optional<MutationQueued> queuedCommand;
            try {
                // Started at the press, while the dialog is there: the command reads its fields
                // before it first suspends.
                QCoro::Task<DialogOutcome> sending = self->send(selection, l10n);
                outcome = co_await std::move(sending);
            } catch (const MutationQueued &queued) {
                // A queued command counts as an outcome, not a failure. The waiting text is used
                // only if it was both saved and held up by a missing connection; otherwise the
                // text follows its queue status. The true lets the completion run later.
                outcome = DialogOutcome{queued.saved() && queued.noConnection()
                                            ? l10n->warehouseCommandWaiting()
                                            : queuedStatusText(queued, *l10n),
                                        true};
                queuedCommand = queued;
            } catch (...) {
                failure = std::current_exception();
            }
            // A lost answer leaves the command queued: what fails here was refused. The run
            // shows it, also once the dialog has gone with its page; an open dialog stays open
            // with what was chosen and typed.
            if (failure)
                std::rethrow_exception(failure);
            // A dialog that was closed but not yet deleted is still non-null, hence the visibility
            // test. In both cases the message and the completion are skipped.
            if (!self || !self->isVisible())
                co_return;
            // The dialog may be deleted during any wait after this, so the rest works with the
            // captured copies alone.
            self->accept();
            if (host)
                AppFeedback::showDone(host, outcome->message);
            if (queuedCommand) {
                // The container may have gone while the command was being sent; without it there
                // is no queue to wait on.
                if (!container)
                    co_return;
                // The run stays busy while the command waits, so the page cannot queue the same
                // command again. Offline, a read now would only replace the page with the
                // connection error: it keeps what it shows and reads again once the queue has
                // sent this command (never for another user).
                QCoro::Task<bool> leaving =
                    queuedCommandSent(container->read(mutationOutboxProvider), *queuedCommand);
                const bool sent = co_await std::move(leaving);
                // Without a confirmed sending the completion is skipped.
                if (!sent)
                    co_return;
            }
            // An empty completion is allowed and must be tested, since calling an empty
            // std::function throws.
            if (!outcome->runsCompletion || !completion)
                co_return;
            QCoro::Task<> done = completion();
            co_await std::move(done);
        });
    // The task of submit() ends only when the whole run has, including the wait for a queued
    // command and the completion.
    co_await std::move(running);
}

} // namespace tavrik
