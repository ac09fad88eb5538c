/*
 * Builds the update line once, in the constructor, from the values passed in; the row keeps no
 * state of its own, so a changed check or update calls for a new row. A known update decides the
 * look first, and the flags of the check are read just when there is none. Either way the row ends
 * up as an icon, two lines of text and one trailing widget.
 */
#include "features/settings/presentation/settings_update_row.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/circular_progress.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "features/updates/presentation/update_visuals.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// The column is returned without a parent; the caller's addLayout takes it over, and its text
// blocks become children of the row.
QVBoxLayout *texts(const QString &title, const QString &subtitle)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(new TextBlock(title, TextRole::bodyLarge));
    auto *below = new TextBlock(subtitle, TextRole::bodySmall);
    below->setColorRole(TextColor::onSurfaceVariant);
    column->addWidget(below);
    return column;
}

} // namespace

SettingsUpdateRow::SettingsUpdateRow(const AppLocalizations &l10n,
                                     const std::optional<AppUpdate> &available, bool isChecking,
                                     bool checkFailed, std::function<void()> onCheck,
                                     std::function<void()> onOpenUpdate, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("settingsUpdateRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    QWidget *trailing = nullptr;
    // An update wins over the check: with one available and isChecking true, the row shows the
    // update button and no spinner.
    if (available) {
        auto *icon = new AppIcon(glyph::arrowDownward, 24);
        icon->setColor(updateVisuals::brandPrimary);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addLayout(texts(l10n.updateAvailable(available->version),
                             l10n.updateVersionLine(available->version, available->build)),
                       1);
        auto *open = new QPushButton(l10n.updateButton());
        open->setObjectName(QStringLiteral("settingsOpenUpdate"));
        // The row is the context object, so the connection ends with it.
        connect(open, &QPushButton::clicked, this, std::move(onOpenUpdate));
        trailing = open;
    } else {
        auto *icon = new AppIcon(glyph::refresh, 24);
        icon->setColorRole(TextColor::onSurfaceVariant);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        // Whether this is the latest is known only from a check that was answered.
        row->addLayout(texts(l10n.settingsCheckForUpdates(), checkFailed
                                                                 ? l10n.settingsUpdateCheckFailed()
                                                                 : l10n.settingsLatestInstalled()),
                       1);
        // The spinner takes the button's place, so no second check can be started from this row
        // while one runs.
        if (isChecking) {
            trailing = new CircularProgress(20, 2);
        } else {
            auto *check = new QPushButton(l10n.settingsCheckForUpdates());
            check->setObjectName(QStringLiteral("settingsCheckForUpdates"));
            check->setProperty(design::buttonVariant, QStringLiteral("text"));
            connect(check, &QPushButton::clicked, this, std::move(onCheck));
            trailing = check;
        }
    }
    // Each branch has set the trailing widget, so it is not null here.
    row->addWidget(trailing, 0, Qt::AlignVCenter);
}

} // namespace tavrik
