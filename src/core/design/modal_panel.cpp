/*
 * Dims the parent's whole window with a scrim and centres a rounded panel on it. The dialog is a
 * frameless top-level window of its own, so it has to copy the window's geometry: once on each
 * show, and again whenever the event filter sees the window move or resize. A press on the scrim
 * rejects the dialog.
 */
#include "core/design/modal_panel.h"

#include "core/design/color_math.h"
#include "core/design/design_tokens.h"
#include "core/design/theme_host.h"

#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

namespace tavrik {

namespace {

constexpr double scrimOpacity = 0.32;
constexpr int panelMinWidth = 280;
constexpr int panelMaxWidth = 560;

// The panel paints its own rounded background; the dialog around it only the scrim.
class PanelSurface : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeHost::current().colors().dialogBackground);
        painter.drawRoundedRect(QRectF(rect()), tokens::dialogRadius, tokens::dialogRadius);
    }
};

} // namespace

ModalPanel::ModalPanel(QWidget *parent)
    : QDialog(parent ? parent->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog)
    , m_window(parent ? parent->window() : nullptr)
    , m_panel(new PanelSurface)
{
    setWindowModality(Qt::WindowModal);
    // Without a translucent background the scrim would be blended onto an opaque surface and hide
    // the window beneath it.
    setAttribute(Qt::WA_TranslucentBackground);
    m_panel->setMinimumWidth(panelMinWidth);
    m_panel->setMaximumWidth(panelMaxWidth);
    auto *layout = new QGridLayout(this);
    // The margins keep some scrim around the panel: a dialog 600 wide leaves 600 - 48 = 552 for
    // it, less than its maximum of 560.
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(m_panel, 0, 0, Qt::AlignCenter);
    if (m_window)
        m_window->installEventFilter(this);
}

void ModalPanel::cover()
{
    // A top-level dialog is placed in screen coordinates, hence mapToGlobal.
    if (m_window)
        setGeometry(QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));
}

void ModalPanel::showEvent(QShowEvent *event)
{
    // The event filter reacts only to changes, so a window that stayed put since construction is
    // first covered here.
    cover();
    QDialog::showEvent(event);
}

bool ModalPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        cover();
    return QDialog::eventFilter(watched, event);
}

void ModalPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), color::withOpacity(ThemeHost::current().colors().scrim, scrimOpacity));
}

void ModalPanel::mousePressEvent(QMouseEvent *event)
{
    // A click outside the panel dismisses the dialog, as a tap on the scrim does.
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    // A press that the panel's children ignore also arrives here, mapped to the dialog's
    // coordinates; it lies inside the panel and closes nothing.
    QDialog::mousePressEvent(event);
}

} // namespace tavrik
