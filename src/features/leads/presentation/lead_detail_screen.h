#pragma once

#include "core/crm/status_catalog.h"
#include "core/design/detail/record_page.h"
#include "features/leads/domain/lead.h"

#include <QCoro/QCoroTask>

namespace tavrik {

class WriteRun;

// The page of one lead ("/sales/lead/:id"): its name, job title and stage, the buttons that
// call, write on WhatsApp or e-mail it, and its pipeline, company and ownership. The stage of a
// lead not yet converted can be changed from here; the page and the lead list then read the
// lead again.
class LeadDetailScreen : public RecordPage
{
    Q_OBJECT
public:
    LeadDetailScreen(Container &container, QString id, QWidget *parent = nullptr);

protected:
    void render() override;
    QCoro::Task<> refresh() override;

private:
    QWidget *content(const Lead &lead);

    QString m_id;
    StatusCatalog m_catalog;
    WriteRun *m_stageWrites; // the stage change, from the choice until the lead was read again
};

} // namespace tavrik
