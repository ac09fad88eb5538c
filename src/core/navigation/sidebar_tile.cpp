/*
 * Draws a selectable sidebar row and keeps its label, colours and height in step with its state.
 * Selection drives an animated fill level, which the paint code uses as the opacity of the
 * selected surface, while the label and icon change colour at once. Theme changes, selection and
 * showing all go through applyColors(), which ends by cutting the label anew because the font may
 * have changed. The full label is kept apart from the cut text the label widget holds.
 */
#include "core/navigation/sidebar_tile.h"

#include "core/design/controls/app_icon.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/pixmap_bands.h"
#include "core/design/theme/theme_host.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace tavrik {

SidebarTile::SidebarTile(std::optional<char32_t> icon, double fillOpacity, QWidget *parent)
    : QAbstractButton(parent)
    , m_label(new QLabel(this))
    , m_row(new QHBoxLayout(this))
    , m_fillOpacity(fillOpacity)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_row->setContentsMargins(12, 12, 12, 12);
    m_row->setSpacing(12);
    if (icon) {
        m_icon = new AppIcon(*icon, 20, this);
        m_row->addWidget(m_icon);
    }
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label's own text width is ignored in the layout, so a long name is cut to the room left
    // and does not widen the row.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ThemeHost::styleText(m_label, TextRole::bodyMedium);
    // Lets eventFilter() see font changes made to the label by other code.
    m_label->installEventFilter(this);
    m_row->addWidget(m_label, 1);

    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_fill = value.toDouble();
        update();
    });
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, &SidebarTile::applyColors);
    applyColors();
}

void SidebarTile::setLabel(const QString &label)
{
    m_fullLabel = label;
    setAccessibleName(label);
    elide();
}

QString SidebarTile::label() const
{
    return m_fullLabel;
}

void SidebarTile::setTrailing(QWidget *widget)
{
    // The label holds the row's only stretch, so the added widget keeps to the end and the label
    // gives up the width. The layout makes the tile its parent.
    m_row->addWidget(widget);
}

void SidebarTile::setSelected(bool selected)
{
    // The first call always goes through, even with the value already held, and sets the fill
    // without a blend. That call clears the flag, not the showing of the tile.
    if (selected == m_selected && !m_firstShow)
        return;
    m_selected = selected;
    const double target = selected ? 1.0 : 0.0;
    if (m_firstShow) {
        m_animation.stop();
        m_fill = target;
        update();
    } else {
        m_animation.stop();
        // Starts from the fill on the screen now: a tile deselected when it is at 0.4 fades from
        // 0.4 to 0, with no jump to 1 first.
        m_animation.setStartValue(m_fill);
        m_animation.setEndValue(target);
        m_animation.setDuration(int(fillDuration.count()));
        m_animation.start();
    }
    m_firstShow = false;
    if (m_icon)
        m_icon->setSelected(selected);
    // Has to follow the change of m_selected, which both the colours and the label's weight are
    // read from.
    applyColors();
}

void SidebarTile::applyColors()
{
    const ColorScheme &colors = ThemeHost::current().colors();
    const QColor text = m_selected && m_icon ? colors.primary
                        : m_selected         ? colors.onSurface
                        : m_icon             ? colors.onSurface
                                             : colors.onSurfaceVariant;
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, text);
    m_label->setPalette(palette);
    m_label->setFont(labelFont());
    if (m_icon)
        m_icon->setColor(m_selected ? colors.primary : colors.onSurfaceVariant);
    elide();
}

QFont SidebarTile::labelFont() const
{
    QFont font = ThemeHost::current().font(TextRole::bodyMedium);
    if (m_selected && m_icon)
        font.setWeight(QFont::DemiBold);
    return font;
}

bool SidebarTile::eventFilter(QObject *watched, QEvent *event)
{
    // Whatever sets the label's font from outside (a theme's install, a move into the drawer and
    // back), the selected entry's weight comes back here.
    if (watched == m_label && event->type() == QEvent::FontChange &&
        m_label->font() != labelFont()) {
        // Setting the font raises another FontChange that comes back to this filter; the
        // comparison above is what keeps it from setting the font endlessly.
        m_label->setFont(labelFont());
        elide();
    }
    return QAbstractButton::eventFilter(watched, event);
}

void SidebarTile::elide()
{
    const int width = std::max(0, m_label->width());
    // Cuts from the full label each time, not from the text shown, so letters dropped in a narrow
    // sidebar return when it widens.
    m_label->setText(m_label->fontMetrics().elidedText(m_fullLabel, Qt::ElideRight, width));
}

void SidebarTile::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    elide();
}

void SidebarTile::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    applyColors();
}

void SidebarTile::setInset(int inset)
{
    if (inset == m_inset)
        return;
    m_inset = inset;
    m_row->setContentsMargins(12, inset, 12, inset);
    // The vertical size policy is fixed, so the surrounding layout must ask for the size hint
    // again to give the tile its new height.
    updateGeometry();
}

int SidebarTile::heightFor(int inset) const
{
    // The row's content: the label's line, the icon, and a trailing menu button.
    int content = std::max(m_label->fontMetrics().height(), m_icon ? 20 : 0);
    for (int i = 0; i < m_row->count(); ++i) {
        const QWidget *widget = m_row->itemAt(i)->widget();
        if (widget && widget != m_label && widget != m_icon)
            content = std::max(content, widget->sizeHint().height());
    }
    // With a label line of 17, an icon of 20 and an inset of 12 this gives 20 + 24 = 44; a
    // trailing widget 28 high makes it 52.
    return content + 2 * inset;
}

QSize SidebarTile::sizeHint() const
{
    return {200, heightFor(m_inset)};
}

void SidebarTile::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        // The key stops here, so the base class does not handle the same press as well.
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void SidebarTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ColorScheme &colors = ThemeHost::current().colors();
    if (m_fill > 0) {
        // The fill at its full strength is one picture; the blend towards it is the painter's.
        QColor fill = colors.primary;
        fill.setAlphaF(float(m_fillOpacity));
        // Multiplies with the colour's own alpha: halfway through the blend a tile with a fill
        // opacity of 0.12 shows 0.06. The colour stays the same throughout, so the picture asked
        // for does too.
        painter.setOpacity(m_fill);
        drawPixmapInBands(painter, rect(), m_fillSurface.of(size(), devicePixelRatioF(), fill));
        // Without this reset the hover tint below would fade along with the selection fill.
        painter.setOpacity(1.0);
    }
    if (isDown() || underMouse()) {
        QColor hover = colors.onSurface;
        // Lies over the selected fill, so a selected tile still answers to the pointer; a press
        // tints twice as strongly as hovering.
        hover.setAlphaF(isDown() ? 0.12f : 0.06f);
        drawPixmapInBands(painter, rect(), m_hoverSurface.of(size(), devicePixelRatioF(), hover));
    }
    // Keyboard focus is shown by the design system's focus ring.
}

} // namespace tavrik
