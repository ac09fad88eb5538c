#pragma once

#include <QString>

#include <functional>

namespace tavrik {

class AppLocalizations;
class GlyphButton;

// A queue card's "Got it, remove" text button, named `objectName`, calling `onRemove` when pressed.
GlyphButton *removeButton(const QString &objectName, const AppLocalizations &l10n,
                          std::function<void()> onRemove);

} // namespace tavrik
