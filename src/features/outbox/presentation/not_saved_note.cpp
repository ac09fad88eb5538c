/*
 * Builds a row with a small error icon and the localised text, and returns it without a parent, so
 * the caller must place it in a layout or delete it.
 */
#include "features/outbox/presentation/not_saved_note.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>

namespace tavrik {

QWidget *notSavedNote(const AppLocalizations &l10n)
{
    // Read once: a note already built keeps this colour, and a new theme needs a new note.
    const QColor danger = ThemeHost::current().statusColors().danger;
    auto *note = new QWidget;
    note->setObjectName(QStringLiteral("outboxCommandNotSaved"));
    auto *row = new QHBoxLayout(note);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *icon = new AppIcon(glyph::errorOutline, 14);
    icon->setColor(danger);
    // Keeps the icon beside the first line when the text runs over several.
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *text = new TextBlock(l10n.outboxNotSaved(), TextRole::bodySmall);
    text->setObjectName(QStringLiteral("outboxCommandNotSavedText"));
    text->setColor(danger);
    row->addWidget(text, 1);
    return note;
}

} // namespace tavrik
