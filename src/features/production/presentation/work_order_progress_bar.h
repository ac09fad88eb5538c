#pragma once

#include <QWidget>

namespace tavrik {

// A work order's progress: a bar with round ends on the highest surface container, in the
// danger status colour when the order is late and the success colour otherwise.
class WorkOrderProgressBar : public QWidget
{
    Q_OBJECT
public:
    WorkOrderProgressBar(double progress, bool late, int height, QWidget *parent = nullptr);

    double progress() const { return m_progress; }
    bool isLate() const { return m_late; }

    // The same bar drawn into a painted row.
    static void paint(QPainter &painter, const QRectF &rect, double progress, bool late);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_progress;
    bool m_late;
};

} // namespace tavrik
