#pragma once

#include "core/crm/status_catalog.h"
#include "features/deals/domain/deal.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace tavrik {

class AppLocalizations;
class Container;
class DetailScaffold;
class WatchScope;

// The page of one deal ("/sales/deal/:id"): its organisation and stage, the buttons that call,
// write on WhatsApp or e-mail its contact, and its pipeline, commercial terms and ownership.
// The stage can always be changed from here; the page and the deal list then read it again.
class DealDetailScreen : public QWidget
{
    Q_OBJECT
public:
    DealDetailScreen(Container &container, QString id, QWidget *parent = nullptr);

    DetailScaffold *scaffold() const { return m_scaffold; }

private:
    void render();
    QWidget *content(const Deal &deal);
    QWidget *contactButtons(const Deal &deal) const;
    QCoro::Task<> refresh();
    QCoro::Task<> changeStage(Deal deal);

    Container &m_container;
    QString m_id;
    WatchScope *m_scope;
    DetailScaffold *m_scaffold;
    std::shared_ptr<const AppLocalizations> m_l10n;
    StatusCatalog m_catalog;
};

} // namespace tavrik
