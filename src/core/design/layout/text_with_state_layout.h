#pragma once

#include <QLayout>

namespace tavrik {

// A text from outside and the state beside it on one row, shared as textRoom::split says: the
// state (a status, a chip, a label with a button) keeps the width it asks for up to its share of
// the row, and the text takes the rest, where it wraps to its lines and is cut. Qt's box layouts
// take the same amount off every item that does not fit, so a text wider than the window left
// its neighbour three letters. The state stands at the row's end, or right after the text where
// the text is shorter than its room; it is placed at the top of the row or centred on it. A
// hidden text leaves the whole row to the state, a hidden state to the text. Mirrored in
// right-to-left layouts.
class TextWithStateLayout : public QLayout
{
public:
    enum class Placement { atEnd, afterText };

    TextWithStateLayout(QWidget *text, QWidget *state, int gap, QWidget *parent = nullptr);
    ~TextWithStateLayout() override;

    void setPlacement(Placement placement);
    // Qt::AlignTop (the default) or Qt::AlignVCenter.
    void setStateAlignment(Qt::Alignment alignment);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Places
    {
        QRect text;
        QRect state;
        int height = 0;
    };
    Places arrange(const QRect &area) const;

    QLayoutItem *m_text = nullptr;
    QLayoutItem *m_state = nullptr;
    int m_gap;
    Placement m_placement = Placement::atEnd;
    Qt::Alignment m_stateAlignment = Qt::AlignTop;
};

} // namespace tavrik
