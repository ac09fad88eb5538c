#pragma once

#include "core/design/lists/paged_list_view.h"
#include "features/hardware/domain/hardware_filter.h"
#include "features/hardware/domain/hardware_item.h"

#include <QWidget>

#include <memory>

namespace tavrik {

class AppLocalizations;
class AppSearchField;
class Container;
class FilterChipRow;
class HardwareCard;
class IconButton;
class WatchScope;

// The read-only hardware catalogue ("/hardware"): a search, a row of kind chips (with the
// overlay chips after them while hinges are chosen) and the cards, twenty at a time, each laid
// out for its kind. The filter and the pages loaded live for the run.
class HardwareScreen : public QWidget
{
    Q_OBJECT
public:
    explicit HardwareScreen(Container &container, QWidget *parent = nullptr);

    AppSearchField *searchField() const { return m_search; }
    FilterChipRow *chips() const { return m_chips; }
    PagedListView<HardwareItem> *list() const { return m_list; }
    IconButton *refreshButton() const { return m_refresh; }

private:
    void render();
    void renderChips();
    QWidget *emptyView() const;
    void chooseType(std::optional<HardwareType> type, bool on);
    void chooseOverlay(std::optional<HingeOverlay> overlay, bool on);

    Container &m_container;
    WatchScope *m_scope;
    HardwareCard *m_card;
    AppSearchField *m_search;
    FilterChipRow *m_chips;
    PagedListView<HardwareItem> *m_list;
    IconButton *m_refresh;
    std::shared_ptr<const AppLocalizations> m_l10n;
    HardwareFilter m_filter;
};

} // namespace tavrik
