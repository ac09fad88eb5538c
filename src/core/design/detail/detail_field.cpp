/*
 * Shows an InfoRow and, when a tap action was given, makes it behave like a button. Whether
 * m_onTap is set decides the mode: without it the constructor stops early and the input handlers
 * pass events on to QWidget. A left press raises m_pressed, a release inside or a key leads to
 * run(), and painting tints the background from that flag, the focus and the hover state.
 */
#include "core/design/detail/detail_field.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/info_row.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tavrik {

DetailField::DetailField(Content content, QWidget *parent)
    : HoverTracking(parent)
    , m_row(new InfoRow(content.icon, content.label, content.value.value_or(QString())))
    , m_onTap(std::move(content.onTap))
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    if (!m_onTap) {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_row);
        return;
    }
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(m_row, 1);
    layout->addSpacing(8);
    auto *chevron = new AppIcon(layoutDirection() == Qt::RightToLeft ? glyph::chevronLeft
                                                                     : glyph::chevronRight);
    chevron->setColorRole(TextColor::outline);
    layout->addWidget(chevron, 0, Qt::AlignVCenter);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // Only onTap was moved out of content, so the label and the value can still be read here.
    setAccessibleName(content.label + QLatin1Char(' ') + content.value.value_or(QString()));
}

void DetailField::paintEvent(QPaintEvent *)
{
    if (!m_onTap)
        return;
    // Hover and press states stand in for the ink ripple, in the rounded area of the row.
    const double layer = (m_pressed || hasFocus()) ? 0.10 : isHovered() ? 0.08 : 0.0;
    // Press and focus win over hover: a focused field under the pointer gets 0.10, not 0.08.
    if (layer <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color::withOpacity(ThemeHost::current().colors().onSurface, layer));
    painter.drawRoundedRect(QRectF(rect()), tokens::controlRadius, tokens::controlRadius);
}

void DetailField::run()
{
    const auto action = m_onTap; // the action may close the page
    action();
}

void DetailField::mousePressEvent(QMouseEvent *event)
{
    if (m_onTap && event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
        // Leaving the event accepted keeps the following release coming to this field; the base
        // handler would ignore it.
        return;
    }
    QWidget::mousePressEvent(event);
}

void DetailField::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before the flag is cleared. A press dragged off the field and released outside is no
    // tap.
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    update();
    if (tap && m_onTap) {
        // The field may be gone after this call, so no member is touched once it returns.
        run();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void DetailField::keyPressEvent(QKeyEvent *event)
{
    if (m_onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                    event->key() == Qt::Key_Space)) {
        run();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tavrik
