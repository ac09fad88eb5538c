#pragma once

#include "core/api/frappe_client.h"
#include "core/api/frappe_filter.h"
#include "core/api/frappe_query.h"
#include "core/json/row_list.h"
#include "core/pagination/list_page.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

// The reads and writes the sales records (leads, deals, customers, quotes) make alike. Each
// keeps its client in its own frame: the repository that calls it may be a caller's temporary.

// Appends "`field` like %text%" when something is left of the search once trimmed.
void appendContainsFilter(QList<FrappeFilter> &filters, const QString &field,
                          const std::optional<QString> &search);

// The rows a list query answers, each read by `Record::fromJson`: a row it refuses as
// unreadable is left out, any other failure of a row fails them all.
template<typename Record>
QCoro::Task<QList<Record>> fetchRecords(FrappeClient client, QString doctype, FrappeQuery query)
{
    auto request = client.getList(doctype, query);
    const QList<QJsonObject> rows = co_await std::move(request);
    const QByteArray list = doctype.toUtf8();
    co_return readRows<Record>(rows, &Record::fromJson, list.constData());
}

// One page of a list query, each row read by `Record::fromJson`, as fetchRecords reads them; a
// row left out still counts where the server's next page starts.
template<typename Record>
QCoro::Task<ListPage<Record>> fetchRecordPage(FrappeClient client, QString doctype,
                                              FrappeQuery query)
{
    auto request = client.getRows(doctype, query);
    const QJsonArray rows = co_await std::move(request);
    const QByteArray list = doctype.toUtf8();
    co_return readListPage<Record>(rows, &Record::fromJson, list.constData());
}

// One whole document, read by `Record::fromJson`.
template<typename Record>
QCoro::Task<Record> fetchRecord(FrappeClient client, QString doctype, QString name)
{
    auto request = client.getDoc(doctype, std::move(name));
    const QJsonObject document = co_await std::move(request);
    co_return Record::fromJson(document);
}

// Moves a record to another stage (its `status` field).
QCoro::Task<> setRecordStatus(FrappeClient client, QString doctype, QString name, QString status);

} // namespace tavrik
