#include "core/design/controls/busy_button.h"

#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/glyph_icon.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"

namespace tavrik {

BusyButton::BusyButton(const QString &label, const char *variant, QWidget *parent)
    : QPushButton(parent)
    , m_indicator(new AppBusyIndicator(20, this))
{
    if (variant)
        setProperty(design::buttonVariant, QString::fromLatin1(variant));
    setCursor(Qt::PointingHandCursor);
    m_indicator->hide();
    setLabel(label);
    auto follow = [this] {
        // Solid muted text: a disabled label's 38 % would fade the dimmer dots into the
        // disabled button's fill.
        QPalette palette = m_indicator->palette();
        palette.setColor(QPalette::WindowText, ThemeHost::current().colors().onSurfaceVariant);
        m_indicator->setPalette(palette);
        showGlyph();
    };
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, follow);
    follow();
}

void BusyButton::setLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    if (!m_busy)
        setText(label);
}

void BusyButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    // The button keeps the width of its label while the dots stand in for it.
    m_labelHint = QPushButton::sizeHint();
    m_busy = busy;
    setEnabled(!busy);
    setText(busy ? QString() : m_label);
    showGlyph();
    m_indicator->setVisible(busy);
    updateGeometry();
    place();
}

void BusyButton::setGlyph(char32_t glyph)
{
    m_glyph = glyph;
    showGlyph();
}

void BusyButton::showGlyph()
{
    if (!m_glyph)
        return;
    setIcon(m_busy ? QIcon() : buttonGlyphIcon(*this, m_glyph));
    setIconSize(QSize(18, 18));
}

QSize BusyButton::sizeHint() const
{
    const QSize own = QPushButton::sizeHint();
    return m_busy ? own.expandedTo(m_labelHint) : own;
}

void BusyButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    place();
}

void BusyButton::place()
{
    const QSize hint = m_indicator->sizeHint();
    m_indicator->setGeometry(
        QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
}

} // namespace tavrik
