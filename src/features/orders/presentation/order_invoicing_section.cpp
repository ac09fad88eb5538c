/*
 * Shows an order's invoice, or offers to create one when the order allows it. The section reads
 * the invoice by the order's name and keeps the order in an object shared with its builder
 * function, so a card built later starts from the latest order. The card combines two inputs that
 * arrive separately, the invoice and the order, and redraws on either. Creating an invoice runs as
 * a command whose reply supplies the number for the success line.
 */
#include "features/orders/presentation/order_invoicing_section.h"

#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"
#include "core/json/loose_json.h"
#include "features/orders/application/order_invoice_actions.h"
#include "features/orders/presentation/section_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QVBoxLayout>

namespace tavrik {

namespace {

// The reply's `invoice` as text; empty when it is missing.
QString invoiceOf(const QJsonObject &reply)
{
    // A missing key gives an undefined value and an explicit null gives a null one; both become an
    // empty string, which createInvoice() takes as no number.
    const QJsonValue invoice = reply.value(QLatin1String("invoice"));
    if (invoice.isUndefined() || invoice.isNull())
        return {};
    return textForm(invoice);
}

} // namespace

// The whole order is kept, since its status and delivered share decide what is offered and its
// name goes into the command.
OrderInvoiceCard::OrderInvoiceCard(Container &container, SalesOrder order, QWidget *parent)
    : SectionCard(container, parent)
    , m_order(std::move(order))
{
    setObjectName(QStringLiteral("orderInvoiceCard"));
}

// Leaves m_created alone, so the success line survives the invoice being read again.
void OrderInvoiceCard::setInvoice(const OrderInvoice &invoice)
{
    m_invoice = invoice;
    redraw();
}

void OrderInvoiceCard::setOrder(const SalesOrder &order)
{
    m_order = order;
    redraw();
}

// The cases are tested in order and the first match wins. An existing invoice is shown whatever
// the order's state; a draft order gets its notice even with a share of 30; a non-draft order with
// 30 gets the button, and with 0 the notice that nothing was shipped.
QWidget *OrderInvoiceCard::buildContent()
{
    m_l10n = scope().watch(appLocalizationsProvider);
    // Looked up on each draw from the current locale, so amounts and dates follow the same
    // language as the texts.
    m_formats = lookupDisplayFormats(m_l10n->localeName());
    const AppLocalizations &l10n = *m_l10n;

    QWidget *content = section::column(12);
    auto *layout = static_cast<QVBoxLayout *>(content->layout());
    layout->addWidget(section::headerRow(
        l10n.orderInvoiceTitle(), new StatusChip(orderInvoiceStatusLabel(m_invoice.status, l10n),
                                                 intentOf(m_invoice.status))));
    if (errorText())
        layout->addWidget(section::errorNotice(errorText()));
    if (m_created)
        layout->addWidget(section::successLine(l10n.orderInvoiceCreated(*m_created)));

    if (m_invoice.hasInvoice()) {
        layout->addWidget(invoiceRows(l10n));
    } else if (m_order.status == SalesOrderStatus::draft) {
        layout->addWidget(section::noticeBox(l10n.orderInvoiceDraftOrder()));
    } else if (m_order.perDelivered > 0) {
        BusyButton *issue =
            commandButton(&BusyButton::filled, glyph::requestQuote, l10n.orderInvoiceIssue(),
                          "invoiceIssue", [this] { createInvoice(); });
        // The button is new after each redraw, so a command still running has to be marked on it
        // again.
        issue->setBusy(isBusy());
        layout->addWidget(issue, 0, Qt::AlignLeft);
    } else {
        layout->addWidget(section::noticeBox(l10n.orderInvoiceNotShipped()));
    }
    return content;
}

// To be called only when hasInvoice() is true: the name is dereferenced here without a check of
// its own.
QWidget *OrderInvoiceCard::invoiceRows(const AppLocalizations &l10n) const
{
    auto *box = new section::TintedBox(
        [](const AppTheme &theme) { return theme.colors().surfaceContainerHigh; }, 1);
    box->setObjectName(QStringLiteral("invoiceRows"));
    auto *rows = new QVBoxLayout(box);
    rows->setContentsMargins(12, 12, 12, 12);
    rows->setSpacing(8);
    rows->addWidget(section::fieldRow(
        glyph::requestQuote, l10n.orderInvoiceNumber() + QStringLiteral(": ") + *m_invoice.name));
    // Every amount of the application is in tenge.
    rows->addWidget(section::fieldRow(glyph::handshake, l10n.orderInvoiceTotal() +
                                                            QStringLiteral(": ") +
                                                            m_formats->tenge(m_invoice.total)));
    // The posting date is optional, and without it the row is left out.
    if (m_invoice.postingDate)
        rows->addWidget(section::fieldRow(glyph::accessTime,
                                          m_formats->yearMonthDay(m_invoice.postingDate->at)));
    return box;
}

void OrderInvoiceCard::createInvoice()
{
    run<QJsonObject>(
        QStringLiteral("invoiceIssue"),
        [this] {
            // Clears the number of an earlier run as the new one begins, so a failure does not
            // stand beside an old success line.
            m_created.reset();
            return container().read(orderInvoiceActionsProvider).draft(m_order.name);
        },
        [this](const QJsonObject &reply) {
            // A reply without a number leaves m_created empty, and no success line is drawn.
            const QString invoice = invoiceOf(reply);
            if (!invoice.isEmpty())
                m_created = invoice;
        });
}

// Copies the order into a shared object first, because the base class takes the builder before
// m_order is constructed.
OrderInvoicingSection::OrderInvoicingSection(Container &container, const SalesOrder &order,
                                             QWidget *parent)
    : OrderInvoicingSection(container, std::make_shared<SalesOrder>(order), parent)
{
}

// The builder and m_order point to the same order, so what setOrder() writes is what a later card
// is made from.
OrderInvoicingSection::OrderInvoicingSection(Container &container,
                                             std::shared_ptr<SalesOrder> order, QWidget *parent)
    : ProviderBlock<OrderInvoice>(
          container, orderInvoiceProvider(order->name),
          [&container, order](const OrderInvoice &invoice, QWidget *shown) {
              // A card already shown is kept and given only the invoice; its order reaches it
              // through setOrder().
              auto *card = qobject_cast<OrderInvoiceCard *>(shown);
              if (!card)
                  card = new OrderInvoiceCard(container, *order);
              card->setInvoice(invoice);
              return card;
          },
          Reload::keepShown, 24, parent)
    , m_order(std::move(order))
{
    setObjectName(QStringLiteral("orderInvoicingSection"));
}

void OrderInvoicingSection::setOrder(const SalesOrder &order)
{
    *m_order = order;
    // There is no card while the invoice is first read or after that reading failed; the order
    // stored above is then used when one is built.
    if (OrderInvoiceCard *shownCard = card())
        shownCard->setOrder(order);
}

} // namespace tavrik
