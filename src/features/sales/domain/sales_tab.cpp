/*
 * Converts a sales tab to a fixed text name and back; the way back compares against salesTabName,
 * so both directions share one set of names.
 */
#include "features/sales/domain/sales_tab.h"

namespace tavrik {

QString salesTabName(SalesTab tab)
{
    switch (tab) {
    case SalesTab::deals:
        return QStringLiteral("deals");
    case SalesTab::leads:
        return QStringLiteral("leads");
    case SalesTab::customers:
        return QStringLiteral("customers");
    case SalesTab::quotes:
        break;
    }
    return QStringLiteral("quotes");
}

SalesTab salesTabFromName(const std::optional<QString> &name)
{
    if (name) {
        // The tabs are written out here: one missing from this list would have its name read as
        // deals.
        for (SalesTab tab :
             {SalesTab::deals, SalesTab::leads, SalesTab::customers, SalesTab::quotes}) {
            // "Leads" with a capital matches nothing and gives deals.
            if (salesTabName(tab) == *name)
                return tab;
        }
    }
    return SalesTab::deals;
}

} // namespace tavrik
