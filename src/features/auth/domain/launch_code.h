#pragma once

#include <QString>

namespace tavrik {

// A launch code as the node expects it: every run of white space inside removed (codes are
// copied from a terminal, often with line breaks), letter case kept.
QString cleanLaunchCode(const QString &code);

} // namespace tavrik
