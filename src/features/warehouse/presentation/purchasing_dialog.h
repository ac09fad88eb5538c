#pragma once

#include "core/design/controls/busy_button.h"
#include "core/design/overlays/write_dialog.h"
#include "core/state/container.h"
#include "features/warehouse/presentation/purchasing_texts.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPushButton>

#include <exception>
#include <functional>
#include <optional>

class QButtonGroup;
class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class CircularProgress;
class ChoiceRow;
class WatchScope;
class WriteRun;

// What a purchasing dialog runs after a success or a queued command: the caller's reload.
using CompletionAction = std::function<QCoro::Task<>()>;

// The frame the purchase-order and receiving dialogs share: a title, the choices as they load
// (progress, failure with a retry, empty state, the radio list), "Cancel" and the submit button.
// The selection in effect is the chosen name while a listed choice has it, else the first listed
// choice. The submission runs in the write run given (its own when none is): from the press
// until the caller's reload has landed, both buttons are disabled, Esc does nothing and the
// controls bound to the run take no press. The outcome is shown in the window's message bar,
// which the dialog notes before it sends; a failure leaves the dialog open; of an answer that
// arrives after the dialog has gone only a failure is shown.
class PurchasingDialog : public WriteDialog
{
    Q_OBJECT
public:
    std::optional<QString> selectionInEffect() const;
    bool isSubmitting() const;
    QPushButton *submitButton() const { return m_submit; }
    QPushButton *cancelButton() const { return m_cancel; }
    QList<ChoiceRow *> rows() const;

    // Sends the selection in effect; nothing while one is on its way or none is in effect.
    QCoro::Task<> submit();

protected:
    PurchasingDialog(Container &container, QWidget *parent, std::optional<QString> initial,
                     CompletionAction completion, int listMaxHeight, WriteRun *run);

    // Builds the frame; the subclass calls it once from its constructor, then renders.
    void build(const QString &title, const QString &submitLabel);
    void startWatching();

    // The subclass shows its choices provider's state through these.
    void showLoading();
    void showFailure(std::exception_ptr error, std::function<void()> retry);
    void showEmpty(const QString &title, const QString &message);
    void showChoices(const QList<ChoiceRowTexts> &choices, QWidget *below = nullptr);

    virtual void render(WatchScope &scope, const AppLocalizations &l10n) = 0;
    // The command for the selection; its outcome, or the failure. Reads the dialog's fields
    // before it first suspends and never touches the dialog afterwards.
    virtual QCoro::Task<DialogOutcome> send(QString selection,
                                            std::shared_ptr<const AppLocalizations> l10n) = 0;

    Container &m_container;

private:
    void replaceContent(QWidget *content);
    void refreshSubmit();
    void select(const QString &name);

    WatchScope *m_scope = nullptr;
    CompletionAction m_completion;
    std::optional<QString> m_selected;
    QList<ChoiceRowTexts> m_choices;
    int m_listMaxHeight;
    QVBoxLayout *m_contentSlot = nullptr;
    QWidget *m_content = nullptr;
    QButtonGroup *m_group = nullptr;
    QPushButton *m_cancel = nullptr;
    BusyButton *m_submit = nullptr;
};

} // namespace tavrik
