#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

namespace tavrik {

class WriteRun;

// One WriteRun per record, for controls made anew at every render (a card's buttons, the button
// that opens a record's dialog): the runs live as long as the host, so a control rebuilt while
// its record's write runs is bound to that run and takes no press until it has ended.
class RecordWriteRuns : public QObject
{
    Q_OBJECT
public:
    explicit RecordWriteRuns(QWidget *host);

    // The record's run, made at its first use.
    WriteRun *of(const QString &key);

private:
    QWidget *m_host;
    QHash<QString, WriteRun *> m_runs;
};

} // namespace tavrik
