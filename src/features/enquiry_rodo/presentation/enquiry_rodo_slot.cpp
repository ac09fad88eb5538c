/*
 * Keeps one replaceable child in a layout without margins and hides itself while it has none, so
 * an empty slot takes no room.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_slot.h"

#include <QBoxLayout>

namespace tavrik {

EnquiryRodoSlot::EnquiryRodoSlot(QBoxLayout *into, int stretch)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    into->addWidget(this, stretch);
    setVisible(false);
}

void EnquiryRodoSlot::clear()
{
    // Forgetting that something was made lets the next present() build again, even for the same
    // key.
    m_made = false;
    set(nullptr);
}

void EnquiryRodoSlot::set(QWidget *widget)
{
    if (m_child) {
        layout()->removeWidget(m_child);
        m_child->hide();
        m_child->deleteLater();
    }
    m_child = widget;
    if (widget)
        layout()->addWidget(widget);
    setVisible(widget != nullptr);
    if (widget)
        widget->show();
}

} // namespace tavrik
