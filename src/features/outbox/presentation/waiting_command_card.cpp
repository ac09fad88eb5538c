/*
 * Builds the card of a command still waiting in the queue: a numbered badge on the left, and on
 * the right a column with title, details, status and, if needed, the not-saved note. cardContent
 * puts this together before the AppCard base is constructed. Later only the number can change,
 * through setPosition, which finds the badge by its object name. The badge paints itself and reads
 * its colours at each paint, while the icon and status colours are set once at build time.
 */
#include "features/outbox/presentation/waiting_command_card.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "features/outbox/presentation/command_details.h"
#include "features/outbox/presentation/not_saved_note.h"
#include "features/outbox/presentation/waiting_status_text.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int badgeSize = 32;

// The position number in bold on a 32 px circle of the primary container colour, painted in the
// theme's colours of the moment.
class PositionBadge final : public QLabel
{
public:
    explicit PositionBadge(int position)
        : QLabel(QString::number(position))
    {
        setObjectName(QStringLiteral("outboxCommandPosition"));
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setFixedSize(badgeSize, badgeSize);
        // The font is taken from the theme here, once; only the colours are looked up again in
        // paintEvent.
        QFont font = ThemeHost::current().font(TextRole::labelLarge);
        font.setBold(true);
        setFont(font);
    }

protected:
    // Replaces QLabel's own painting entirely, so the circle and the number are both drawn here.
    // The circle comes first, or it would cover the number.
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &colors = ThemeHost::current().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.primaryContainer);
        painter.drawEllipse(QRectF(rect()));
        // The pen was switched off to leave the circle without an outline; it has to be set again
        // for the text to show.
        painter.setPen(colors.onPrimaryContainer);
        painter.drawText(contentsRect(), int(alignment()), text());
    }
};

// The badge keeps its fixed size at the top left, while the column's stretch of 1 takes the
// remaining width. Details and the not-saved note are added only when there is something to say,
// so they leave no empty gap.
QWidget *cardContent(int position, const OutboxCommandInfo &info, WaitReason reason,
                     const AppLocalizations &l10n, bool saved)
{
    const ColorScheme &colors = ThemeHost::current().colors();
    const QColor warning = ThemeHost::current().statusColors().warning;

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new PositionBadge(position), 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto *title = new TextBlock(info.title, TextRole::titleSmall);
    title->setObjectName(QStringLiteral("outboxCommandTitle"));
    titleRow->addWidget(title, 1);
    auto *icon = new AppIcon(info.icon, 20);
    icon->setObjectName(QStringLiteral("outboxCommandIcon"));
    icon->setColor(colors.primary);
    titleRow->addWidget(icon, 0, Qt::AlignTop);
    column->addLayout(titleRow);
    if (!info.details.isEmpty())
        column->addWidget(new CommandDetails(info.details));

    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(6);
    // Only a missing connection has its own icon; the other reasons share the clock-like
    // `schedule` glyph and are told apart by the status text.
    auto *statusIcon =
        new AppIcon(reason == WaitReason::NoConnection ? glyph::wifiOff : glyph::schedule, 14);
    statusIcon->setColor(warning);
    statusRow->addWidget(statusIcon, 0, Qt::AlignVCenter);
    auto *status = new TextBlock(waitingStatusText(reason, l10n), TextRole::bodySmall);
    status->setObjectName(QStringLiteral("outboxCommandStatus"));
    status->setColor(warning);
    statusRow->addWidget(status, 1);
    column->addLayout(statusRow);
    if (!saved)
        column->addWidget(notSavedNote(l10n));
    row->addLayout(column, 1);
    return content;
}

} // namespace

WaitingCommandCard::WaitingCommandCard(int position, const OutboxCommandInfo &info,
                                       WaitReason reason, const AppLocalizations &l10n, bool saved,
                                       QWidget *parent)
    : AppCard(cardContent(position, info, reason, l10n, saved), {}, {16, 16, 16, 16}, false, parent)
{
    setObjectName(QStringLiteral("outboxWaitingCard"));
}

// The lookup goes through QLabel because PositionBadge declares no Q_OBJECT of its own. setText is
// enough to refresh the badge, since its paintEvent draws the label's current text.
void WaitingCommandCard::setPosition(int position)
{
    findChild<QLabel *>(QStringLiteral("outboxCommandPosition"))
        ->setText(QString::number(position));
}

} // namespace tavrik
