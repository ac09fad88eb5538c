#pragma once

#include <QDateTime>
#include <QString>

namespace tavrik {

class DisplayFormats;

// When something recent happened, as short as the distance to now allows, in the display
// language's own patterns: the hour and minute on the same calendar day ("09:15"), the month
// and day in the same year ("May 4"), else the day with its year ("Dec 30, 2025").
QString recentTimeLabel(const QDateTime &at, const QDateTime &now, const DisplayFormats &formats);

} // namespace tavrik
