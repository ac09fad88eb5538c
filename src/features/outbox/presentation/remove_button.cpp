/*
 * Makes the text button that queue cards use to drop an entry, leaving its placement to the
 * caller.
 */
#include "features/outbox/presentation/remove_button.h"

#include "core/design/theme/glyphs.h"
#include "features/outbox/presentation/glyph_button.h"
#include "l10n/app_localizations.h"

namespace tavrik {

GlyphButton *removeButton(const QString &objectName, const AppLocalizations &l10n,
                          std::function<void()> onRemove)
{
    auto *button = new GlyphButton(glyph::close, l10n.outboxGotItRemove(), QStringLiteral("text"));
    button->setObjectName(objectName);
    // The callback moves into the connection and lives as long as it does; an empty one makes a
    // press do nothing.
    QObject::connect(button, &QPushButton::clicked, button, [onRemove = std::move(onRemove)] {
        if (onRemove)
            onRemove();
    });
    return button;
}

} // namespace tavrik
