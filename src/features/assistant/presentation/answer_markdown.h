#pragma once

#include "features/assistant/presentation/markdown_look.h"
#include "features/assistant/presentation/markdown_piece.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;

namespace tavrik {

// An answer's Markdown, read as a column of pieces cut where one top-level block ends and the
// next begins (a blank line outside a code fence, followed by a line that neither is indented
// nor starts a list item). As an answer streams in, only its last piece changes: the pieces
// before it keep their document and layout, so a long answer's growth costs what its last block
// costs.
class AnswerMarkdown
{
public:
    explicit AnswerMarkdown(const MarkdownLook &look);

    // Takes the answer's text; the pieces whose text is unchanged are kept as they are.
    void setMarkdown(const QString &markdown);
    void setWidth(int width);
    int height() const;
    void paint(QPainter &painter, const QRectF &clip) const;

    // How many pieces were read again by the last setMarkdown.
    int lastReadPieces() const { return m_lastRead; }
    const std::vector<std::unique_ptr<MarkdownPiece>> &pieces() const { return m_pieces; }

    // The Markdown cut into pieces.
    static QStringList split(const QString &markdown);

private:
    MarkdownLook m_look;
    std::vector<std::unique_ptr<MarkdownPiece>> m_pieces;
    int m_width = -1;
    int m_lastRead = 0;
};

} // namespace tavrik
