#pragma once

#include "core/design/overlays/write_dialog.h"

#include <QPointer>
#include <QScrollArea>

class QVBoxLayout;

namespace tavrik {

// A write dialog as wide as the window allows (never under 280 px, at most `maxWidth`) holding a
// column with 24 px margins and 16 px between its parts. One part of it may scroll: it is as
// high as its content within the window's height, so the rest of the panel always shows.
class ScrollingPanel : public WriteDialog
{
    Q_OBJECT
protected:
    ScrollingPanel(QWidget *parent, int maxWidth, WriteRun *run = nullptr);

    QVBoxLayout *column() const { return m_column; }
    // Puts `content` in the part of the panel that scrolls when the window is too low for it.
    QScrollArea *scrolling(QWidget *content);
    QWidget *hostWindow() const { return m_window; }

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitScrolling();

    int m_maxWidth;
    QPointer<QWidget> m_window;
    QVBoxLayout *m_column;
    QScrollArea *m_scroll = nullptr;
};

} // namespace tavrik
