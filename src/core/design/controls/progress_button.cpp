/*
 * Swaps a button's label for a ring while busy; m_label keeps the words to restore afterwards.
 */
#include "core/design/controls/progress_button.h"

#include "core/design/controls/circular_progress.h"

#include <QHBoxLayout>

namespace tavrik {

ProgressButton::ProgressButton(const QString &label, QWidget *parent)
    : QPushButton(label, parent)
    , m_label(label)
    , m_ring(new CircularProgress(20, 2))
{
    setAutoDefault(false);
    m_ring->hide();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_ring, 0, Qt::AlignCenter);
}

void ProgressButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy) {
        // Fixed before the text is cleared, as the size hint shrinks with it; the hint stands in
        // for a width of zero.
        setFixedWidth(width() > 0 ? width() : sizeHint().width());
        setText(QString());
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setText(m_label);
    }
    // The emptied text could no longer name the button.
    setAccessibleName(m_label);
    m_ring->setVisible(busy);
}

} // namespace tavrik
