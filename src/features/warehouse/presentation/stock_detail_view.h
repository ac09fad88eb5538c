#pragma once

#include "core/design/overlays/kept_value_notice.h"
#include "core/design/screen/app_screen_host.h"
#include "core/state/container.h"

#include <QPointer>
#include <QWidget>

namespace tavrik {

class WatchScope;
class WriteRun;

// The detail of one stock item: its name and code with the unit, the totals across warehouses
// with the deficit warning, the receiving and purchase-order actions (their completion reloads
// this detail), and every warehouse's balance, zeros included. F5 reloads this item's detail only.
// The detail once shown stays when a later reading fails, and is drawn anew where the reader was.
class StockDetailView : public QWidget
{
    Q_OBJECT
public:
    // A host with an F5 of its own (the item's page) asks for none here.
    StockDetailView(Container &container, QString itemCode, QWidget *parent = nullptr,
                    bool refreshKey = true);

    const QString &itemCode() const { return m_itemCode; }
    // Reads this item's detail again; returns at once.
    void refresh();

private:
    void render();

    Container &m_container;
    QString m_itemCode;
    WatchScope *m_scope;
    // Receiving and ordering, each once at a time; they outlive the buttons rebuilt meanwhile.
    WriteRun *m_receiving;
    WriteRun *m_ordering;
    QPointer<QWidget> m_current;
    KeptValueNotice m_keptNotice;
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
};

} // namespace tavrik
