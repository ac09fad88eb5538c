#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class AppSearchField;
class Container;
class IconButton;
class WatchScope;

// A list with its search above it: the search field filling the width and, when the screen
// filters, a filter button whose dot shows while a filter is set; the list fills the rest.
class CrmListSection : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString initialSearch;
        std::optional<QString> recentKey;
        std::function<void(const QString &)> onSearchChanged;
        std::function<void()> onFilter; // none: no filter button
        bool filterActive = false;
    };

    CrmListSection(Container &container, Options options, QWidget *list, QWidget *parent = nullptr);

    void setFilterActive(bool active);
    // The search the list applies now (see AppSearchField::showSearchInForce).
    void showSearchInForce(const QString &search);

    AppSearchField *searchField() const { return m_search; }
    // Null without an on-filter action.
    IconButton *filterButton() const { return m_filter; }
    QWidget *list() const { return m_list; }

private:
    void render();

    WatchScope *m_scope;
    AppSearchField *m_search;
    IconButton *m_filter = nullptr;
    QWidget *m_list;
};

} // namespace tavrik
