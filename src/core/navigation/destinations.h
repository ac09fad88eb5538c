#pragma once

#include "l10n/app_localizations.h"

#include <QString>

#include <functional>
#include <vector>

namespace tavrik {

using LabelOf = std::function<QString(const AppLocalizations &)>;

// One branch of the shell: its root path, icon (a code point of the icon font) and label.
struct AppDestination
{
    QString path;
    char32_t icon;
    LabelOf label;
};

// The five branches, in branch order.
const std::vector<AppDestination> &appDestinations();

// The branch index of a branch's root path; -1 for any other path (a detail path included).
int branchIndexOf(const QString &path);

// An entry of the sidebar and what choosing it does.
struct SidebarEntry
{
    enum class Kind {
        Branch, // switch to the branch of `path`
        Page,   // push the full-window page `path`
        Link,   // go to `path`, a location inside a branch
        Action, // start a new conversation
    };

    Kind kind;
    char32_t icon;
    LabelOf label;
    QString path;
};

struct SidebarEntries
{
    std::vector<SidebarEntry> top;
    std::vector<SidebarEntry> main;
    std::vector<SidebarEntry> footer;
};

const SidebarEntries &sidebarEntries();

} // namespace tavrik
