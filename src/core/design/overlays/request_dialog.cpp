#include "core/design/overlays/request_dialog.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/press_guard.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/write_run.h"
#include "core/design/states/error_message.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

RequestDialog::RequestDialog(QWidget *parent, int maxWidth)
    : ScrollingPanel(parent, maxWidth)
{
}

QWidget *RequestDialog::titleRow(std::optional<char32_t> icon, const QString &title,
                                 const std::optional<QString> &closeToolTip)
{
    setAccessibleName(title);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    if (icon) {
        auto *glyph = new AppIcon(*icon, 24);
        glyph->setColorRole(TextColor::primary);
        layout->addWidget(glyph);
    }
    auto *heading = new TextBlock(title, TextRole::titleLarge);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    heading->setWeight(700);
    layout->addWidget(heading, 1);
    if (closeToolTip) {
        m_close = new IconButton(glyph::close, *closeToolTip);
        m_close->setObjectName(QStringLiteral("dialogClose"));
        connect(m_close, &IconButton::clicked, this, &RequestDialog::reject);
        layout->addWidget(m_close);
    }
    return row;
}

QScrollArea *RequestDialog::scrolling(QWidget *content)
{
    QScrollArea *scroll = ScrollingPanel::scrolling(content);
    scroll->setObjectName(QStringLiteral("dialogContent"));
    return scroll;
}

ErrorBox *RequestDialog::makeErrorBox(std::optional<char32_t> icon)
{
    m_error = new ErrorBox;
    m_error->setObjectName(QStringLiteral("dialogError"));
    if (icon)
        m_error->setIcon(*icon);
    return m_error;
}

QWidget *RequestDialog::actionRow(const std::optional<QString> &cancelLabel,
                                  const QString &confirmLabel, bool danger)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    layout->addStretch();
    if (cancelLabel) {
        m_cancel = new QPushButton(*cancelLabel);
        m_cancel->setObjectName(QStringLiteral("dialogCancel"));
        m_cancel->setProperty(design::buttonVariant, QStringLiteral("text"));
        m_cancel->setAutoDefault(false);
        connect(m_cancel, &QPushButton::clicked, this, &RequestDialog::reject);
        layout->addWidget(m_cancel);
    }
    m_confirm = new BusyButton(confirmLabel, BusyButton::Look::confirming());
    m_confirm->setObjectName(QStringLiteral("dialogConfirm"));
    if (danger)
        m_confirm->setProperty(design::buttonVariant, QStringLiteral("danger"));
    PressGuard::of(m_confirm);
    connect(m_confirm, &QPushButton::clicked, this, &RequestDialog::confirm);
    layout->addWidget(m_confirm);
    return row;
}

void RequestDialog::confirm()
{
    if (!isOpen() || m_submitting || !m_confirmAllowed)
        return;
    submit();
}

void RequestDialog::reject()
{
    // A running request is not abandoned half-way: the dialog waits for its answer.
    if (m_submitting)
        return;
    ModalPanel::reject();
}

void RequestDialog::setSubmitting(bool submitting)
{
    if (submitting == m_submitting)
        return;
    if (submitting && m_error)
        m_error->setText(std::nullopt);
    showSubmitting(submitting);
}

void RequestDialog::followRun(WriteRun *run)
{
    m_run = run;
    run->bind(this, [this](bool busy) {
        if (busy && m_error)
            m_error->setText(std::nullopt);
        showSubmitting(busy);
    });
}

void RequestDialog::showSubmitting(bool submitting)
{
    m_submitting = submitting;
    if (m_confirm)
        m_confirm->setBusy(submitting);
    updateEnabled();
}

void RequestDialog::setConfirmAllowed(bool allowed)
{
    m_confirmAllowed = allowed;
    updateEnabled();
}

void RequestDialog::updateEnabled()
{
    if (m_close)
        m_close->setEnabled(!m_submitting);
    if (m_cancel)
        m_cancel->setEnabled(!m_submitting);
    if (m_confirm)
        m_confirm->setEnabled(!m_submitting && m_confirmAllowed);
}

void RequestDialog::showFailure(std::exception_ptr failure)
{
    if (!m_run)
        setSubmitting(false);
    if (closeAfterUnconfirmedWrite(failure))
        return;
    if (m_error) {
        m_error->setText(errorMessageOf(failure));
        revealInScroll(m_error);
    }
}

void RequestDialog::closeAfterSuccess(const std::optional<QString> &report)
{
    const QPointer<QWidget> window = hostWindow();
    // Closed, the dialog takes no press; its hold keeps the press's second click and key.
    m_submitting = false;
    accept();
    if (window && report)
        AppFeedback::showDone(window, *report);
}

void RequestDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // On the confirming button, the button's own press: its guard has judged the key.
        // Anywhere else in the dialog, a press of the confirming button.
        if (QApplication::focusWidget() == m_confirm || PressGuard::admits(m_confirm))
            confirm();
        return;
    }
    ModalPanel::keyPressEvent(event);
}

} // namespace tavrik
