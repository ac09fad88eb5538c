/*
 * Builds the card of a refused command in two stages. cardContent first assembles the widgets,
 * before the AppCard base exists, and wires only the remove button. Once the card is constructed,
 * bindSendAgain finds the other button by its object name and ties it to a WriteRun that the card
 * owns. The danger colour is read from the theme once, while the content is built.
 */
#include "features/outbox/presentation/refused_command_card.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/write_run.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "features/outbox/presentation/card_title_row.h"
#include "features/outbox/presentation/command_details.h"
#include "features/outbox/presentation/glyph_button.h"
#include "features/outbox/presentation/not_saved_note.h"
#include "features/outbox/presentation/remove_button.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// Returns a widget without a parent for AppCard's constructor. Widgets placed in a nested row such
// as `titleRow` get `content` as their parent when that row is added to `column`.
QWidget *cardContent(const OutboxCommandInfo &info, const std::optional<QString> &reason,
                     const AppLocalizations &l10n, std::function<void()> onRemove, bool saved)
{
    const QColor danger = ThemeHost::current().statusColors().danger;

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    QHBoxLayout *titleRow = cardTitleRow(info.title, QStringLiteral("outboxCommandTitle"), danger);
    auto *icon = new AppIcon(info.icon, 20);
    icon->setObjectName(QStringLiteral("outboxCommandIcon"));
    icon->setColor(danger);
    titleRow->addWidget(icon, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    if (!info.details.isEmpty())
        column->addWidget(new CommandDetails(info.details));

    // Only an absent reason gets the general text; one that is present but empty is passed on as
    // it is.
    auto *said =
        new TextBlock(l10n.outboxRefusedReason(reason.value_or(l10n.outboxSomethingWentWrong())),
                      TextRole::bodyMedium);
    said->setObjectName(QStringLiteral("outboxRefusalReason"));
    said->setColor(danger);
    column->addWidget(said);
    if (!saved)
        column->addWidget(notSavedNote(l10n));

    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch();
    auto *sendAgain =
        new GlyphButton(glyph::refresh, l10n.outboxSendAgain(), QStringLiteral("text"));
    sendAgain->setObjectName(QStringLiteral("outboxSendAgain"));
    actions->addWidget(sendAgain);
    actions->addWidget(
        removeButton(QStringLiteral("outboxRemoveRefused"), l10n, std::move(onRemove)));
    column->addLayout(actions);
    return content;
}

// Needs the finished card, because findChild searches its descendants. The name must stay the same
// as the one cardContent gives the button, or the lookup yields null.
void bindSendAgain(QWidget *card, std::function<QCoro::Task<>()> sendAgain)
{
    auto *button = card->findChild<GlyphButton *>(QStringLiteral("outboxSendAgain"));
    auto *run = new WriteRun(card);
    run->bind(button, [button](bool busy) { button->setEnabled(!busy); });
    // With `run` as the context object, the connection ends when the run is destroyed along with
    // the card, so the captured pointer is not used after that.
    QObject::connect(button, &QPushButton::clicked, run, [run, sendAgain = std::move(sendAgain)] {
        // An empty `sendAgain` makes a press do nothing, and the button never turns busy.
        if (sendAgain)
            run->start(sendAgain);
    });
}

} // namespace

RefusedCommandCard::RefusedCommandCard(const OutboxCommandInfo &info,
                                       const std::optional<QString> &reason,
                                       const AppLocalizations &l10n, std::function<void()> onRemove,
                                       std::function<QCoro::Task<>()> sendAgain, bool saved,
                                       QWidget *parent)
    : AppCard(cardContent(info, reason, l10n, std::move(onRemove), saved), {}, {16, 16, 16, 16},
              false, parent)
{
    setObjectName(QStringLiteral("outboxRefusedCard"));
    bindSendAgain(this, std::move(sendAgain));
}

} // namespace tavrik
