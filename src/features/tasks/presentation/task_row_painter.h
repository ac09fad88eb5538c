#pragma once

#include "core/design/lists/list_row_painter.h"
#include "features/tasks/presentation/task_row.h"

namespace tavrik {

// The rows of the tasks list, painted. A group's head is its title in upper case (small
// labels, spaced out, in the colour of its intent), then its count in the outline colour,
// 8 px above them. A task is EntityCard's look with its check before the title: a 24 px
// outlined check in a 40 px round button, the one pressable part of the row, off for a task
// this user may not complete.
class TaskRowPainter : public ListRowPainter<TaskRow>
{
public:
    static constexpr int headerTop = 8;
    static constexpr int headerGap = 8;
    static constexpr double headerLetterSpacing = 0.8;
    static constexpr int checkIconSize = 24;

    int height(const TaskRow &row, int width) const override;
    void paint(QPainter &painter, const QRect &rect, const TaskRow &row,
               const RowPaintState &state) const override;
    QList<RowPart> parts(const TaskRow &row, const QRect &rect) const override;
    QString accessibleText(const TaskRow &row) const override;

private:
    void paintHeader(QPainter &painter, const QRect &rect, const TaskRow &row) const;
    void paintCheck(QPainter &painter, const QRect &rect, bool enabled, RowPartLook look) const;
};

} // namespace tavrik
