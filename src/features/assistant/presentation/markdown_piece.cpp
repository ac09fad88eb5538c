/*
 * Turns an answer's Markdown into a styled text document and paints it with rounded boxes behind
 * code and quotes and with marks beside tasks. The constructor parses and styles once; setWidth
 * lays the text out, takes its height and has findBoxes derive the boxes and marks from the line
 * positions. paint only draws what these left, so a width must be set before the first painting.
 * style and findBoxes both sort blocks with kindOf, so the block properties it reads must survive
 * the styling wherever findBoxes relies on them.
 */
#include "features/assistant/presentation/markdown_piece.h"

#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>

namespace tavrik {

namespace {

// Set on a task item's block: whether it is done.
constexpr int taskMarkProperty = QTextFormat::UserProperty + 1;
// With the 4 pixels between mark and text this takes 22, which fits into one list indent of 24.
constexpr int taskMarkSize = 18;

// The GitHub dialect brings tables, task lists and strikethrough; with the second flag, HTML in an
// answer is not read as markup.
const QTextDocument::MarkdownFeatures readerFeatures(QTextDocument::MarkdownDialectGitHub |
                                                     QTextDocument::MarkdownNoHTML);

enum class BlockKind { spacer, paragraph, heading, code, quote, listItem, tableCell };

// The first test that matches wins, so the order matters: a list item or heading inside a quote
// counts as quote and stays in its box, and whatever stands in a table counts as a cell.
BlockKind kindOf(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    if (QTextCursor(block).currentTable())
        return BlockKind::tableCell;
    if (format.hasProperty(QTextFormat::BlockCodeFence) ||
        format.hasProperty(QTextFormat::BlockCodeLanguage) || format.nonBreakableLines())
        return BlockKind::code;
    if (format.property(QTextFormat::BlockQuoteLevel).toInt() > 0)
        return BlockKind::quote;
    if (block.textList())
        return BlockKind::listItem;
    if (format.headingLevel() > 0)
        return BlockKind::heading;
    // A horizontal rule is an empty block too, so it is told apart by its property; as a spacer it
    // would lose its height and margins.
    if (block.text().isEmpty() &&
        !format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
        return BlockKind::spacer; // the reader puts one before and after a table
    return BlockKind::paragraph;
}

bool isBox(BlockKind kind)
{
    return kind == BlockKind::code || kind == BlockKind::quote;
}

// Images become their alternative text: nothing is ever loaded for an answer.
void replaceImages(QTextDocument &document)
{
    struct Image
    {
        int position;
        QString alt;
        QTextCharFormat format;
    };
    // The images are gathered first and replaced afterwards, because editing the document would
    // upset the fragment iterators.
    QList<Image> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const QTextImageFormat image = fragment.charFormat().toImageFormat();
            QTextCharFormat plain;
            // The weight and slant carry over, so an image within bold text leaves bold words. The
            // image format itself must not, or the text would still count as an image.
            plain.setFontWeight(image.fontWeight());
            plain.setFontItalic(image.fontItalic());
            // Each image is one character in the document, and neighbours with equal formats share
            // a fragment: a fragment of length 3 stands for three images.
            for (int i = 0; i < fragment.length(); ++i)
                images.append({fragment.position() + i,
                               image.property(QTextFormat::ImageAltText).toString(), plain});
        }
    }
    // Goes from the last to the first, because a replacement shifts everything after it: five
    // letters for the image at position 10 move later positions by 4 and leave earlier ones valid.
    for (auto it = images.crbegin(); it != images.crend(); ++it) {
        QTextCursor cursor(&document);
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + 1, QTextCursor::KeepAnchor);
        // Replaces the selected character; an image without alternative text simply disappears.
        cursor.insertText(it->alt, it->format);
    }
}

// Levels from 3 up share one font, so a heading of level 5 looks like one of level 3.
QFont baseFont(BlockKind kind, int headingLevel, const MarkdownLook &look)
{
    if (kind == BlockKind::code)
        return look.code;
    if (kind == BlockKind::heading)
        return headingLevel == 1   ? look.heading1
               : headingLevel == 2 ? look.heading2
                                   : look.heading3;
    return look.body;
}

// Starts from an empty format, so only what is copied here survives from the reader: fixed pitch,
// weight, slant, strikethrough and links. Anything else the text should keep has to be added here.
QTextCharFormat styledFormat(const QTextCharFormat &read, BlockKind kind, int headingLevel,
                             const MarkdownLook &look)
{
    QTextCharFormat format;
    QFont font = baseFont(kind, headingLevel, look);
    // Runs in a code block are excluded, as findBoxes already provides a box behind the whole
    // block.
    const bool inlineCode = kind != BlockKind::code && read.fontFixedPitch();
    if (inlineCode)
        font = look.code;
    // A bold run of weight 700 comes out at the look's strong weight, 600 by default. Headings are
    // left out so that they keep the weight of their theme font.
    if (kind != BlockKind::heading && read.fontWeight() >= QFont::DemiBold)
        font.setWeight(static_cast<QFont::Weight>(look.strongWeight));
    font.setItalic(read.fontItalic());
    font.setStrikeOut(read.fontStrikeOut());
    // Sets every font property, also those the font leaves at their defaults, so nothing is filled
    // in from the document's default font.
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    if (inlineCode)
        format.setBackground(look.box);
    if (read.isAnchor()) {
        // Drawn as a link; nothing follows it (no handler, no cursor change).
        format.setAnchor(true);
        format.setAnchorHref(read.anchorHref());
        format.setForeground(look.link);
        format.setFontUnderline(true);
    }
    return format;
}

void styleCharacters(QTextBlock block, BlockKind kind, const MarkdownLook &look)
{
    const int level = block.blockFormat().headingLevel();
    // Collected before any change, since setting a format can split or join the fragments being
    // walked.
    QList<std::pair<std::pair<int, int>, QTextCharFormat>> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        runs.append({{fragment.position(), fragment.length()},
                     styledFormat(fragment.charFormat(), kind, level, look)});
    }
    QTextCursor cursor(block);
    for (const auto &[range, format] : runs) {
        cursor.setPosition(range.first);
        cursor.setPosition(range.first + range.second, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    // The block's own character format sets the height of an empty line.
    QTextCursor whole(block);
    whole.setBlockCharFormat(styledFormat({}, kind, level, look));
}

// Code and headings are measured by their own fonts; other kinds use the theme's line height for
// body text, rounded to a whole pixel.
int lineHeightOf(BlockKind kind, int headingLevel, const MarkdownLook &look)
{
    if (kind == BlockKind::code || kind == BlockKind::heading)
        return QFontMetrics(baseFont(kind, headingLevel, look)).height();
    return qRound(look.lineHeight);
}

} // namespace

MarkdownPiece::MarkdownPiece(QString markdown, const MarkdownLook &look)
    : m_markdown(std::move(markdown))
    , m_look(look)
    , m_document(std::make_unique<AnswerDocument>())
{
    // Styling edits every block, and without undo the document keeps no history of those edits.
    m_document->setUndoRedoEnabled(false);
    m_document->setDocumentMargin(0);
    m_document->setIndentWidth(MarkdownLook::listIndent);
    m_document->setDefaultFont(look.body);
    QTextOption option = m_document->defaultTextOption();
    // A word or address wider than the piece is broken inside, so that it does not run past the
    // right edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_document->setDefaultTextOption(option);
    m_document->setMarkdown(m_markdown, readerFeatures);
    style();
}

// Walks the blocks once, in order, and gives each its fonts, margins and line height. The gap
// above a block depends on what came before, which the loop carries in previous, previousList and
// first. Images go first, so that their alternative text is styled like the words around it.
void MarkdownPiece::style()
{
    replaceImages(*m_document);
    const int padding = MarkdownLook::boxPadding;
    BlockKind previous = BlockKind::spacer;
    const QTextList *previousList = nullptr;
    QTextBlock last;
    std::optional<BlockKind> firstKind;
    bool first = true;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const BlockKind kind = kindOf(block);
        const int level = block.blockFormat().headingLevel();
        styleCharacters(block, kind, m_look);
        QTextBlockFormat format = block.blockFormat();
        // From here on kindOf recognises code only by its fence or language property, so those two
        // must stay on the block.
        format.setNonBreakableLines(false); // long code lines wrap like long words
        format.setTopMargin(0);
        format.setBottomMargin(0);
        if (kind == BlockKind::spacer) {
            format.setLineHeight(0, QTextBlockFormat::FixedHeight);
            QTextCursor(block).setBlockFormat(format);
            // previous and first stay as they were, so the next block's gap is measured from the
            // block before the spacer, not from the spacer.
            continue;
        }
        if (kind == BlockKind::tableCell) {
            QTextCursor(block).setBlockFormat(format);
            // True only for the first block of the first cell, so the table as a whole is
            // formatted once, however many cells follow.
            if (QTextTable *table = QTextCursor(block).currentTable();
                table && table->firstPosition() == block.position()) {
                QTextTableFormat tableFormat = table->format();
                tableFormat.setTopMargin(first ? 0 : MarkdownLook::blockSpacing);
                tableFormat.setBottomMargin(0);
                tableFormat.setBorder(1);
                tableFormat.setBorderBrush(m_look.rule);
                tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                tableFormat.setBorderCollapse(true);
                tableFormat.setCellPadding(6);
                tableFormat.setCellSpacing(0);
                table->setFormat(tableFormat);
            }
            previous = kind;
            if (first)
                firstKind = kind;
            first = false;
            continue;
        }
        // List items belong together only within the same list; an item of another or a nested
        // list gets the larger gap.
        const bool sameGroup = !first && previous == kind &&
                               (kind == BlockKind::code || kind == BlockKind::quote ||
                                (kind == BlockKind::listItem && block.textList() == previousList));
        // Qt collapses the margins of neighbouring blocks (the larger one counts), so each
        // block's top margin holds the whole gap above it, a box's padding included.
        int top = 0;
        if (first)
            top = 0; // the document's own margin (below) holds a first box's padding
        else if (sameGroup)
            top = kind == BlockKind::listItem ? MarkdownLook::listItemSpacing
                  : kind == BlockKind::code   ? 0
                                              : MarkdownLook::blockSpacing;
        else
            top = MarkdownLook::blockSpacing + (isBox(kind) ? padding : 0) +
                  (isBox(previous) ? padding : 0);
        // A paragraph below a paragraph gets 12, a quote below a paragraph 12 + 12 = 24, and code
        // below a quote 12 + 12 + 12 = 36. A further line of the same code gets 0, so its lines
        // stay close.
        format.setTopMargin(top);
        if (isBox(kind)) {
            const int quoteLevel = format.property(QTextFormat::BlockQuoteLevel).toInt();
            // A quote of level 1 starts at 12, one of level 2 at 12 + 24 = 36. Code outside a
            // quote has level 0, and the clamp keeps it at 12.
            format.setLeftMargin(padding + std::max(0, quoteLevel - 1) * MarkdownLook::listIndent);
            format.setRightMargin(padding);
            // The left margin alone places a box, so code inside a list is not also pushed in by
            // the list's depth.
            format.setIndent(0);
        }
        // A minimum, not a fixed height, so a line with a taller font can still grow.
        format.setLineHeight(lineHeightOf(kind, level, m_look), QTextBlockFormat::MinimumHeight);
        const QTextList *list = block.textList();
        if (format.marker() != QTextBlockFormat::MarkerType::NoMarker && list) {
            // A task: its own mark in place of the bullet (drawn by paint), at the list's indent.
            format.setProperty(taskMarkProperty,
                               format.marker() == QTextBlockFormat::MarkerType::Checked);
            format.setMarker(QTextBlockFormat::MarkerType::NoMarker);
            // Read while the block still belongs to the list; once out of it, the block would
            // otherwise lose its indent.
            format.setIndent(list->format().indent());
            // A later kindOf no longer sees a list item here, which is why findBoxes looks for the
            // task property instead.
            format.setObjectIndex(-1); // out of the list: no bullet
        }
        QTextCursor(block).setBlockFormat(format);
        previous = kind;
        // Holds the list the block had before a task left it, so consecutive tasks still count as
        // one group.
        previousList = list;
        last = block;
        if (first)
            firstKind = kind;
        first = false;
    }
    // The first block's top margin and the last one's bottom margin do not count in Qt's
    // layout: the piece's own margins hold the padding of a box at either end.
    QTextFrameFormat frame = m_document->rootFrame()->frameFormat();
    // With a box first, its first line starts 12 down, and findBoxes takes the same 12 off again,
    // so the box begins at 0.
    frame.setTopMargin(firstKind && isBox(*firstKind) ? padding : 0);
    frame.setBottomMargin(last.isValid() && isBox(kindOf(last)) ? padding : 0);
    m_document->rootFrame()->setFrameFormat(frame);
}

// The same width again costs nothing. Otherwise the order counts: the text width triggers the
// layout that both the height and the line positions in findBoxes come from. The height is rounded
// up, so 100.2 becomes 101.
void MarkdownPiece::setWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    m_document->setTextWidth(width);
    m_height = qCeil(m_document->size().height());
    findBoxes();
}

// Joins neighbouring blocks of the same boxed kind into one rectangle and notes where the task
// marks go. Both lists are rebuilt from scratch, since a new width moves the lines.
void MarkdownPiece::findBoxes()
{
    m_boxes.clear();
    m_taskMarks.clear();
    const int padding = MarkdownLook::boxPadding;
    QRectF box;
    BlockKind boxKind = BlockKind::spacer;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const BlockKind kind = kindOf(block);
        // Any change of kind closes the open box, even a spacer, because this comes before the
        // check for lines.
        if (box.isValid() && kind != boxKind) {
            m_boxes.append(box);
            box = QRectF();
        }
        const QTextLayout *layout = block.layout();
        // The code below asks for the first line, so a block without any is passed over.
        if (!layout || layout->lineCount() == 0)
            continue;
        // An open task holds false, which is still a valid value: isValid tells that it is a task,
        // toBool whether it is done.
        if (const QVariant task = block.blockFormat().property(taskMarkProperty); task.isValid()) {
            const QTextLine line = layout->lineAt(0);
            const QPointF at = layout->position() + line.position();
            m_taskMarks.append(
                {QRectF(at.x() - taskMarkSize - 4, at.y() + (line.height() - taskMarkSize) / 2,
                        taskMarkSize, taskMarkSize),
                 task.toBool()});
        }
        if (!isBox(kind))
            continue;
        // The block's lines, in document coordinates, with the padding around them.
        const QPointF origin = layout->position();
        const QTextLine firstLine = layout->lineAt(0);
        const QTextLine lastLine = layout->lineAt(layout->lineCount() - 1);
        // The right edge is the piece's width, not the text's, so boxes have equal right edges. On
        // the left the padding undoes the block's margin: a quote of level 1 begins at 0, one of
        // level 2 at 24.
        const QRectF rect(
            QPointF(origin.x() + firstLine.x() - padding, origin.y() + firstLine.y() - padding),
            QPointF(m_width, origin.y() + lastLine.y() + lastLine.height() + padding));
        // A nested quote is taken into the box of the quote around it, so both share one
        // background.
        box = box.isValid() ? box.united(rect) : rect;
        boxKind = kind;
    }
    // No later block closes a box that reaches the end of the document.
    if (box.isValid())
        m_boxes.append(box);
}

// The order sets the layers: boxes first, so the text lies on top of them, then the marks. Boxes
// and marks outside the clip are skipped, and the painter's state is restored at the end.
void MarkdownPiece::paint(QPainter &painter, const QRectF &clip) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_look.box);
    for (const QRectF &box : m_boxes) {
        if (box.intersects(clip))
            painter.drawRoundedRect(box, MarkdownLook::boxRadius, MarkdownLook::boxRadius);
    }
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    // styledFormat gives only links a colour of their own, so all other text is drawn in this one.
    context.palette.setColor(QPalette::Text, m_look.text);
    context.palette.setColor(QPalette::Link, m_look.link);
    m_document->documentLayout()->draw(&painter, context);
    for (const TaskMark &mark : m_taskMarks) {
        if (mark.rect.intersects(clip))
            paintIcon(painter, mark.rect,
                      mark.checked ? glyph::checkBox : glyph::checkBoxOutlineBlank, taskMarkSize,
                      mark.checked ? m_look.link : m_look.muted, mark.checked ? 1.0 : 0.0);
    }
    painter.restore();
}

} // namespace tavrik
