/*
 * Lays out plain text with a QTextLayout and paints it line by line at the theme's line height.
 * Setters store a value and call invalidate() if it can change the layout, or update() if only the
 * painting changes. Size queries go through lineCount(), which avoids a layout where it can;
 * painting and the tool tip call layOut() with the real width. The layout and the measurements are
 * mutable caches shared by the const methods, so what they hold belongs to the last width laid
 * out.
 */
#include "core/design/controls/text_block.h"

#include "core/design/theme/plain_text.h"
#include "core/design/theme/text_fit.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace tavrik {

TextBlock::TextBlock(const QString &text, TextRole role, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_role(role)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
}

TextBlock *TextBlock::styled(const QString &text, TextRole role, TextColor color,
                             std::optional<int> weight)
{
    auto *block = new TextBlock(text, role);
    block->setColorRole(color);
    block->setWeight(weight);
    return block;
}

void TextBlock::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    invalidate();
}

void TextBlock::setRole(TextRole role)
{
    m_role = role;
    invalidate();
}

// Colour does not affect the layout, so the measurements stay valid. The fixed colour must be
// cleared, because resolvedStyle() prefers it to the role.
void TextBlock::setColorRole(TextColor color)
{
    m_colorRole = color;
    m_color.reset();
    update();
}

void TextBlock::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void TextBlock::setWeight(std::optional<int> weight)
{
    m_weight = weight;
    invalidate();
}

void TextBlock::setLetterSpacing(std::optional<double> spacing)
{
    m_letterSpacing = spacing;
    invalidate();
}

void TextBlock::setMaxLines(std::optional<int> lines)
{
    m_maxLines = lines;
    invalidate();
}

void TextBlock::setStrikeOut(bool strikeOut)
{
    m_strikeOut = strikeOut;
    invalidate();
}

void TextBlock::setItalic(bool italic)
{
    m_italic = italic;
    invalidate();
}

// Alignment is part of the option given to the text layout, so the lines have to be laid out
// again.
void TextBlock::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    invalidate();
}

// Only the painting stops; the block keeps its size and its accessible name.
void TextBlock::setConcealed(bool concealed)
{
    m_concealed = concealed;
    update();
}

// Starts from the theme's current style on each call and puts the block's own overrides on top, so
// no copy of the theme can go stale.
TextStyle TextBlock::resolvedStyle() const
{
    const AppTheme &theme = ThemeHost::current();
    TextStyle style = theme.textStyle(m_role);
    style.color = m_color.value_or(resolve(m_colorRole, theme));
    if (m_weight)
        style.weight = *m_weight;
    if (m_letterSpacing)
        style.letterSpacing = *m_letterSpacing;
    return style;
}

// Marks every cached measurement as unknown. A setter that changes the text, font or wrapping must
// end here, or old line counts and widths would still be used.
void TextBlock::invalidate()
{
    m_layoutWidth = -1;
    m_lineCounts.clear();
    m_naturalWidth = -1;
    m_longestWordWidth = -1;
    updateGeometry();
    update();
}

QFont TextBlock::layoutFont() const
{
    QFont font = resolvedStyle().font(ThemeHost::current().textScale());
    font.setStrikeOut(m_strikeOut);
    font.setItalic(m_italic);
    return font;
}

// Fills m_layout, m_lineCount, m_elided and m_elidedTail for one width, replacing those of the
// width before. Code that reads them must first call this with the width it means.
int TextBlock::layOut(int width) const
{
    if (width == m_layoutWidth)
        return m_lineCount;
    m_layoutWidth = width;
    const QFont font = layoutFont();
    m_layout.clearLayout();
    // The layout breaks lines only at the line separator, never at "\n" (same length).
    m_layout.setText(QString(m_text).replace(QLatin1Char('\n'), QChar::LineSeparator));
    m_layout.setFont(font);
    QTextOption option(m_alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    m_elided = false;
    m_elidedTail.clear();
    m_lineCount = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        // A line needs a positive width even when the block has none yet.
        line.setLineWidth(std::max(width, 1));
        ++m_lineCount;
        // Positions in the layout are valid in m_text too, since the newline replacement keeps the
        // length.
        const bool more = line.textStart() + line.textLength() < m_text.size();
        // With two lines allowed and 50 characters, a second line covering 18 to 33 leaves more to
        // show. The tail is then everything from 18 on, elided to the width, and no third line is
        // made.
        if (m_maxLines && m_lineCount == *m_maxLines && more) {
            // The last allowed line shows the rest of the text cut with an ellipsis.
            m_elided = true;
            QString rest = m_text.mid(line.textStart());
            rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
            m_elidedTail = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
    }
    m_layout.endLayout();
    return m_lineCount;
}

// Measures the lines between newlines without wrapping: widths of 12.2 and 40.3 give 41. The floor
// of 1 applies to an empty text.
int TextBlock::naturalWidth() const
{
    if (m_naturalWidth < 0) {
        const QFontMetricsF metrics(layoutFont());
        int natural = 0;
        for (const QString &line : m_text.split(QLatin1Char('\n')))
            natural = std::max(natural, static_cast<int>(std::ceil(lineWidthOf(line, metrics))));
        m_naturalWidth = std::max(natural, 1);
    }
    return m_naturalWidth;
}

int TextBlock::longestWordWidth() const
{
    if (m_longestWordWidth < 0)
        m_longestWordWidth = static_cast<int>(
            std::ceil(widestUnbreakablePiece(m_text, QFontMetricsF(layoutFont()))));
    return m_longestWordWidth;
}

// Tries the current layout, then the newline count, then the remembered widths, and lays out only
// if all fail. "a\nb" counts as 2 lines at a sufficient width, but with a limit of 1 it needs the
// layout, which does the cutting.
int TextBlock::lineCount(int width) const
{
    if (width == m_layoutWidth)
        return m_lineCount;
    if (const int lines = static_cast<int>(m_text.count(QLatin1Char('\n'))) + 1;
        width >= naturalWidth() && (!m_maxLines || lines <= *m_maxLines))
        return lines; // every line fits as it is, nothing is cut: no layout needed

    for (const auto &[known, lines] : m_lineCounts)
        if (known == width)
            return lines;
    const int lines = layOut(width);
    // Dropping the oldest entry when full keeps the array from growing past its built-in storage.
    if (m_lineCounts.size() == m_lineCounts.capacity())
        m_lineCounts.erase(m_lineCounts.begin());
    m_lineCounts.append({width, lines});
    return lines;
}

int TextBlock::heightForWidth(int width) const
{
    // The total is rounded up, not each line: 2 lines of 17.2 give 34.4, so 35.
    const int lines = std::max(1, lineCount(width));
    return static_cast<int>(
        std::ceil(lines * resolvedStyle().lineHeight(ThemeHost::current().textScale())));
}

QSize TextBlock::sizeHint() const
{
    return {naturalWidth(), heightForWidth(naturalWidth())};
}

// About three average characters wide, or less for a shorter text, and one line high, so a layout
// may squeeze the block well below its hint.
QSize TextBlock::minimumSizeHint() const
{
    const QFontMetricsF metrics(resolvedStyle().font(ThemeHost::current().textScale()));
    const int narrow =
        std::min(sizeHint().width(), static_cast<int>(std::ceil(metrics.averageCharWidth() * 3)));
    return {narrow, static_cast<int>(
                        std::ceil(resolvedStyle().lineHeight(ThemeHost::current().textScale())))};
}

bool TextBlock::event(QEvent *event)
{
    // A text cut to its lines is read whole in its tool tip; one shown whole needs none. A tool
    // tip set on the block itself is left to Qt.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // The last layout may have been for another width tried by a layout pass, so m_elided is
        // brought up to date for the real one first.
        layOut(width());
        if (!m_elided) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), plainText::toolTip(m_text), this, rect());
        return true;
    }
    return QWidget::event(event);
}

void TextBlock::paintEvent(QPaintEvent *)
{
    if (m_concealed || m_text.isEmpty())
        return;
    const TextStyle style = resolvedStyle();
    const double scale = ThemeHost::current().textScale();
    const double lineHeight = style.lineHeight(scale);
    const int lines = layOut(width());
    QPainter painter(this);
    painter.setPen(style.color);
    const QFontMetricsF metrics(m_layout.font());
    // Extra leading is shared equally above and below the glyphs.
    const double lead = (lineHeight - (metrics.ascent() + metrics.descent())) / 2.0;
    for (int i = 0; i < lines; ++i) {
        // With a line height of 20, ascent 12 and descent 4, the lead is 2, so the second line's
        // glyphs start at 22.
        const double top = i * lineHeight + lead;
        if (i == lines - 1 && m_elided) {
            painter.setFont(m_layout.font());
            const double textWidth = metrics.horizontalAdvance(m_elidedTail);
            // The elided tail is not part of the layout, so its alignment is worked out here: an
            // 80 px tail centred in 100 px starts at 10.
            double x = 0;
            if (m_alignment & Qt::AlignHCenter)
                x = (width() - textWidth) / 2.0;
            else if (m_alignment & Qt::AlignRight)
                x = width() - textWidth;
            painter.drawText(QPointF(x, top + metrics.ascent()), m_elidedTail);
            break;
        }
        const QTextLine line = m_layout.lineAt(i);
        // Taking off the line's own y leaves the theme's line height as the only vertical step.
        line.draw(&painter, QPointF(0, top - line.y()));
    }
}

void TextBlock::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A theme with another text scale or brightness was installed.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange)
        invalidate();
}

} // namespace tavrik
