#pragma once

#include "core/design/lists/paged_list_view.h"
#include "features/materials/domain/material_item.h"
#include "features/materials/domain/materials_filter.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace tavrik {

class AppLocalizations;
class AppSearchField;
class Container;
class FilterChipRow;
class IconButton;
class MaterialCard;
class MaterialCreateSheet;
class WatchScope;
class WriteRun;

// The catalogue of boards and edge bandings ("/materials"): a search, chips for the kind and
// the offcuts, the thickness and the colour, and the cards twenty at a time; "Add material"
// opens the creation sheet, after which the list shows the first page of the whole catalogue.
// The filter and the pages loaded live for the run.
class MaterialsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit MaterialsScreen(Container &container, QWidget *parent = nullptr);

    AppSearchField *searchField() const { return m_search; }
    FilterChipRow *chips() const { return m_chips; }
    PagedListView<MaterialItem> *list() const { return m_list; }
    IconButton *addButton() const { return m_add; }
    IconButton *refreshButton() const { return m_refresh; }
    // The creation sheet while it is open.
    MaterialCreateSheet *createSheet() const;

    void openCreateSheet();

private:
    void render();
    void renderChips();
    QWidget *emptyView() const;
    // After a creation (or a lost answer): the list read again, then the report.
    static QCoro::Task<> reloadAfter(QPointer<MaterialsScreen> self, bool created);

    Container &m_container;
    WatchScope *m_scope;
    MaterialCard *m_card;
    AppSearchField *m_search;
    FilterChipRow *m_chips;
    PagedListView<MaterialItem> *m_list;
    IconButton *m_add;
    IconButton *m_refresh;
    QPointer<MaterialCreateSheet> m_sheet;
    // Adding a material, until the list has been read again.
    WriteRun *m_creating;
    std::shared_ptr<const AppLocalizations> m_l10n;
    MaterialsFilter m_filter;
};

} // namespace tavrik
