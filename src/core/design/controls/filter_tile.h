#pragma once

#include "core/design/controls/hover_tracking.h"

#include <QAbstractButton>

namespace tavrik {

// One choice of a filter sheet: its label, at least 48 px high, and when it is the current
// choice the label in the primary colour with a check mark at the end.
class FilterTile : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
public:
    FilterTile(const QString &label, bool selected, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
};

} // namespace tavrik
