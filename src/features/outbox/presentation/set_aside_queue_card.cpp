/*
 * Builds the notice about a queue that was set aside, as one column: a warning title, a message,
 * one block per command read back, and the dismiss button. cardContent assembles it before the
 * AppCard base is constructed, and readBackCommand makes each block. The dismiss callback is
 * passed down through both calls into removeButton, so the card keeps no state of its own.
 */
#include "features/outbox/presentation/set_aside_queue_card.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "features/outbox/presentation/card_title_row.h"
#include "features/outbox/presentation/command_details.h"
#include "features/outbox/presentation/glyph_button.h"
#include "features/outbox/presentation/remove_button.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// One read-back command as a title row with its details beneath. It has no position, status or
// buttons, and its icon takes a neutral colour, so the warning colour stays with the notice
// itself.
QWidget *readBackCommand(const OutboxCommandInfo &info)
{
    auto *command = new QWidget;
    command->setObjectName(QStringLiteral("outboxReadBackCommand"));
    auto *column = new QVBoxLayout(command);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto *title = new TextBlock(info.title, TextRole::titleSmall);
    title->setObjectName(QStringLiteral("outboxCommandTitle"));
    // The stretch of 1 gives the title the spare width and keeps the icon at the far edge.
    titleRow->addWidget(title, 1);
    auto *icon = new AppIcon(info.icon, 20);
    icon->setColor(ThemeHost::current().colors().onSurfaceVariant);
    titleRow->addWidget(icon, 0, Qt::AlignTop);
    column->addLayout(titleRow);
    if (!info.details.isEmpty())
        column->addWidget(new CommandDetails(info.details));
    return command;
}

QWidget *cardContent(const QList<OutboxCommandInfo> &readBack, const AppLocalizations &l10n,
                     std::function<void()> onDismiss)
{
    const QColor warning = ThemeHost::current().statusColors().warning;

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    column->addLayout(
        cardTitleRow(l10n.outboxSetAsideTitle(), QStringLiteral("outboxSetAsideTitle"), warning));

    // The message depends only on whether the list is empty: with no commands the loop below adds
    // nothing, and this text alone tells the user so.
    auto *said = new TextBlock(readBack.isEmpty() ? l10n.outboxSetAsideNothingReadBack()
                                                  : l10n.outboxSetAsideReadBack(),
                               TextRole::bodyMedium);
    said->setObjectName(QStringLiteral("outboxSetAsideMessage"));
    said->setColor(warning);
    column->addWidget(said);
    // Blocks appear in the order of the list, and a command listed twice is shown twice.
    for (const OutboxCommandInfo &info : readBack)
        column->addWidget(readBackCommand(info));

    auto *actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(
        removeButton(QStringLiteral("outboxDismissSetAside"), l10n, std::move(onDismiss)));
    column->addLayout(actions);
    return content;
}

} // namespace

SetAsideQueueCard::SetAsideQueueCard(const QList<OutboxCommandInfo> &readBack,
                                     const AppLocalizations &l10n, std::function<void()> onDismiss,
                                     QWidget *parent)
    : AppCard(cardContent(readBack, l10n, std::move(onDismiss)), {}, {16, 16, 16, 16}, false,
              parent)
{
    setObjectName(QStringLiteral("outboxSetAsideCard"));
}

} // namespace tavrik
