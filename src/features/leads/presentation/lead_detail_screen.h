#pragma once

#include "core/crm/status_catalog.h"
#include "features/leads/domain/lead.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace tavrik {

class AppLocalizations;
class Container;
class DetailScaffold;
class WatchScope;

// The page of one lead ("/sales/lead/:id"): its name, job title and stage, the buttons that
// call, write on WhatsApp or e-mail it, and its pipeline, company and ownership. The stage of a
// lead not yet converted can be changed from here; the page and the lead list then read the
// lead again.
class LeadDetailScreen : public QWidget
{
    Q_OBJECT
public:
    LeadDetailScreen(Container &container, QString id, QWidget *parent = nullptr);

    DetailScaffold *scaffold() const { return m_scaffold; }

private:
    void render();
    QWidget *content(const Lead &lead);
    QWidget *contactButtons(const Lead &lead) const;
    QCoro::Task<> refresh();
    QCoro::Task<> changeStage(Lead lead);

    Container &m_container;
    QString m_id;
    WatchScope *m_scope;
    DetailScaffold *m_scaffold;
    std::shared_ptr<const AppLocalizations> m_l10n;
    StatusCatalog m_catalog;
};

} // namespace tavrik
