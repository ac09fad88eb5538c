#pragma once

#include <QString>

namespace tavrik {

// Removes every run that looks like a tag ("<" up to the next ">").
QString removeTags(const QString &text);

// Server HTML as plain text: tags removed, the common entities replaced, white space collapsed.
QString stripHtml(const QString &text);

} // namespace tavrik
