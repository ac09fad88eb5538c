#pragma once

#include "core/design/overlays/modal_panel.h"
#include "core/state/container.h"
#include "features/warehouse/presentation/purchasing_texts.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QPushButton>

#include <exception>
#include <functional>
#include <optional>

class QButtonGroup;
class QLineEdit;
class QScrollArea;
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
// which the dialog notes before it sends; a failure leaves the dialog open; an answer that
// arrives after the dialog has gone changes nothing.
class PurchasingDialog : public ModalPanel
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

    void reject() override;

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

    void keyPressEvent(QKeyEvent *event) override;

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
    WriteRun *m_run;
    QVBoxLayout *m_contentSlot = nullptr;
    QWidget *m_content = nullptr;
    QButtonGroup *m_group = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_submit = nullptr;
    CircularProgress *m_spinner = nullptr;
    QString m_submitLabel;
};

// Creates a purchase order from a material request that can still be ordered, from the typed
// supplier when there is one.
class CreatePurchaseOrderDialog : public PurchasingDialog
{
    Q_OBJECT
public:
    CreatePurchaseOrderDialog(Container &container, QWidget *parent,
                              std::optional<QString> initialRequest, CompletionAction completion,
                              WriteRun *run = nullptr);

    QLineEdit *supplierField() const { return m_supplier; }

protected:
    void render(WatchScope &scope, const AppLocalizations &l10n) override;
    QCoro::Task<DialogOutcome> send(QString selection,
                                    std::shared_ptr<const AppLocalizations> l10n) override;

private:
    QLineEdit *m_supplier = nullptr;
};

// Receives what is outstanding on a purchase order that can still be received.
class ReceiveDeliveryDialog : public PurchasingDialog
{
    Q_OBJECT
public:
    ReceiveDeliveryDialog(Container &container, QWidget *parent, CompletionAction completion,
                          WriteRun *run = nullptr);

protected:
    void render(WatchScope &scope, const AppLocalizations &l10n) override;
    QCoro::Task<DialogOutcome> send(QString selection,
                                    std::shared_ptr<const AppLocalizations> l10n) override;
};

// "Create purchase order" (outlined): opens its dialog over the window. Given a write run, its
// dialog submits in it and the button is disabled while the run is busy.
class CreatePurchaseOrderButton : public QPushButton
{
    Q_OBJECT
public:
    CreatePurchaseOrderButton(Container &container, const AppLocalizations &l10n,
                              std::optional<QString> initialRequest, CompletionAction completion,
                              WriteRun *run = nullptr, QWidget *parent = nullptr);

    CreatePurchaseOrderDialog *open();

private:
    Container &m_container;
    std::optional<QString> m_initial;
    CompletionAction m_completion;
    QPointer<WriteRun> m_run;
};

// "Receive delivery" (tonal, with a warehouse icon): opens its dialog over the window. Given a
// write run, its dialog submits in it and the button is disabled while the run is busy.
class ReceiveDeliveryButton : public QPushButton
{
    Q_OBJECT
public:
    ReceiveDeliveryButton(Container &container, const AppLocalizations &l10n,
                          CompletionAction completion, WriteRun *run = nullptr,
                          QWidget *parent = nullptr);

    ReceiveDeliveryDialog *open();

private:
    Container &m_container;
    CompletionAction m_completion;
    QPointer<WriteRun> m_run;
};

} // namespace tavrik
