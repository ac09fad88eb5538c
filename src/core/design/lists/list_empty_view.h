#pragma once

#include "core/design/states/empty_view.h"

#include <QCoro/QCoroTask>

namespace tavrik {

// The empty state of a list: with a clear-filter action, "Clear filter" first and "Refresh"
// second; without, "Refresh" alone. Each button runs exactly the action it was given.
class ListEmptyView : public EmptyView
{
    Q_OBJECT
public:
    struct Content
    {
        char32_t icon = 0;
        QString title;
        QString message;
        std::function<QCoro::Task<>()> refresh;
        std::function<void()> clearFilter; // none: the list has no filter set
        StateTone tone = StateTone::neutral;
    };

    ListEmptyView(const AppLocalizations &l10n, Content content, QWidget *parent = nullptr);
};

} // namespace tavrik
