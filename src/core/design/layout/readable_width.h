#pragma once

#include "core/design/theme/design_tokens.h"

#include <QPointer>
#include <QWidget>

namespace tavrik {

// Keeps its child at most 720 px wide, at the top centre of the space it has. A child that
// expands vertically (a scrolling list) gets the full height; another gets the height it needs.
class ReadableWidth : public QWidget
{
    Q_OBJECT
public:
    explicit ReadableWidth(QWidget *child, QWidget *parent = nullptr,
                           int maxWidth = tokens::readableWidth);

    QWidget *child() const { return m_child; }
    // Changes the limit (a page that is full width in one layout and readable in another).
    void setMaxWidth(int maxWidth);
    int maxWidth() const { return m_maxWidth; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    // The wheel over the margins beside the column scrolls the column's page.
    void wheelEvent(QWheelEvent *event) override;

private:
    void place();
    void followChildPolicy();

    QPointer<QWidget> m_child;
    int m_maxWidth;
};

} // namespace tavrik
