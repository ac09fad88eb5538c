#pragma once

#include "core/crm/status_catalog.h"
#include "core/design/detail/record_page.h"
#include "features/deals/domain/deal.h"

#include <QCoro/QCoroTask>

namespace tavrik {

class WriteRun;

// The page of one deal ("/sales/deal/:id"): its organisation and stage, the buttons that call,
// write on WhatsApp or e-mail its contact, and its pipeline, commercial terms and ownership.
// The stage can always be changed from here; the page and the deal list then read it again.
class DealDetailScreen : public RecordPage
{
    Q_OBJECT
public:
    DealDetailScreen(Container &container, QString id, QWidget *parent = nullptr);

protected:
    void render() override;
    QCoro::Task<> refresh() override;

private:
    QWidget *content(const Deal &deal);

    QString m_id;
    StatusCatalog m_catalog;
    WriteRun *m_stageWrites; // the stage change, from the choice until the deal was read again
};

} // namespace tavrik
