/*
 * A push button that swaps its label or glyph for a progress indicator while busy. The Look chosen
 * at construction decides which indicator is made and whether the label stays. setBusy drives the
 * change: it measures the idle button, switches the state, then has showGlyph and place redo the
 * icon and the indicator's position from that state. Theme, font and size changes run the same two
 * helpers, so both read the current state instead of being told what changed.
 */
#include "core/design/controls/busy_button.h"

#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/circular_progress.h"
#include "core/design/controls/glyph_icon.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QPixmap>

#include <algorithm>

namespace tavrik {

namespace {

constexpr int dotsSize = 20;
constexpr int ringStroke = 2;
// The gap Qt's push button leaves between its icon and its label.
constexpr int iconLabelGap = 4;

// The button becomes the parent, so it owns the indicator and the indicator's position is relative
// to it.
QWidget *makeIndicator(const BusyButton::Look &look, QWidget *button)
{
    if (look.indicator == BusyButton::Indicator::dots)
        return new AppBusyIndicator(dotsSize, button);
    auto *ring = new CircularProgress(look.ringSize, ringStroke, button);
    if (look.ringColor)
        ring->setColor(look.ringColor);
    return ring;
}

} // namespace

BusyButton::Look BusyButton::Look::confirming()
{
    Look look;
    look.indicator = Indicator::ring;
    return look;
}

BusyButton::Look BusyButton::Look::saving(std::optional<char32_t> glyph)
{
    Look look;
    look.indicator = Indicator::ringAtGlyph;
    look.glyph = glyph;
    look.glyphSize = 20;
    look.ringColor = [](const AppTheme &theme) { return theme.colors().onSurfaceVariant; };
    return look;
}

BusyButton::Look BusyButton::Look::command(char32_t glyph, const char *variant)
{
    Look look;
    look.indicator = Indicator::ringAtGlyph;
    look.variant = variant;
    look.glyph = glyph;
    look.glyphSize = 20;
    look.ringSize = 14;
    // The glyph's own colour nearly vanishes on the disabled fill.
    look.ringColor = [](const AppTheme &theme) {
        return color::withOpacity(theme.colors().onSurface, 0.38);
    };
    return look;
}

// Puts the variant into an otherwise default Look, which means dots and no glyph, and leaves the
// rest to the other constructor.
BusyButton::BusyButton(const QString &label, const char *variant, QWidget *parent)
    : BusyButton(
          label,
          [variant] {
              Look look;
              look.variant = variant;
              return look;
          }(),
          parent)
{
}

// The indicator is built from m_look, not from `look`, which has been moved from by then; this
// relies on m_look being declared before m_indicator.
BusyButton::BusyButton(const QString &label, Look look, QWidget *parent)
    : QPushButton(parent)
    , m_look(std::move(look))
    , m_indicator(makeIndicator(m_look, this))
{
    if (m_look.variant)
        setProperty(design::buttonVariant, QString::fromLatin1(m_look.variant));
    setCursor(Qt::PointingHandCursor);
    // Otherwise a button in a dialog could become the one that Enter presses.
    setAutoDefault(false);
    // The indicator lies over the button, so the pointer must reach through it.
    m_indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_indicator->hide();
    setLabel(label);
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, &BusyButton::followTheme);
    // The signal tells only of later changes, so the present theme is applied here.
    followTheme();
}

BusyButton *BusyButton::filled(char32_t glyph, const QString &label, const char *objectName)
{
    auto *button = new BusyButton(label, Look::command(glyph, "filled"));
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

BusyButton *BusyButton::outlined(char32_t glyph, const QString &label, const char *objectName)
{
    auto *button = new BusyButton(label, Look::command(glyph, "outlined"));
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

void BusyButton::setLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    // While an indicator covers the label's place, the new text is only stored; setBusy(false)
    // shows it.
    if (!m_busy || keepsLabel())
        setText(label);
}

void BusyButton::setBusy(bool busy)
{
    // A repeated setBusy(true) must stop here, or the hint below would be measured with the label
    // already gone.
    if (busy == m_busy)
        return;
    // The button keeps the size of its label while the indicator stands in for it.
    m_labelHint = QPushButton::sizeHint();
    m_busy = busy;
    setEnabled(!busy);
    if (!keepsLabel())
        setText(busy ? QString() : m_label);
    // Needs m_busy already switched, since it picks the icon by it.
    showGlyph();
    m_indicator->setVisible(busy);
    updateGeometry();
    place();
}

void BusyButton::setGlyph(char32_t glyph)
{
    m_look.glyph = glyph;
    showGlyph();
}

void BusyButton::followTheme()
{
    if (m_look.indicator == Indicator::dots) {
        // Solid muted text: a disabled label's 38 % would fade the dimmer dots into the
        // disabled button's fill.
        QPalette palette = m_indicator->palette();
        palette.setColor(QPalette::WindowText, ThemeHost::current().colors().onSurfaceVariant);
        m_indicator->setPalette(palette);
    }
    showGlyph();
}

void BusyButton::showGlyph()
{
    const QSize size(m_look.glyphSize, m_look.glyphSize);
    // This also holds for a look without a glyph: the blank icon then makes room for the ring.
    if (m_busy && keepsLabel()) {
        // An empty icon of the glyph's size keeps the label where it was; the ring stands there.
        QPixmap blank(size);
        blank.fill(Qt::transparent);
        setIcon(QIcon(blank));
    } else if (m_look.glyph) {
        // With the label replaced, the glyph goes too, leaving the middle to the indicator.
        setIcon(m_busy ? QIcon() : buttonGlyphIcon(*this, *m_look.glyph, m_look.glyphSize));
    } else {
        setIcon(QIcon());
        return;
    }
    setIconSize(size);
}

QSize BusyButton::sizeHint() const
{
    const QSize own = QPushButton::sizeHint();
    // If the label asked for 120 by 40 and the emptied button asks for 60 by 40, the result stays
    // 120 by 40.
    return m_busy ? own.expandedTo(m_labelHint) : own;
}

void BusyButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    // A new font changes the label's width, and with it the glyph's place, even when the button
    // keeps its size.
    if (event->type() == QEvent::FontChange)
        place();
}

void BusyButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    place();
}

void BusyButton::place()
{
    const QSize hint = m_indicator->sizeHint();
    if (!keepsLabel()) {
        m_indicator->setGeometry(
            QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
        return;
    }
    // The glyph and the label stand centred together; the ring takes the glyph's centre.
    const int glyph = m_look.glyphSize;
    // The text shown is measured, not m_label, because the ring must line up with what the button
    // draws now.
    const QString shown = text();
    const int content =
        glyph + (shown.isEmpty() ? 0 : iconLabelGap + fontMetrics().horizontalAdvance(shown));
    // In a button 200 wide with a glyph of 20 and a label of 76, the content is 100 and the glyph
    // starts at 50; a ring 14 wide then goes to 53. Content wider than the button starts at 0
    // instead of left of its edge.
    const int glyphLeft = std::max(0, (width() - content) / 2);
    m_indicator->move(glyphLeft + (glyph - hint.width()) / 2, (height() - hint.height()) / 2);
    m_indicator->raise();
}

} // namespace tavrik
