#pragma once

#include "core/design/detail/stage_record_page.h"
#include "features/leads/domain/lead.h"

#include <QCoro/QCoroTask>

namespace tavrik {

// The page of one lead ("/sales/lead/:id"): its name, job title and stage, the buttons that
// call, write on WhatsApp or e-mail it, and its pipeline, company and ownership. The stage of a
// lead not yet converted can be changed from here; the page and the lead list then read the
// lead again.
class LeadDetailScreen : public StageRecordPage
{
    Q_OBJECT
public:
    LeadDetailScreen(Container &container, QString id, QWidget *parent = nullptr);

protected:
    void render() override;
    QCoro::Task<> refresh() override;

private:
    QWidget *content(const Lead &lead);
};

} // namespace tavrik
