/*
 * Turns one message into a row that can be measured, painted and read as plain text. A changed
 * message or style marks the row stale; the next layout rebuilds its text blocks, then places them
 * for the width asked for and remembers the height under that width. Painting and parts() use the
 * positions of the latest layout, and lay out again when the row is stale or was last placed for
 * another width. All positions are relative to the row's own top left corner, and the caller moves
 * the painter there.
 */
#include "features/assistant/presentation/chat_message_row.h"

#include "core/design/theme/app_theme.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "features/assistant/presentation/chat_texts.h"
#include "l10n/app_localizations.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrik {

namespace {

// Where an external message's text starts, right of the coloured bar. Layout and painting both use
// it, so wrapping and drawing agree.
constexpr int externalInset = ChatMessageRow::externalBar + 12;
constexpr int headerIconSize = 16;
constexpr int headerIconGap = 6;

std::unique_ptr<PlainTextLayout> plain(const QString &text, const AppTheme &theme, TextRole role,
                                       std::optional<int> weight = std::nullopt)
{
    QFont font = theme.font(role);
    if (weight)
        font.setWeight(static_cast<QFont::Weight>(*weight));
    return std::make_unique<PlainTextLayout>(text, font, theme.lineHeight(role));
}

// A small line under an answer: an info icon and its text.
void paintNote(QPainter &painter, const PlainTextLayout &text, int top, const QColor &color)
{
    const int size = ChatMessageRow::badgeIconSize;
    // The line is as tall as the taller of icon and text, and the icon is centred in it: beside a
    // text 6 taller than itself, it starts 3 lower.
    const int rowHeight = std::max(size, text.height());
    paintIcon(painter, QRectF(0, top + (rowHeight - size) / 2.0, size, size), glyph::info, size,
              color);
    // The 4 between icon and text is also subtracted from the text's width in layOutAnswer(); the
    // two must change together.
    text.paint(painter, QPointF(size + 4, top), color);
}

// Rounding up keeps a bubble at least as wide as its text: 100.2 becomes 101, where cutting off
// would give 100 and let the text run into the padding.
int ceilOf(double value)
{
    return int(std::ceil(value));
}

} // namespace

ChatMessageRow::ChatMessageRow(ChatMessage message)
    : m_message(std::move(message))
{
    // Reads m_message, as the parameter has been moved from by now. A card on a message of any
    // other role is ignored.
    if (m_message.role == ChatRole::assistant && m_message.card)
        m_card = std::make_unique<ContextCard>(*m_message.card);
}

ChatMessageRow::Kind ChatMessageRow::kind() const
{
    if (m_message.role == ChatRole::assistant)
        return Kind::answer;
    return m_message.isOwnMessage() ? Kind::own : Kind::external;
}

// The order decides which state wins: a failure comes before unrecognised, and both come before
// the body. An answer with a card and no text is none.
ChatMessageRow::Content ChatMessageRow::content() const
{
    if (m_message.failure)
        return Content::failure;
    if (m_message.unrecognised)
        return Content::unrecognised;
    if (!m_message.body.isEmpty())
        return Content::body;
    return Content::none;
}

// The badge needs something to speak of, a text or a card, and gives way to a failure or an
// unrecognised answer.
bool ChatMessageRow::showsBadge() const
{
    return m_message.fromFallback && !m_message.failure && !m_message.unrecognised &&
           (!m_message.body.isEmpty() || m_message.card.has_value());
}

bool ChatMessageRow::showsShortened() const
{
    return kind() == Kind::answer && m_message.shortened && !m_message.body.isEmpty();
}

// A label that is missing or made of spaces alone falls back to the general wording.
QString ChatMessageRow::externalAuthor(const AppLocalizations &l10n) const
{
    const QString label = m_message.sourceLabel.value_or(QString()).trimmed();
    return label.isEmpty() ? l10n.chatCustomerMessage() : label;
}

// A failed answer still shows the text that came before the failure; one with no text shows the
// failure alone.
bool ChatMessageRow::showsMarkdown() const
{
    const Content shown = content();
    return shown == Content::body || shown == Content::unrecognised ||
           (shown == Content::failure && !m_message.body.isEmpty());
}

// An unrecognised answer's own body is replaced by the standard reply, whereas a failure keeps its
// body.
QString ChatMessageRow::markdownText(const AppLocalizations &l10n) const
{
    return content() == Content::unrecognised ? cannotAnswer(l10n) : m_message.body;
}

// Gives an answer's pieces in the order layOutAnswer() stacks them: name, text, shortened note,
// failure, card, badge. A piece added to one belongs at the same place in the other.
QString ChatMessageRow::text(const AppLocalizations &l10n) const
{
    switch (kind()) {
    case Kind::own:
        return m_message.body;
    case Kind::external:
        return externalAuthor(l10n) + u'\n' + l10n.chatExternalNote() + u'\n' + m_message.body;
    case Kind::answer:
        break;
    }
    QStringList parts{assistantName};
    switch (content()) {
    case Content::failure:
        if (!m_message.body.isEmpty())
            parts.append(m_message.body); // what came before the failure or the stop
        parts.append(failureText(*m_message.failure, l10n));
        break;
    case Content::unrecognised:
    case Content::body:
        parts.append(markdownText(l10n));
        break;
    case Content::none:
        break;
    }
    // Index 0 is the name and index 1 the text, which showsShortened() guarantees by requiring a
    // body. So name, text, failure becomes name, text, note, failure.
    if (showsShortened())
        parts.insert(2, l10n.chatAnswerShortened()); // right under the text it speaks of
    if (m_card)
        parts.append(m_card->accessibleName(l10n));
    if (showsBadge())
        parts.append(l10n.chatNotAiBadge());
    return parts.join(u'\n');
}

// Returns whether anything changed; an equal message keeps its layouts and heights.
bool ChatMessageRow::setMessage(const ChatMessage &message)
{
    if (message == m_message)
        return false;
    // A card of the same kind is kept as an object, so its figure and its counting carry on while
    // the answer's text streams in. An absent card compares unequal to any kind.
    const bool cardKept = m_card && message.card == m_card->kind();
    m_message = message;
    if (!cardKept)
        m_card = m_message.role == ChatRole::assistant && m_message.card
                     ? std::make_unique<ContextCard>(*m_message.card)
                     : nullptr;
    m_stale = true;
    m_heights.clear();
    // No row has a width of -1, so the next parts() or paint() is sure to lay out.
    m_laidOutWidth = -1;
    return true;
}

void ChatMessageRow::restyle()
{
    // The markdown is built with the look of its time, so a new style needs a new one.
    // setMessage() keeps it and just gives it new text at the next layout.
    m_markdown.reset();
    m_stale = true;
    m_heights.clear();
    m_laidOutWidth = -1;
}

// Heights are remembered for each width since the last change, so going back to an earlier width
// costs no new measuring.
std::optional<int> ChatMessageRow::knownHeight(int width) const
{
    const auto found = m_heights.constFind(width);
    if (m_stale || found == m_heights.constEnd())
        return std::nullopt;
    return *found;
}

// A remembered height is returned without placing anything, so the positions may still belong to
// another width; parts() and paint() check m_laidOutWidth for that reason.
int ChatMessageRow::height(const ChatRowStyle &style, int width)
{
    if (const auto known = knownHeight(width))
        return *known;
    layOut(style, width);
    return m_heights.value(width);
}

int ChatMessageRow::lastReadPieces() const
{
    return m_markdown ? m_markdown->lastReadPieces() : 0;
}

// A guess from character counts, with no text laid out, so that rows out of view cost little. It
// may be off either way; the list corrects its offsets once the row is measured.
int ChatMessageRow::estimate(const ChatRowStyle &style, int width) const
{
    const AppTheme &theme = *style.theme;
    const double line = theme.lineHeight(TextRole::bodyLarge);
    // Takes a character as half the font size wide. pixelSize() is -1 for a font set in points,
    // and the max below then keeps the divisor at 1.
    const double charWidth = theme.font(TextRole::bodyLarge).pixelSize() * 0.5;
    const int perLine = std::max(1, int((width - 2 * bubblePaddingH) / std::max(1.0, charWidth)));
    int lines = 0;
    // With 50 characters to a line, a paragraph of 120 counts 1 + 120 / 50 = 3 lines, and an empty
    // one counts 1.
    for (const QStringView paragraph : QStringView(m_message.body).split(u'\n'))
        lines += 1 + int(paragraph.size()) / perLine;
    const int text = int(lines * line);
    switch (kind()) {
    case Kind::own:
        return text + 2 * bubblePaddingV;
    case Kind::external:
        // The three extra lines stand for the author, the note and the gaps around them.
        return text + 2 * bubblePaddingV + int(3 * line);
    case Kind::answer:
        break;
    }
    const int label = int(theme.lineHeight(TextRole::labelSmall)) + labelGap;
    const int card = m_card ? m_card->height(theme) + cardGap : 0;
    // Anything other than a plain body is taken as two lines, such as a failure's text or the
    // standard reply.
    int shown = content() == Content::body ? text : int(2 * line);
    if (content() == Content::failure && !m_message.body.isEmpty())
        shown += text; // the words before the failure
    if (showsShortened())
        shown += int(theme.lineHeight(TextRole::labelSmall)) + badgeGap;
    return label + card + shown;
}

// Works in two steps: a stale row rebuilds its text blocks, then the blocks are placed for this
// width. A mere change of width skips the first step.
void ChatMessageRow::layOut(const ChatRowStyle &style, int width)
{
    if (m_stale) {
        const AppTheme &theme = *style.theme;
        const AppLocalizations &l10n = *style.l10n;
        // All are dropped first because placing and painting an answer go by which blocks exist:
        // one left over from the former message would be drawn again.
        m_body.reset();
        m_author.reset();
        m_note.reset();
        m_label.reset();
        m_failure.reset();
        m_shortened.reset();
        m_badge.reset();
        switch (kind()) {
        case Kind::own:
            m_body = plain(m_message.body, theme, TextRole::bodyLarge);
            break;
        case Kind::external:
            m_author = plain(externalAuthor(l10n), theme, TextRole::labelMedium, 600);
            m_note = plain(l10n.chatExternalNote(), theme, TextRole::labelSmall);
            m_body = plain(m_message.body, theme, TextRole::bodyLarge);
            break;
        case Kind::answer:
            m_label = plain(assistantName, theme, TextRole::labelSmall);
            if (content() == Content::failure)
                m_failure =
                    plain(failureText(*m_message.failure, l10n), theme, TextRole::bodyMedium);
            if (showsMarkdown()) {
                // An existing markdown is reused for the new text instead of being built afresh
                // with each change of a streaming answer.
                if (!m_markdown)
                    m_markdown = std::make_unique<AnswerMarkdown>(style.look);
                m_markdown->setMarkdown(markdownText(l10n));
            } else {
                // A null markdown tells layOutAnswer() and paintAnswer() that there is no text to
                // show.
                m_markdown.reset();
            }
            if (showsShortened())
                m_shortened = plain(l10n.chatAnswerShortened(), theme, TextRole::labelSmall);
            if (showsBadge())
                m_badge = plain(l10n.chatNotAiBadge(), theme, TextRole::labelSmall);
            break;
        }
        m_stale = false;
    }
    int height = 0;
    switch (kind()) {
    case Kind::own:
        height = layOutOwn(style, width);
        break;
    case Kind::external:
        height = layOutExternal(style, width);
        break;
    case Kind::answer:
        height = layOutAnswer(style, width);
        break;
    }
    m_laidOutWidth = width;
    m_heights.insert(width, height);
}

// The text wraps at the widest bubble allowed, then the bubble shrinks to the width the text
// really takes, so a short message gets a short bubble.
int ChatMessageRow::layOutOwn(const ChatRowStyle &style, int width)
{
    const int maxBubble = std::min(width, int(style.windowWidth * ChatRowStyle::ownBubbleShare));
    m_body->setWidth(maxBubble - 2 * bubblePaddingH);
    const int bubbleWidth =
        std::min(maxBubble, ceilOf(m_body->naturalWidth()) + 2 * bubblePaddingH);
    // Pushed to the right edge: in a row of 448, a bubble 200 wide starts at 248.
    m_bubble = QRect(width - bubbleWidth, 0, bubbleWidth, m_body->height() + 2 * bubblePaddingV);
    return m_bubble.height();
}

int ChatMessageRow::layOutExternal(const ChatRowStyle &style, int width)
{
    const int maxBubble =
        std::min(width, int(style.windowWidth * ChatRowStyle::externalBubbleShare));
    const int textWidth = maxBubble - externalInset - bubblePaddingH;
    // The author shares its line with the icon, 16 + 6 = 22 less than the full width; the same 22
    // is added back when the natural widths are compared.
    m_author->setWidth(textWidth - headerIconSize - headerIconGap);
    m_note->setWidth(textWidth);
    m_body->setWidth(textWidth);
    const double natural = std::max({m_author->naturalWidth() + headerIconSize + headerIconGap,
                                     m_note->naturalWidth(), m_body->naturalWidth()});
    const int bubbleWidth = std::min(maxBubble, ceilOf(natural) + externalInset + bubblePaddingH);
    const int header = std::max(headerIconSize, m_author->height());
    // The 2 under the header and the 8 under the note are repeated in paintExternal(), which adds
    // up the same steps; a change here must be made there too.
    const int height =
        bubblePaddingV + header + 2 + m_note->height() + 8 + m_body->height() + bubblePaddingV;
    m_bubble = QRect(0, 0, bubbleWidth, height);
    return height;
}

// Stacks the blocks from the top, with y as the next free position, and returns the total height.
// Comparing y with m_contentTop tells whether anything stands under the label yet, so the first
// block gets no gap above it.
int ChatMessageRow::layOutAnswer(const ChatRowStyle &style, int width)
{
    m_label->setWidth(width);
    int y = m_label->height() + labelGap;
    m_contentTop = y;
    if (m_markdown) {
        m_markdown->setWidth(width);
        y += m_markdown->height();
    }
    if (m_shortened) {
        m_shortened->setWidth(width - badgeIconSize - 4);
        // No such test is needed here, as a shortened note comes with a body and so has text above
        // it.
        y += badgeGap;
        m_shortenedTop = y;
        y += std::max(badgeIconSize, m_shortened->height());
    }
    if (m_failure) {
        if (y > m_contentTop)
            y += badgeGap;
        m_failureTop = y;
        m_failure->setWidth(width - failureIconSize - 8);
        y += std::max(failureIconSize, m_failure->height());
    }
    if (m_card) {
        if (y > m_contentTop)
            y += cardGap;
        m_cardRect = QRect(0, y, m_card->width(width), m_card->height(*style.theme));
        // QRect::bottom() is one less than top plus height: a card at 100 that is 60 high has its
        // bottom at 159, so the next free position is 160.
        y = m_cardRect.bottom() + 1;
    }
    if (m_badge) {
        m_badge->setWidth(width - badgeIconSize - 4);
        if (y > m_contentTop)
            y += badgeGap;
        m_badgeTop = y;
        y += std::max(badgeIconSize, m_badge->height());
    }
    return y;
}

// The card is the one pressable part, so a row without one answers at once, with no layout. Its
// rect is in row coordinates.
QList<RowPart> ChatMessageRow::parts(const ChatRowStyle &style, int width)
{
    if (!m_card)
        return {};
    // m_cardRect is set during layout and would otherwise be that of another width or message.
    if (m_stale || m_laidOutWidth != width)
        layOut(style, width);
    return {RowPart{cardPart, m_cardRect, m_card->accessibleName(*style.l10n), true}};
}

// Draws from the painter's origin. The clip, in row coordinates, is passed on to the answer's
// markdown; the bubbles are drawn whole.
void ChatMessageRow::paint(QPainter &painter, const ChatRowStyle &style, int width,
                           const QRect &clip, RowPartLook cardLook)
{
    if (m_stale || m_laidOutWidth != width)
        layOut(style, width);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind()) {
    case Kind::own:
        paintOwn(painter, style, width);
        break;
    case Kind::external:
        paintExternal(painter, style);
        break;
    case Kind::answer:
        paintAnswer(painter, style, clip);
        break;
    }
    if (m_card) {
        RowPaintState state;
        state.tappable = true;
        state.hovered = cardLook.hovered;
        state.focused = cardLook.focused;
        state.pressed = cardLook.pressed ? 1.0 : 0.0;
        m_card->paint(painter, m_cardRect, *style.theme, *style.l10n, state);
        // Drawn after the card so that the ring lies on top of it.
        if (cardLook.focused)
            paintPartFocusRing(painter, m_cardRect, tokens::cardRadius);
    }
    painter.restore();
}

void ChatMessageRow::paintOwn(QPainter &painter, const ChatRowStyle &style, int)
{
    const ColorScheme &colors = style.theme->colors();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.surfaceContainerHighest);
    painter.drawRoundedRect(m_bubble, bubbleRadius, bubbleRadius);
    m_body->paint(painter, m_bubble.topLeft() + QPoint(bubblePaddingH, bubblePaddingV),
                  colors.onSurface);
}

void ChatMessageRow::paintExternal(QPainter &painter, const ChatRowStyle &style)
{
    const ColorScheme &colors = style.theme->colors();
    const QColor info = style.theme->statusColors().info;
    QPainterPath shape;
    shape.addRoundedRect(m_bubble, bubbleRadius, bubbleRadius);
    painter.setPen(Qt::NoPen);
    painter.fillPath(shape, colors.surfaceContainerLow);
    painter.save();
    // Clipping to the bubble gives the straight bar the bubble's rounded corners. The restore
    // lifts the clip before the texts are drawn.
    painter.setClipPath(shape);
    painter.fillRect(QRect(m_bubble.left(), m_bubble.top(), externalBar, m_bubble.height()), info);
    painter.restore();

    const int left = m_bubble.left() + externalInset;
    int y = m_bubble.top() + bubblePaddingV;
    const int header = std::max(headerIconSize, m_author->height());
    paintIcon(painter,
              QRectF(left, y + (header - headerIconSize) / 2.0, headerIconSize, headerIconSize),
              glyph::chat, headerIconSize, info);
    m_author->paint(painter, QPointF(left + headerIconSize + headerIconGap, y), info);
    y += header + 2;
    m_note->paint(painter, QPointF(left, y), colors.onSurfaceVariant);
    y += m_note->height() + 8;
    m_body->paint(painter, QPointF(left, y), colors.onSurface);
}

// Uses the positions layOutAnswer() stored, which paint() has made sure fit this message and
// width.
void ChatMessageRow::paintAnswer(QPainter &painter, const ChatRowStyle &style, const QRect &clip)
{
    const ColorScheme &colors = style.theme->colors();
    m_label->paint(painter, QPointF(0, 0), colors.onSurfaceVariant);
    if (m_markdown) {
        painter.save();
        painter.translate(0, m_contentTop);
        // The painter moves down by m_contentTop, so the clip moves up by as much: a clip from 100
        // with the content at 20 starts at 80 in the markdown.
        m_markdown->paint(painter, QRectF(clip).translated(0, -m_contentTop));
        painter.restore();
    }
    if (m_shortened)
        paintNote(painter, *m_shortened, m_shortenedTop, colors.onSurfaceVariant);
    if (m_failure) {
        // The failure is present whenever m_failure is: the block is built for that state alone,
        // and a changed message has the blocks rebuilt before painting.
        const AssistantFailure failure = *m_message.failure;
        // Only the icon tells an error from a milder stop; the text has the same colour in both
        // cases.
        const QColor iconColor = isErrorFailure(failure) ? colors.error : colors.onSurfaceVariant;
        paintIcon(painter, QRectF(0, m_failureTop, failureIconSize, failureIconSize),
                  failureIcon(failure), failureIconSize, iconColor);
        m_failure->paint(painter, QPointF(failureIconSize + 8, m_failureTop),
                         colors.onSurfaceVariant);
    }
    if (m_badge)
        paintNote(painter, *m_badge, m_badgeTop, colors.onSurfaceVariant);
}

} // namespace tavrik
