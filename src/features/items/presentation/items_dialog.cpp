#include "features/items/presentation/items_dialog.h"

#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/write_run.h"
#include "core/design/states/error_message.h"
#include "core/state/settle.h"
#include "features/items/application/items_providers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace tavrik {

ItemsDialog::ItemsDialog(QWidget *parent, int maxWidth, WriteRun *run)
    : ScrollingPanel(parent, maxWidth)
    , m_run(run ? run : new WriteRun(this))
{
    if (run)
        setShownFor(run->host());
}

bool ItemsDialog::isSaving() const
{
    return m_run && m_run->isBusy();
}

ErrorBox *ItemsDialog::makeErrorBox(std::optional<char32_t> icon)
{
    m_error = new ErrorBox;
    m_error->setObjectName(QStringLiteral("itemsDialogError"));
    if (icon)
        m_error->setIcon(*icon);
    return m_error;
}

BusyButton *ItemsDialog::makeConfirmButton(const QString &label, std::optional<char32_t> icon)
{
    m_confirm = new BusyButton(label, BusyButton::Look::saving(icon));
    m_confirm->setObjectName(QStringLiteral("itemsDialogConfirm"));
    connect(m_confirm, &QPushButton::clicked, this, &ItemsDialog::confirm);
    if (m_run)
        m_run->bind(m_confirm, [this](bool saving) { setSaving(saving); });
    return m_confirm;
}

void ItemsDialog::confirm()
{
    // Closed, or its run gone with its page, it has nothing to send for.
    if (m_run && isOpen() && !isSaving())
        submit();
}

void ItemsDialog::send(Container &container, std::function<QCoro::Task<>()> request, QString report)
{
    if (!m_run)
        return;
    QPointer<ItemsDialog> self(this);
    const QPointer<QWidget> window = hostWindow();
    QPointer<Container> items(&container);
    m_run->start([self, window, items, request = std::move(request), report]() -> QCoro::Task<> {
        std::exception_ptr failure;
        try {
            QCoro::Task<> sending = request();
            co_await std::move(sending);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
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

void ItemsDialog::setSaving(bool saving)
{
    if (saving && m_error)
        m_error->setText(std::nullopt);
    if (m_confirm)
        m_confirm->setBusy(saving);
}

void ItemsDialog::showFailure(std::exception_ptr failure)
{
    if (closeAfterUnconfirmedWrite(failure))
        return;
    if (m_error)
        m_error->setText(errorMessageOf(failure));
}

void ItemsDialog::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A focused button (close, cancel) keeps its own Enter.
    const bool onButton = qobject_cast<QAbstractButton *>(QApplication::focusWidget()) != nullptr;
    if (enter && !onButton) {
        confirm();
        return;
    }
    ModalPanel::keyPressEvent(event);
}

} // namespace tavrik
