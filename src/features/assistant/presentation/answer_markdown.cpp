/*
 * Lays out an answer as a vertical column of separately read Markdown pieces. setMarkdown splits
 * the text and rebuilds pieces from the first difference on; setWidth passes the width to each
 * piece, and height and paint walk the same column with equal gaps. The two must agree on the
 * spacing, or the painted content would not fit the reported height.
 */
#include "features/assistant/presentation/answer_markdown.h"

#include <QPainter>
#include <QRegularExpression>

namespace tavrik {

namespace {

bool isBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}

// The opening or closing line of a fenced code block: its fence character and length.
std::optional<std::pair<QChar, int>> fenceOf(QStringView line)
{
    int indent = 0;
    // Up to three spaces may precede a fence: "   ```cpp" gives a backtick and 3, while four
    // spaces give none.
    while (indent < line.size() && indent < 4 && line.at(indent) == u' ')
        ++indent;
    if (indent >= 4 || indent >= line.size())
        return std::nullopt;
    const QChar mark = line.at(indent);
    if (mark != u'`' && mark != u'~')
        return std::nullopt;
    int length = 0;
    while (indent + length < line.size() && line.at(indent + length) == mark)
        ++length;
    if (length < 3)
        return std::nullopt;
    return std::pair{mark, length};
}

// A line after a blank one that surely begins a new top-level block: not indented (a list
// item's continuation is) and not a list item (which may continue the list above).
bool startsTopLevelBlock(QStringView line)
{
    // The marker must be followed by a space or the line's end, so "- x" and "12) y" are list
    // items but "**bold**" and "1.5 km" are not.
    static const QRegularExpression listItem(QStringLiteral(R"(^([-*+]|\d{1,9}[.)])(\s|$))"));
    if (line.isEmpty() || line.front().isSpace())
        return false;
    return !listItem.match(line.toString()).hasMatch();
}

} // namespace

AnswerMarkdown::AnswerMarkdown(const MarkdownLook &look)
    : m_look(look)
{
}

// Walks the lines once and cuts before a line that starts a new block. "# A", blank, "text",
// blank, "- x" gives two pieces, "# A" and "text" with its list, because a list item does not cut.
QStringList AnswerMarkdown::split(const QString &markdown)
{
    QStringList pieces;
    const QList<QStringView> lines = QStringView(markdown).split(u'\n');
    qsizetype start = 0; // the current piece's first line
    // The open fence's character and length; a length of 0: no code block is open.
    std::pair<QChar, int> fence{QChar(), 0};
    bool afterBlank = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines.at(i);
        if (fence.second > 0) {
            const auto closing = fenceOf(line);
            // A shorter run or the other fence character is still code: "```" does not close a
            // block opened with "````".
            if (closing && closing->first == fence.first && closing->second >= fence.second)
                fence = {QChar(), 0};
            continue;
        }
        if (isBlank(line)) {
            afterBlank = true;
            continue;
        }
        if (afterBlank && i > start && startsTopLevelBlock(line)) {
            QStringList piece;
            for (qsizetype j = start; j < i; ++j)
                piece.append(lines.at(j).toString());
            // Trimmed like the tail below, so a block that was last keeps the same text once
            // another follows it, and setMarkdown can keep its piece.
            pieces.append(piece.join(u'\n').trimmed());
            start = i;
        }
        afterBlank = false;
        fence = fenceOf(line).value_or(std::pair<QChar, int>{QChar(), 0});
    }
    QStringList last;
    for (qsizetype j = start; j < lines.size(); ++j)
        last.append(lines.at(j).toString());
    const QString tail = last.join(u'\n');
    // Empty input still gives one empty piece, so the result is never an empty list.
    if (!isBlank(tail) || pieces.isEmpty())
        pieces.append(tail.trimmed());
    return pieces;
}

void AnswerMarkdown::setMarkdown(const QString &markdown)
{
    const QStringList texts = split(markdown);
    std::size_t kept = 0;
    // Only the unbroken run of equal pieces at the front is kept. Going from A, B, C to A, D, C
    // keeps A and reads D and C again, so m_lastRead becomes 2.
    while (kept < m_pieces.size() && kept < std::size_t(texts.size()) &&
           m_pieces[kept]->markdown() == texts.at(qsizetype(kept)))
        ++kept;
    m_pieces.resize(kept);
    m_lastRead = 0;
    for (qsizetype i = qsizetype(kept); i < texts.size(); ++i) {
        m_pieces.push_back(std::make_unique<MarkdownPiece>(texts.at(i), m_look));
        // The width is negative until setWidth is first called; pieces made before that get theirs
        // from setWidth.
        if (m_width >= 0)
            m_pieces.back()->setWidth(m_width);
        ++m_lastRead;
    }
}

void AnswerMarkdown::setWidth(int width)
{
    m_width = width;
    for (const auto &piece : m_pieces)
        piece->setWidth(width);
}

int AnswerMarkdown::height() const
{
    int height = 0;
    for (const auto &piece : m_pieces)
        height += piece->height();
    if (m_pieces.size() > 1)
        height += int(m_pieces.size() - 1) * MarkdownLook::blockSpacing;
    return height;
}

void AnswerMarkdown::paint(QPainter &painter, const QRectF &clip) const
{
    double top = 0;
    for (const auto &piece : m_pieces) {
        const QRectF area(0, top, m_width, piece->height());
        if (area.intersects(clip)) {
            painter.save();
            painter.translate(0, top);
            // The clip moves up by as much as the painter moves down, so both are in the piece's
            // own coordinates.
            piece->paint(painter, clip.translated(0, -top));
            painter.restore();
        }
        top += piece->height() + MarkdownLook::blockSpacing;
        if (top > clip.bottom())
            break;
    }
}

} // namespace tavrik
