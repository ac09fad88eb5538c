#include "features/items/presentation/items_dialog.h"

#include "core/design/controls/error_box.h"
#include "core/design/controls/saving_button.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/states/failure_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace tavrik {

ItemsDialog::ItemsDialog(QWidget *parent, int maxWidth)
    : ScrollingPanel(parent, maxWidth)
{
}

ErrorBox *ItemsDialog::makeErrorBox(std::optional<char32_t> icon)
{
    m_error = new ErrorBox;
    m_error->setObjectName(QStringLiteral("itemsDialogError"));
    if (icon)
        m_error->setIcon(*icon);
    return m_error;
}

SavingButton *ItemsDialog::makeConfirmButton(const QString &label, std::optional<char32_t> icon)
{
    m_confirm = new SavingButton(label, icon);
    m_confirm->setObjectName(QStringLiteral("itemsDialogConfirm"));
    connect(m_confirm, &QPushButton::clicked, this, &ItemsDialog::confirm);
    return m_confirm;
}

void ItemsDialog::confirm()
{
    if (!m_saving)
        submit();
}

void ItemsDialog::setSaving(bool saving)
{
    m_saving = saving;
    if (saving && m_error)
        m_error->setText(std::nullopt);
    if (m_confirm)
        m_confirm->setSaving(saving);
}

void ItemsDialog::showFailure(std::exception_ptr failure)
{
    setSaving(false);
    if (m_error)
        m_error->setText(failureText(failure));
}

void ItemsDialog::closeWithReport(const QString &report)
{
    const QPointer<QWidget> window = hostWindow();
    m_saving = false;
    accept();
    if (window)
        AppFeedback::showDone(window, report);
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
