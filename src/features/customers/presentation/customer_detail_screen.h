#pragma once

#include "core/crm/status_catalog.h"
#include "core/design/detail/record_page.h"
#include "core/state/async_value.h"
#include "features/customers/domain/customer.h"
#include "features/deals/domain/deal.h"

#include <QCoro/QCoroTask>

namespace tavrik {

// The page of one customer ("/sales/customer/:id"): its name and industry, the button that
// opens its website, its company facts, and its newest 20 deals as cards. The deals load on
// their own: while they load or after they failed only a short note stands in their place, and
// the customer's own fields stay. F5 and Try again read both again.
class CustomerDetailScreen : public RecordPage
{
    Q_OBJECT
public:
    CustomerDetailScreen(Container &container, QString id, QWidget *parent = nullptr);

protected:
    void render() override;
    QCoro::Task<> refresh() override;

private:
    QWidget *content(const Customer &customer) const;
    QWidget *dealsPart() const;

    QString m_id;
    StatusCatalog m_dealCatalog;
    AsyncValue<QList<Deal>> m_deals;
};

} // namespace tavrik
