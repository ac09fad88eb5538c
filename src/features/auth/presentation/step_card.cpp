/*
 * Builds a card whose column has an optional header above m_body, a layout left empty here for the
 * step's own content.
 */
#include "features/auth/presentation/step_card.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/text_block.h"
#include "features/auth/presentation/small_chip.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

StepCard::StepCard(const QString &title, const std::optional<QString> &counter, QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Without a title there is no header row at all, so a counter passed with an empty title is
    // not shown.
    if (!title.isEmpty()) {
        auto *header = new QHBoxLayout;
        auto *heading = new TextBlock(title, TextRole::titleMedium);
        heading->setWeight(700);
        // The stretch gives the heading the spare width and pushes the counter chip to the row's
        // end.
        header->addWidget(heading, 1);
        if (counter)
            header->addWidget(new SmallChip(*counter, SmallChip::Tone::neutral, 12), 0,
                              Qt::AlignVCenter);
        column->addLayout(header);
    }
    m_body = new QVBoxLayout;
    m_body->setSpacing(12);
    column->addLayout(m_body);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppCard(content));
}

} // namespace tavrik
