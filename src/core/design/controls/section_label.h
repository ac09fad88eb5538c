#pragma once

#include <QWidget>

namespace tavrik {

class TextBlock;

// A section heading: the text in upper case, labelSmall in the outline colour with the overline
// letter spacing, and 8 px of space below.
class SectionLabel : public QWidget
{
    Q_OBJECT
public:
    explicit SectionLabel(const QString &text, QWidget *parent = nullptr);

    QString text() const;

private:
    TextBlock *m_text;
};

} // namespace tavrik
