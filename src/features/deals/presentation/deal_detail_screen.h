#pragma once

#include "core/design/detail/stage_record_page.h"
#include "features/deals/domain/deal.h"

#include <QCoro/QCoroTask>

namespace tavrik {

// The page of one deal ("/sales/deal/:id"): its organisation and stage, the buttons that call,
// write on WhatsApp or e-mail its contact, and its pipeline, commercial terms and ownership.
// The stage can always be changed from here; the page and the deal list then read it again.
class DealDetailScreen : public StageRecordPage
{
    Q_OBJECT
public:
    DealDetailScreen(Container &container, QString id, QWidget *parent = nullptr);

protected:
    void render() override;
    QCoro::Task<> refresh() override;

private:
    QWidget *content(const Deal &deal);
};

} // namespace tavrik
