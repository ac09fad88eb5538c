/*
 * A plain text editor that sets its own height from the number of wrapped lines. The document's
 * layout reports a change of size, fitHeight() counts the lines and fixes the height, and past
 * maxLines the scroll bar takes over.
 */
#include "features/assistant/presentation/composer_field.h"

#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>

namespace tavrik {

ComposerField::ComposerField(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("chatComposerField"));
    // The composer's box is the field's border.
    setProperty(design::bareField, true);
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word longer than the line is broken inside, since there is no horizontal scroll bar to
    // reach its end.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    document()->setDocumentMargin(2);
    ThemeHost::styleText(this, TextRole::bodyLarge);
    // The document's size changes with edits and with wrapping at a new width, so this one
    // connection covers both.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &ComposerField::fitHeight);
    fitHeight();
}

void ComposerField::setFill(const QColor &fill)
{
    m_fill = fill;
    // The text area fills what it paints itself: drawn opaque, it is repainted alone, so that a
    // blink of the caret repaints the caret's few pixels, not the box and the screen behind a
    // see-through field.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, fill.alpha() == 255);
    viewport()->update();
}

void ComposerField::paintEvent(QPaintEvent *event)
{
    if (m_fill.alpha() > 0)
        QPainter(viewport()).fillRect(event->rect(), m_fill);
    QPlainTextEdit::paintEvent(event);
}

// Adds up the wrapped lines of all paragraphs. An empty paragraph, or one not laid out yet, counts
// as one: a paragraph wrapped to 3 lines and an empty one give 4.
int ComposerField::visualLines() const
{
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    return std::max(1, lines);
}

// With a line spacing of 24 and no contents margins, 3 lines take 3 * 24 + 2 * 2 = 76 pixels.
int ComposerField::heightFor(int lines) const
{
    const int margins = int(2 * document()->documentMargin()) + contentsMargins().top() +
                        contentsMargins().bottom();
    return lines * fontMetrics().lineSpacing() + margins;
}

QSize ComposerField::sizeHint() const
{
    return {QPlainTextEdit::sizeHint().width(), heightFor(std::min(visualLines(), maxLines))};
}

QSize ComposerField::minimumSizeHint() const
{
    return {0, heightFor(1)};
}

void ComposerField::fitHeight()
{
    const int lines = visualLines();
    setVerticalScrollBarPolicy(lines > maxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setFixedHeight(heightFor(std::min(lines, maxLines)));
}

// A new font changes the line spacing even when the number of lines stays the same, so the height
// is measured again once the base class has handled the change.
void ComposerField::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitHeight();
}

void ComposerField::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Other modifiers may be held too. The base class does not get the key, so no line break is
    // added to the text.
    if (enter && event->modifiers().testFlag(Qt::ControlModifier)) {
        event->accept();
        Q_EMIT submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace tavrik
