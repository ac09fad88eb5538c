#pragma once

#include <QString>

namespace tavrik {

// A server's text in plain words, as every screen shows it: the framework writes its messages
// and subjects as HTML. A line break (<br>) and the start or end of a paragraph, division or
// list item start a new line, every other tag ("<" up to the next ">") goes, the entities are
// replaced (named and numeric, "&amp;lt;" ending as "<"), blanks run together and each line is
// trimmed; empty lines are left out.
QString plainWords(const QString &text);

} // namespace tavrik
