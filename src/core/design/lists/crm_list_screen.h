#pragma once

#include "core/design/lists/entity_row_painter.h"
#include "core/design/lists/paged_list_screen.h"

#include <QVBoxLayout>

#include <memory>

namespace tavrik {

// A sales list screen (leads, deals, customers, quotes): the list section, its search and,
// when the screen filters, its filter button, over a paged list of entity rows whose empty
// view the screen words.
template<typename Card> class CrmListScreen : public PagedListScreen<Card>
{
protected:
    // `refresh` and `loadMore` are the list controller's.
    CrmListScreen(Container &container, PagedListViewBase::Action refresh,
                  PagedListViewBase::Action loadMore, QWidget *parent)
        : PagedListScreen<Card>(container, parent)
    {
        this->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        this->makeList(std::make_unique<EntityRowPainter<Card>>(
                           [](const Card &card) -> const EntityRow & { return rowOf(card); }),
                       std::move(refresh), std::move(loadMore));
    }

    // A card's painted row: the row it holds, or the one it writes when first asked.
    static const EntityRow &rowOf(const Card &card)
    {
        if constexpr (requires { card.row(); })
            return card.row();
        else
            return card.row;
    }

    // Puts the section around the list and draws the screen the first time; the last step of
    // a screen's constructor.
    void start(CrmListSection::Options options)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(this->makeSection(std::move(options)));
        PagedListScreen<Card>::start();
    }
};

} // namespace tavrik
