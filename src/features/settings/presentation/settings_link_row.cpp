/*
 * Builds the row's content first and hands it to the card base together with the tap action, so
 * the whole card is the link and the chevron is just a picture. Texts and icons are fixed at
 * construction; a change needs a new row.
 */
#include "features/settings/presentation/settings_link_row.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/glyphs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// A free function, because it runs while the base class is still being constructed.
QWidget *rowContent(char32_t icon, const QString &title, const std::optional<QString> &subtitle)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto *leading = new AppIcon(icon, 24);
    leading->setColorRole(TextColor::onSurfaceVariant);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new TextBlock(title, TextRole::bodyLarge));
    // Tests presence, not length: an empty subtitle still gets its line.
    if (subtitle) {
        auto *below = new TextBlock(*subtitle, TextRole::bodySmall);
        below->setColorRole(TextColor::onSurfaceVariant);
        texts->addWidget(below);
    }
    auto *trailing = new AppIcon(glyph::chevronRight, 24);
    trailing->setColorRole(TextColor::onSurfaceVariant);
    layout->addWidget(leading, 0, Qt::AlignVCenter);
    // The stretch pushes the chevron to the far edge whatever the title's length.
    layout->addLayout(texts, 1);
    layout->addWidget(trailing, 0, Qt::AlignVCenter);
    return row;
}

} // namespace

SettingsLinkRow::SettingsLinkRow(char32_t icon, const QString &title,
                                 const std::optional<QString> &subtitle, Action onTap,
                                 QWidget *parent)
    : AppCard(rowContent(icon, title, subtitle), std::move(onTap), {16, 12, 16, 12}, false, parent)
{
    // Gives the card a spoken name, as its title is only a child widget.
    setAccessibleName(title);
}

} // namespace tavrik
