/*
 * Looks up a record's run by key, creating it on a miss.
 */
#include "core/design/overlays/record_write_runs.h"

#include "core/design/overlays/write_run.h"

#include <QWidget>

namespace tavrik {

RecordWriteRuns::RecordWriteRuns(QWidget *host)
    : QObject(host)
    , m_host(host)
{
}

WriteRun *RecordWriteRuns::of(const QString &key)
{
    // A missing key inserts null here; the reference then stores the new run in place.
    WriteRun *&run = m_runs[key];
    if (!run)
        run = new WriteRun(m_host);
    return run;
}

} // namespace tavrik
