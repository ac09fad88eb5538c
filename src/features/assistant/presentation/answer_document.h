#pragma once

#include <QTextDocument>

namespace tavrik {

// A rendered answer. It never loads a resource: an answer's Markdown comes from the server, and
// an image or style sheet named in it (a local file, a Qt resource, a data: URL, a web address)
// must read nothing. Images are shown as their alternative text instead (MarkdownPiece).
class AnswerDocument : public QTextDocument
{
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

} // namespace tavrik
