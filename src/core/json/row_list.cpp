#include "core/json/row_list.h"

namespace tavrik {

Q_LOGGING_CATEGORY(serverRowsLog, "tavrik.rows")

void reportRowsLeftOut(const char *list, qsizetype count)
{
    if (count > 0)
        qCWarning(serverRowsLog).noquote()
            << QStringLiteral("%1: %2 rows left out").arg(QLatin1String(list)).arg(count);
}

} // namespace tavrik
