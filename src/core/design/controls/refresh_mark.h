#pragma once

#include <QWidget>

namespace tavrik {

class AppBusyIndicator;

// A quiet sign that what a view shows is being read again: the three busy dots on a small pill
// at the top centre of the view. It lies over the view's content, placed by hand, so nothing
// under it moves; it takes neither the focus nor the pointer. Assistive technology hears its
// name when it shows.
class RefreshMark : public QWidget
{
    Q_OBJECT
public:
    static constexpr int topGap = 6;
    static constexpr QSize pillSize{48, 20};

    // Floats over `view`, hidden until setRefreshing(true).
    RefreshMark(const QString &name, QWidget *view);

    void setRefreshing(bool refreshing);
    bool isRefreshing() const { return m_refreshing; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();
    void followTheme();

    AppBusyIndicator *m_dots;
    bool m_refreshing = false;
};

} // namespace tavrik
