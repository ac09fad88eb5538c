#pragma once

#include "core/design/theme/app_typography.h"
#include "core/design/theme/text_color.h"

#include <QTextLayout>
#include <QVarLengthArray>
#include <QWidget>

#include <optional>
#include <utility>

namespace tavrik {

// Text in a style of the type scale with its exact line height, wrapped, optionally cut to a
// number of lines with an ellipsis (textRoom says how many a text from outside takes where it
// stands); a cut text shows the whole of it in its tool tip, and its accessible name is always
// the whole text. The style and colour follow the installed theme. Always plain text: server or
// user text is never read as markup.
class TextBlock : public QWidget
{
    Q_OBJECT
public:
    explicit TextBlock(const QString &text = {}, TextRole role = TextRole::bodyMedium,
                       QWidget *parent = nullptr);
    // A new block in a colour role and weight besides its type role, as most screens make them.
    static TextBlock *styled(const QString &text, TextRole role,
                             TextColor color = TextColor::normal,
                             std::optional<int> weight = std::nullopt);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setRole(TextRole role);
    TextRole role() const { return m_role; }
    void setColorRole(TextColor color);
    // A fixed colour in place of a role (for status colours).
    void setColor(const QColor &color);
    void setWeight(std::optional<int> weight);
    void setLetterSpacing(std::optional<double> spacing);
    void setMaxLines(std::optional<int> lines);
    // A line through the text (a step that is done).
    void setStrikeOut(bool strikeOut);
    // Slanted type (a placeholder such as a missing price).
    void setItalic(bool italic);
    std::optional<int> maxLines() const { return m_maxLines; }
    void setAlignment(Qt::Alignment alignment);
    // Draws nothing while set (a title in flight is drawn by the flight).
    void setConcealed(bool concealed);
    bool isConcealed() const { return m_concealed; }

    // The style the text is drawn in now.
    TextStyle resolvedStyle() const;
    // Whether the last layout had to cut the text.
    bool isElided() const { return m_elided; }
    // The width of the widest piece the text can be wrapped between (a word, or a part of one
    // after a hyphen): a block narrower than that breaks the word inside.
    int longestWordWidth() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int layOut(int width) const; // returns the line count
    QFont layoutFont() const;
    int naturalWidth() const; // of the longest line
    int lineCount(int width) const;
    void invalidate();

    QString m_text;
    TextRole m_role;
    TextColor m_colorRole = TextColor::normal;
    std::optional<QColor> m_color;
    std::optional<int> m_weight;
    std::optional<double> m_letterSpacing;
    std::optional<int> m_maxLines;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_concealed = false;
    bool m_strikeOut = false;
    bool m_italic = false;

    mutable QTextLayout m_layout;
    mutable int m_layoutWidth = -1;
    mutable int m_lineCount = 0;
    mutable bool m_elided = false;
    mutable QString m_elidedTail;
    // A layout pass asks for the same few widths over and over, and every new layout shapes
    // the whole text again: the line counts of the last widths and the natural width are kept
    // until the text or its style changes.
    mutable QVarLengthArray<std::pair<int, int>, 8> m_lineCounts;
    mutable int m_naturalWidth = -1;
    mutable int m_longestWordWidth = -1;
};

} // namespace tavrik
