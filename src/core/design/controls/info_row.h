#pragma once

#include <QWidget>

class QEvent;
class QResizeEvent;

namespace tavrik {

class AppIcon;
class TextBlock;

// An icon (20 px, outline colour), the label in bodyMedium, and the value in labelMedium
// coloured onSurfaceVariant at the end. The label keeps its words whole: it takes its natural
// width and the value wraps in the rest; where that leaves the value too little room, the label
// stands above the value, which then wraps under it.
class InfoRow : public QWidget
{
    Q_OBJECT
public:
    InfoRow(char32_t icon, const QString &label, const QString &value, QWidget *parent = nullptr);

    QString label() const;
    QString value() const;
    // Whether the label stands above its value at the row's width.
    bool isStacked() const { return isStackedAt(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Placement
    {
        QRect icon;
        QRect label;
        QRect value;
    };

    bool isStackedAt(int width) const;
    Placement placementAt(int width) const;
    void place();

    AppIcon *m_icon;
    TextBlock *m_label;
    TextBlock *m_value;
    bool m_stackedShown = false;
};

} // namespace tavrik
