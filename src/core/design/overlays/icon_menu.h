#pragma once

#include <QList>
#include <QMenu>

namespace tavrik {

// A context menu of rows 48 high, each an icon and a text that the menu paints itself; a
// dangerous row (a delete that cannot be undone) in the theme's error colour, icon and text
// alike. The style paints only the rows' backgrounds, so hover and keyboard highlight stay the
// platform's.
class IconMenu : public QMenu
{
    Q_OBJECT
public:
    explicit IconMenu(QWidget *parent = nullptr);

    // Adds a row at the end.
    QAction *addRow(char32_t icon, const QString &label, bool danger = false);

    // The colour of a row's icon and text.
    QColor rowColor(const QAction *action) const;

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Row
    {
        QAction *action;
        char32_t icon;
        bool danger;
    };

    QList<Row> m_rows;
    bool m_painting = false;
};

} // namespace tavrik
