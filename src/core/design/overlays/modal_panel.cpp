#include "core/design/overlays/modal_panel.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tavrik {

namespace {

constexpr double scrimOpacity = 0.32;
constexpr int panelMinWidth = 280;
constexpr int panelMaxWidth = 560;
constexpr int sheetMaxWidth = 640;
constexpr double sheetMaxHeight = 0.7; // of the window's height

// The panel paints its own rounded background; the dialog around it only the scrim.
class PanelSurface : public QWidget
{
public:
    explicit PanelSurface(bool squareBottom)
        : m_squareBottom(squareBottom)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeHost::current().colors().dialogBackground);
        const double r = tokens::dialogRadius;
        // A sheet's bottom corners sit on the window's edge: the rounding is drawn below it.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, m_squareBottom ? r : 0), r, r);
    }

private:
    bool m_squareBottom;
};

} // namespace

ModalPanel::ModalPanel(QWidget *parent, Placement placement)
    : QDialog(parent ? parent->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog)
    , m_window(parent ? parent->window() : nullptr)
    , m_placement(placement)
    , m_panel(new PanelSurface(placement == Placement::bottom))
{
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QGridLayout(this);
    if (placement == Placement::bottom) {
        m_panel->setMaximumWidth(sheetMaxWidth);
        m_panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
        layout->setContentsMargins(0, 24, 0, 0);
        layout->addWidget(m_panel, 0, 0, Qt::AlignBottom | Qt::AlignHCenter);
    } else {
        m_panel->setMinimumWidth(panelMinWidth);
        m_panel->setMaximumWidth(panelMaxWidth);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->addWidget(m_panel, 0, 0, Qt::AlignCenter);
    }
    if (m_window)
        m_window->installEventFilter(this);
}

void ModalPanel::cover()
{
    if (!m_window)
        return;
    setGeometry(QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()));
    if (m_placement == Placement::bottom) {
        m_panel->setMinimumWidth(std::min(sheetMaxWidth, m_window->width()));
        m_panel->setMaximumHeight(static_cast<int>(m_window->height() * sheetMaxHeight));
    }
}

void ModalPanel::showEvent(QShowEvent *event)
{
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
    QDialog::mousePressEvent(event);
}

} // namespace tavrik
