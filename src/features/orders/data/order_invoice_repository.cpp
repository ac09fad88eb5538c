/*
 * Finds the invoice of a sales order with two dependent reads, and asks the server to draft one.
 * The order's invoice lines are read first and reduced to invoice names by invoicesOfLines; those
 * names filter the second read, whose single row becomes an OrderInvoice. Drafting goes through
 * postOrderCommand and hands back the reply map, not an OrderInvoice.
 */
#include "features/orders/data/order_invoice_repository.h"

#include "core/api/http_client_providers.h"
#include "features/orders/data/order_section_requests.h"

#include <QJsonArray>

namespace tavrik {

namespace {

// Lines of one invoice repeat the same parent, so ten rows can stand for fewer than ten invoices.
FrappeQuery linesQuery(const QString &order)
{
    // No sort order: the framework's own applies.
    return FrappeQuery({QStringLiteral("parent")},
                       {FrappeFilter(QStringLiteral("sales_order"), QStringLiteral("="), order),
                        FrappeFilter(QStringLiteral("parenttype"), QStringLiteral("="),
                                     QStringLiteral("Sales Invoice"))},
                       std::nullopt, 0, 10);
}

// The descending sort and the limit of one work as a pair: without the sort, the row kept need not
// be the newest.
FrappeQuery invoiceQuery(const QStringList &names)
{
    // Drafts and submitted invoices; cancelled ones (docstatus 2) are left out.
    return FrappeQuery({QStringLiteral("name"), QStringLiteral("grand_total"),
                        QStringLiteral("status"), QStringLiteral("posting_date"),
                        QStringLiteral("docstatus")},
                       {FrappeFilter(QStringLiteral("name"), QStringLiteral("in"),
                                     QJsonArray::fromStringList(names)),
                        FrappeFilter(QStringLiteral("docstatus"), QStringLiteral("<"), 2)},
                       QStringLiteral("creation desc"), 0, 1);
}

} // namespace

OrderInvoiceRepository::OrderInvoiceRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<OrderInvoice> OrderInvoiceRepository::fetchInvoice(QString order) const
{
    QCoro::Task<QList<QJsonObject>> linesRequest =
        m_client.getList(QStringLiteral("Sales Invoice Item"), linesQuery(order));
    const QList<QJsonObject> lines = co_await std::move(linesRequest);
    const QStringList names = invoicesOfLines(lines);
    // Without names the second query has nothing to match, so the read ends with the default,
    // notDrafted invoice.
    if (names.isEmpty())
        co_return OrderInvoice();
    // m_client is used again after the first suspension, so the repository must stay alive until
    // this task finishes.
    QCoro::Task<QList<QJsonObject>> invoiceRequest =
        m_client.getList(QStringLiteral("Sales Invoice"), invoiceQuery(names));
    const QList<QJsonObject> invoices = co_await std::move(invoiceRequest);
    // Reached when lines name invoices but no row passes the filter, for instance when the only
    // one is cancelled.
    if (invoices.isEmpty())
        co_return OrderInvoice();
    co_return OrderInvoice::fromDoc(invoices.first());
}

QCoro::Task<QJsonObject> OrderInvoiceRepository::draftInvoice(QString order) const
{
    const MethodParams params{{QStringLiteral("sales_order"), order}};
    QCoro::Task<QJsonObject> request = postOrderCommand(m_client, draftPath, params);
    co_return co_await std::move(request);
}

Provider<OrderInvoiceRepository>
    orderInvoiceRepositoryProvider("orderInvoiceRepository", [](Ref &ref) {
        return OrderInvoiceRepository(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
