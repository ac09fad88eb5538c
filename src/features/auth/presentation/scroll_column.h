#pragma once

#include <QScrollArea>

namespace tavrik {

// A page's content as one scrollable column: at most `maxWidth` wide, centred across, with a
// margin all round, and centred top to bottom when asked and there is room.
class ScrollColumn : public QScrollArea
{
    Q_OBJECT
public:
    ScrollColumn(QWidget *column, int maxWidth, bool centreVertically, int margin = 24,
                 QWidget *parent = nullptr);

    QWidget *column() const { return m_column; }

private:
    QWidget *m_column;
};

} // namespace tavrik
