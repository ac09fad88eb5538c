#pragma once

#include "core/crm/status_catalog.h"
#include "core/state/async_value.h"
#include "features/customers/domain/customer.h"
#include "features/deals/domain/deal.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace tavrik {

class AppLocalizations;
class Container;
class DetailScaffold;
class WatchScope;

// The page of one customer ("/sales/customer/:id"): its name and industry, the button that
// opens its website, its company facts, and its newest 20 deals as cards. The deals load on
// their own: while they load or after they failed only a short note stands in their place, and
// the customer's own fields stay. F5 and Try again read both again.
class CustomerDetailScreen : public QWidget
{
    Q_OBJECT
public:
    CustomerDetailScreen(Container &container, QString id, QWidget *parent = nullptr);

    DetailScaffold *scaffold() const { return m_scaffold; }

private:
    void render();
    QWidget *content(const Customer &customer) const;
    QWidget *dealsPart() const;
    QCoro::Task<> refresh();

    Container &m_container;
    QString m_id;
    WatchScope *m_scope;
    DetailScaffold *m_scaffold;
    std::shared_ptr<const AppLocalizations> m_l10n;
    StatusCatalog m_dealCatalog;
    AsyncValue<QList<Deal>> m_deals;
};

} // namespace tavrik
