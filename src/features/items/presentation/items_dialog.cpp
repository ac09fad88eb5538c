#include "features/items/presentation/items_dialog.h"

#include "core/design/controls/error_box.h"
#include "core/design/controls/saving_button.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/states/failure_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrik {

namespace {
constexpr int windowMargin = 24;
}

ItemsDialog::ItemsDialog(QWidget *parent, int maxWidth)
    : ModalPanel(parent)
    , m_maxWidth(maxWidth)
    , m_window(parent ? parent->window() : nullptr)
    , m_column(new QVBoxLayout(panel()))
{
    panel()->setMaximumWidth(maxWidth);
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    m_column->setContentsMargins(24, 24, 24, 24);
    m_column->setSpacing(16);
}

QWidget *ItemsDialog::scrolling(QWidget *content)
{
    auto *scroll = verticalScroll(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->viewport()->installEventFilter(this);
    content->installEventFilter(this);
    m_scroll = scroll;
    return scroll;
}

void ItemsDialog::fitScrolling()
{
    auto *scroll = qobject_cast<QScrollArea *>(m_scroll);
    if (!scroll || !scroll->widget())
        return;
    QLayout *content = scroll->widget()->layout();
    const int width = scroll->viewport()->width();
    const int wanted = content->hasHeightForWidth() && width > 0
                           ? content->totalHeightForWidth(width)
                           : content->totalSizeHint().height();
    const QMargins margins = m_column->contentsMargins();
    int others = margins.top() + margins.bottom();
    for (int i = 0; i < m_column->count(); ++i) {
        QWidget *item = m_column->itemAt(i)->widget();
        if (item && item != scroll && !item->isHidden())
            others += item->sizeHint().height() + m_column->spacing();
    }
    const int windowHeight = m_window ? m_window->height() : height();
    const int room = std::max(windowHeight - 2 * windowMargin - others, 80);
    scroll->setFixedHeight(std::min(wanted, room));
}

bool ItemsDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *scroll = qobject_cast<QScrollArea *>(m_scroll);
    if (scroll && ((watched == scroll->viewport() && event->type() == QEvent::Resize) ||
                   (watched == scroll->widget() && event->type() == QEvent::LayoutRequest)))
        fitScrolling();
    return ModalPanel::eventFilter(watched, event);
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
    const QPointer<QWidget> window = m_window;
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

void ItemsDialog::resizeEvent(QResizeEvent *event)
{
    ModalPanel::resizeEvent(event);
    panel()->setFixedWidth(std::clamp(width() - 2 * windowMargin, 280, m_maxWidth));
    fitScrolling();
}

} // namespace tavrik
