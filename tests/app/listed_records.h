#pragma once

#include "core/design/lists/paged_list_view_base.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"
#include "support/fake_site.h"
#include "support/requests_settled.h"
#include "whole_application_test.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QTabBar>
#include <QTest>

#include <algorithm>

namespace tavrik::test {

// One record of any list: every list reads the fields it knows. `changed` is the same record
// after someone worked on it (another state, another total).
inline QJsonObject listedRecord(int i, bool changed = false)
{
    const QString number = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    return {{"name", "REC-" + number},
            {"title", "Client " + number},
            {"lead_name", "Client " + number},
            {"organization", "Company " + number},
            {"customer", "Company " + number},
            {"customer_name", "Company " + number},
            {"item_code", "ITEM-" + number},
            {"item_name", "Cabinet " + number},
            {"production_item", "ITEM-" + number},
            {"status", changed ? "Completed" : "In Process"},
            {"transaction_date", "2026-02-12"},
            {"delivery_date", "2026-03-20"},
            {"grand_total", changed ? 2000000 : 1250000},
            {"deal_value", changed ? 2000000 : 1250000},
            {"per_delivered", 40},
            {"qty", 12},
            {"produced_qty", 4},
            {"actual_qty", 12},
            {"projected_qty", 10},
            {"reserved_qty", 2},
            {"stock_uom", "pcs"},
            {"warehouse", "Main"},
            {"sales_order", "SO-" + number},
            {"planned_end_date", "2026-05-01"},
            {"modified", "2026-03-01 10:00:00"},
            {"creation", "2026-02-12 09:30:00"}};
}

// A page of a list as the server pages it (resources by limit_start and limit_page_length, the
// company's methods by offset or start, and limit): the records in `order`.
inline QJsonArray pageOf(const RecordedRequest &request, const QList<QJsonObject> &order)
{
    const auto number = [&request](std::initializer_list<const char *> names, int fallback) {
        for (const char *name : names)
            if (const auto value = request.queryValue(QLatin1String(name)))
                return value->toInt();
        return fallback;
    };
    const int start = number({"limit_start", "offset", "start"}, 0);
    const int length = number({"limit_page_length", "limit"}, 20);
    QJsonArray rows;
    for (int i = start; i < std::min<qsizetype>(start + length, order.size()); ++i)
        rows.append(order.at(i));
    return rows;
}

// The site's answer to any list or record read, from `records`: a resource's list or one of its
// documents, or a company method's page with its total.
inline FakeReply listedAnswer(const RecordedRequest &request, const QList<QJsonObject> &records)
{
    if (request.path.startsWith(QLatin1String("/api/resource/"))) {
        // One document: /api/resource/<DocType>/<name>.
        if (request.path.count(QLatin1Char('/')) > 3)
            return FakeReply::data(records.first());
        return FakeReply::data(pageOf(request, records));
    }
    QList<QJsonObject> found = records;
    // A record's own page reads its stock by its code.
    if (const auto code = request.queryValue(QStringLiteral("search")))
        found.removeIf([&](const QJsonObject &r) { return r["item_code"] != *code; });
    const QJsonArray rows = pageOf(request, found);
    QJsonObject message = found.isEmpty() ? QJsonObject() : found.first();
    for (const char *key : {"orders", "items", "operations", "data", "rows", "hardware"})
        message.insert(QLatin1String(key), rows);
    message.insert(QStringLiteral("total"), found.size());
    return FakeReply::message(message);
}

// The whole application on a window of 900 by 700, whose site holds the same records in every
// list. A subclass may answer otherwise by overriding answer().
class ListedRecordsApplicationTest : public WholeApplicationTest
{
protected:
    static constexpr int recordCount = 60;
    QList<QJsonObject> records;

    void SetUp() override
    {
        WholeApplicationTest::SetUp();
        for (int i = 0; i < recordCount; ++i)
            records.append(listedRecord(i));
        storeSession();
        const auto answering = [this](const RecordedRequest &request) { return answer(request); };
        harness.site.on("GET", "/api/resource/*", answering);
        for (const QByteArray &verb : {QByteArray("GET"), QByteArray("POST")})
            harness.site.on(verb, "/api/method/tavrik_*", answering);
        harness.site.on(
            "GET", "/api/method/frappe.client.get_count",
            [this](const RecordedRequest &) { return FakeReply::message(int(records.size())); });
        launch();
        running.window->resize(900, 700);
        QApplication::setActiveWindow(running.window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(running.window.get()));
        ASSERT_TRUE(waitUntil([&] { return router().hasShell(); }));
    }

    virtual FakeReply answer(const RecordedRequest &request) const
    {
        return listedAnswer(request, records);
    }

    Router &router() const { return *running.container->read(routerProvider); }
    RouterView *view() const { return running.window->findChild<RouterView *>(); }

    // The list shown on the page on screen, once it holds its first page of records.
    PagedListViewBase *shownList() const
    {
        PagedListViewBase *shown = nullptr;
        waitUntil([&] {
            QWidget *page = view()->currentPageWidget();
            for (PagedListViewBase *list : page->findChildren<PagedListViewBase *>())
                if (list->isVisible() && list->face() == PagedListViewBase::Face::rows)
                    shown = list;
            return shown != nullptr;
        });
        return shown;
    }

    // Goes to `location` and chooses its tab `tab` (none when -1): the list shown there once its
    // first page is read.
    PagedListViewBase *openList(const char *location, int tab)
    {
        router().go(QString::fromUtf8(location));
        if (tab >= 0) {
            QTabBar *tabs = nullptr;
            waitUntil([&] {
                for (QTabBar *bar : view()->currentPageWidget()->findChildren<QTabBar *>())
                    if (bar->isVisible())
                        tabs = bar;
                return tabs != nullptr;
            });
            if (!tabs)
                return nullptr;
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        }
        PagedListViewBase *list = shownList();
        if (!list || !waitUntilSettled(harness.site))
            return nullptr;
        drainEvents();
        return list;
    }
};

} // namespace tavrik::test
