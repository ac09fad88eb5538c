#include "core/json/row_list.h"

namespace tavrik {

Q_LOGGING_CATEGORY(serverRowsLog, "tavrik.rows")

void reportRowsLeftOut(const char *list, qsizetype count)
{
    if (count > 0)
        qCWarning(serverRowsLog).noquote()
            << QStringLiteral("%1: %2 rows left out").arg(QLatin1String(list)).arg(count);
}

void reportRowsBeyondAsked(const char *list, qsizetype held, qsizetype asked)
{
    qCWarning(serverRowsLog).noquote()
        << QStringLiteral("%1: the reply held %2 rows where %3 were asked; the rest left out")
               .arg(QLatin1String(list))
               .arg(held)
               .arg(asked);
}

} // namespace tavrik
