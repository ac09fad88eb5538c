#pragma once

#include "features/tasks/domain/work_task.h"

#include <QWidget>

#include <functional>

namespace tavrik {

class AppLocalizations;
class EntityCard;
class IconButton;
class SwipeActionBackground;
class SwipeDrag;

// One open task: an entity card with a leading check button ("Complete"), the "High priority"
// chip, and Production, the due time and the assignee below. Dragged from its start edge past
// the threshold (the stand-in for a swipe, over a check mark in the success colour) or chosen
// "Complete" in its context menu, it completes the task too. A task blocked for this user shows
// why, and offers no way to complete it: the button is disabled, there is no swipe.
class TaskCard : public QWidget
{
    Q_OBJECT
public:
    TaskCard(const WorkTask &task, bool blocked, const AppLocalizations &l10n,
             std::function<void()> complete, QWidget *parent = nullptr);

    const WorkTask &task() const { return m_task; }
    bool isBlocked() const { return m_blocked; }
    EntityCard *card() const { return m_card; }
    IconButton *checkButton() const { return m_check; }
    SwipeDrag &swipeDrag() const { return *m_drag; }
    SwipeActionBackground *swipeBackground() const { return m_background; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void followDrag();

    WorkTask m_task;
    bool m_blocked;
    QString m_completeLabel;
    std::function<void()> m_complete;
    SwipeActionBackground *m_background;
    EntityCard *m_card;
    IconButton *m_check;
    SwipeDrag *m_drag;
};

} // namespace tavrik
