#pragma once

#include "core/crm/status_catalog.h"
#include "core/design/detail/record_page.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace tavrik {

class DetailSection;
class WriteRun;

// The page of a record that stands at a stage of a status catalogue (a lead, a deal) and whose
// stage can be changed from the page: the catalogue as last read, and the stage changes, one at
// a time, each busy from the choice until the record was read again.
class StageRecordPage : public RecordPage
{
    Q_OBJECT
protected:
    StageRecordPage(Container &container, QString id, QWidget *parent);

    const QString &id() const { return m_id; }
    const StatusCatalog &catalog() const { return m_catalog; }
    void setCatalog(StatusCatalog catalog) { m_catalog = std::move(catalog); }

    // The stage field's tap: offers the catalogue's stages as they are at the tap, `current`
    // marked, and saves the one chosen through `save`, which reads the record again and waits
    // for that. `save` must not need the page: it may end after the page has gone.
    std::function<void()> stageTap(QString current,
                                   std::function<QCoro::Task<>(QString stage)> save);
    // Shows the stage changes on the section's stage field, the one field that can be tapped.
    void showStageChanges(DetailSection *section);

private:
    QString m_id;
    StatusCatalog m_catalog;
    WriteRun *m_stageWrites;
};

} // namespace tavrik
