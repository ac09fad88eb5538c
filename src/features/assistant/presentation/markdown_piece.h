#pragma once

#include "features/assistant/presentation/answer_document.h"
#include "features/assistant/presentation/markdown_look.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;

namespace tavrik {

// One run of whole top-level blocks of an answer's Markdown, read by Qt's reader in the GitHub
// dialect with raw HTML left as text, styled by a MarkdownLook and laid out at a width. Links are
// drawn but lead nowhere, nothing can be selected, images show their alternative text, and long
// words wrap anywhere.
class MarkdownPiece
{
public:
    MarkdownPiece(QString markdown, const MarkdownLook &look);

    const QString &markdown() const { return m_markdown; }
    const QTextDocument &document() const { return *m_document; }

    // Lays the piece out at that width (nothing when it already is).
    void setWidth(int width);
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Draws the piece with its top left corner at the painter's origin.
    void paint(QPainter &painter, const QRectF &clip) const;

private:
    void style();
    void findBoxes();

    struct TaskMark
    {
        QRectF rect;
        bool checked = false;
    };

    QString m_markdown;
    MarkdownLook m_look;
    std::unique_ptr<AnswerDocument> m_document;
    int m_width = -1;
    int m_height = 0;
    QList<QRectF> m_boxes; // code blocks and block quotes
    QList<TaskMark> m_taskMarks;
};

} // namespace tavrik
