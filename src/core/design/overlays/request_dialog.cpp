/*
 * Builds the parts a request dialog is put together from and decides when it may send. A subclass
 * lays out what the builder methods return; the buttons and the error box they make are also
 * handed to the base class. A click on the confirming button goes through confirm() to the
 * subclass's submit(). The running write and m_confirmAllowed together decide in updateEnabled()
 * whether that button is enabled.
 */
#include "core/design/overlays/request_dialog.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"

#include <QHBoxLayout>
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
    // The heading's text also names the dialog itself for assistive technology.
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
    // The stretch gives the heading the spare width, which keeps a close button at the row's far
    // end.
    layout->addWidget(heading, 1);
    if (closeToolTip) {
        m_close = new IconButton(glyph::close, *closeToolTip);
        m_close->setObjectName(QStringLiteral("dialogClose"));
        addClosingButton(m_close);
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
    setErrorBox(m_error);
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
        addClosingButton(m_cancel);
        layout->addWidget(m_cancel);
    }
    m_confirm = new BusyButton(confirmLabel, BusyButton::Look::confirming());
    m_confirm->setObjectName(QStringLiteral("dialogConfirm"));
    if (danger)
        m_confirm->setProperty(design::buttonVariant, QStringLiteral("danger"));
    setConfirmButton(m_confirm);
    connect(m_confirm, &QPushButton::clicked, this, &RequestDialog::confirm);
    layout->addWidget(m_confirm);
    return row;
}

void RequestDialog::confirm()
{
    // confirm() is public, so a call can come without the button: nothing is sent unless the
    // dialog is open, idle and allowed to confirm.
    if (!isOpen() || isWriting() || !m_confirmAllowed)
        return;
    submit();
}

// The argument goes unused: updateEnabled() asks isWriting(), which must already give the new
// state when this is called.
void RequestDialog::showWriting(bool)
{
    updateEnabled();
}

void RequestDialog::setConfirmAllowed(bool allowed)
{
    m_confirmAllowed = allowed;
    updateEnabled();
}

void RequestDialog::updateEnabled()
{
    // Null until actionRow() has made the button. Both conditions count: if
    // setConfirmAllowed(false) comes during a write, the button stays disabled when the write
    // ends.
    if (m_confirm)
        m_confirm->setEnabled(!isWriting() && m_confirmAllowed);
}

void RequestDialog::closeAfterSuccess(const std::optional<QString> &report)
{
    // Taken before accept(), since closing can lead to the dialog's deletion; nothing after that
    // call touches a member. The QPointer turns null if the window is destroyed meanwhile, and the
    // report is then dropped.
    const QPointer<QWidget> window = hostWindow();
    // Closed, the dialog takes no press; its hold keeps the press's second click and key.
    accept();
    if (window && report)
        AppFeedback::showDone(window, *report);
}

} // namespace tavrik
