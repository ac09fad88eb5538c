/*
 * Builds the error box and confirming button shared by the item dialogs and carries a confirmed
 * request through to the reload of the list. A click on the button reaches confirm(), which lets
 * the subclass's submit() run only while the dialog is open and idle. submit() validates and
 * passes its request to send(), which starts it as a write that does not depend on the dialog
 * staying open.
 */
#include "features/items/presentation/items_dialog.h"

#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/overlays/app_feedback.h"
#include "core/state/settle.h"
#include "features/items/application/items_providers.h"

namespace tavrik {

ItemsDialog::ItemsDialog(QWidget *parent, int maxWidth, WriteRun *run)
    : ScrollingPanel(parent, maxWidth, run)
{
    setClosableWhileWriting(true);
}

ErrorBox *ItemsDialog::makeErrorBox(std::optional<char32_t> icon)
{
    m_error = new ErrorBox;
    m_error->setObjectName(QStringLiteral("itemsDialogError"));
    if (icon)
        m_error->setIcon(*icon);
    setErrorBox(m_error);
    return m_error;
}

BusyButton *ItemsDialog::makeConfirmButton(const QString &label, std::optional<char32_t> icon)
{
    m_confirm = new BusyButton(label, BusyButton::Look::saving(icon));
    m_confirm->setObjectName(QStringLiteral("itemsDialogConfirm"));
    connect(m_confirm, &QPushButton::clicked, this, &ItemsDialog::confirm);
    setConfirmButton(m_confirm);
    return m_confirm;
}

void ItemsDialog::confirm()
{
    // Closed, or its run gone with its page, it has nothing to send for.
    if (isOpen() && !isSaving())
        submit();
}

void ItemsDialog::send(Container &container, std::function<QCoro::Task<>()> request, QString report)
{
    // The write can outlast the dialog, its window and the container, so each is held by a
    // QPointer and tested before it is used after a wait.
    QPointer<ItemsDialog> self(this);
    const QPointer<QWidget> window = hostWindow();
    QPointer<Container> items(&container);
    startWrite([self, window, items, request = std::move(request), report]() -> QCoro::Task<> {
        // C++ forbids co_await inside a catch handler, so the exception is kept here and dealt
        // with after the reload.
        std::exception_ptr failure;
        try {
            QCoro::Task<> sending = request();
            co_await std::move(sending);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            // Closed before the reload, so a successful save does not keep the dialog waiting for
            // the list.
            if (self)
                self->accept();
            if (window)
                AppFeedback::showDone(window, report);
        }
        // Read again whatever the outcome: a request whose answer was lost may have been saved.
        if (!items)
            co_return;
        items->invalidate(itemsListProvider);
        QCoro::Task<> settling = settleReads(*items, itemsListProvider);
        co_await std::move(settling);
        if (!failure)
            co_return;
        if (!self || !self->isOpen())
            std::rethrow_exception(failure); // the dialog has gone: the run shows it
        self->showFailure(failure);
    });
}

} // namespace tavrik
