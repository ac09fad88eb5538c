#pragma once

#include "features/search/domain/global_search_results.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>

class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class AppScreen;
class AppSearchField;
class Container;
class Router;
class WatchScope;

// One field that looks for a text among the sales orders, the work orders and the stock at
// once. The query is set once typing pauses for the quiet period, at once on Enter, and cleared
// by the clear button; a result opens its order, work order or stock item.
class SearchScreen : public QWidget
{
    Q_OBJECT
public:
    SearchScreen(Container &container, Router &router,
                 std::chrono::milliseconds quietPeriod = std::chrono::milliseconds(300),
                 QWidget *parent = nullptr);

    AppSearchField *field() const { return m_field; }
    // The view under the field: the start view, the busy indicator, the error, "Nothing found"
    // or the results list.
    QWidget *resultsView() const { return m_view; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    void build(const AppLocalizations &l10n);
    QWidget *resultsFor(const AppLocalizations &l10n, const QString &query);
    QWidget *resultsList(const AppLocalizations &l10n, const GlobalSearchResults &results);
    QWidget *orderCard(const SalesOrder &order, const AppLocalizations &l10n);
    QWidget *workOrderCard(const WorkOrder &workOrder, const AppLocalizations &l10n);
    QWidget *stockCard(const StockPosition &position, const AppLocalizations &l10n);
    void showView(QWidget *view);

    Container &m_container;
    Router &m_router;
    std::chrono::milliseconds m_quietPeriod;
    WatchScope *m_scope;
    std::shared_ptr<const AppLocalizations> m_builtFor;
    AppScreen *m_screen = nullptr;
    AppSearchField *m_field = nullptr;
    QVBoxLayout *m_resultsColumn = nullptr;
    QPointer<QWidget> m_view;
};

} // namespace tavrik
