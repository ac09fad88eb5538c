#pragma once

#include "core/design/detail/record_view.h"
#include "core/design/screen/app_screen_host.h"
#include "core/state/container.h"
#include "features/warehouse/domain/stock_position.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class DisplayFormats;
class WatchScope;
class WriteRun;

// The detail of one stock item: its name and code with the unit, the totals across warehouses
// with the deficit warning, the receiving and purchase-order actions (their completion reloads
// this detail), and every warehouse's balance, zeros included. F5 reloads this item's detail only.
// The detail once shown stays as it is drawn while it is read again and when that reading fails;
// a new reading updates the header and the balances in place, so the action buttons keep the
// focus, their busy state and the place scrolled to.
class StockDetailView : public RecordView
{
    Q_OBJECT
public:
    // A host with an F5 of its own (the item's page) asks for none here.
    StockDetailView(Container &container, QString itemCode, QWidget *parent = nullptr,
                    bool refreshKey = true);

    const QString &itemCode() const { return m_itemCode; }
    // Reads this item's detail again; returns at once.
    void refresh();

protected:
    void render() override;

private:
    // Draws the header and the balances of the detail shown again, in place: a new reading, or
    // the same one in another theme's colours. False when there is no page to draw them in.
    bool showsInPlace(const StockItemDetail &detail);
    void replaceInPage(QPointer<QWidget> &shown, QWidget *replacement);
    QWidget *body(const StockItemDetail &detail);

    QString m_itemCode;
    // Receiving and ordering, each once at a time; they outlive the buttons rebuilt meanwhile.
    WriteRun *m_receiving;
    WriteRun *m_ordering;
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
    // The detail the page shows, and the blocks of the page drawn from it.
    std::optional<StockItemDetail> m_shown;
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_balances;
};

// The page at "/warehouse/:itemCode": titled with the code, the item's name below once loaded,
// a refresh action, and the detail as its body.
class StockDetailScreen : public QWidget
{
    Q_OBJECT
public:
    StockDetailScreen(Container &container, QString itemCode, QWidget *parent = nullptr);

    StockDetailView *view() const { return m_view; }

private:
    void render();

    Container &m_container;
    QString m_itemCode;
    WatchScope *m_scope;
    AppScreenHost m_host;
    StockDetailView *m_view = nullptr;
    // The language the screen was built in: only another one builds it again.
    std::shared_ptr<const AppLocalizations> m_l10n;
};

} // namespace tavrik
