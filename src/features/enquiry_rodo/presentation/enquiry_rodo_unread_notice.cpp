/*
 * Builds a warning box from top to bottom: an icon beside a bold heading, the failure's text and a
 * retry button. The constructor sets up everything, and the notice reads nothing itself: a press
 * only calls the function it was given.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_unread_notice.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_parts.h"
#include "l10n/app_localizations.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

EnquiryRodoUnreadNotice::EnquiryRodoUnreadNotice(const AppLocalizations &l10n,
                                                 const QString &message,
                                                 std::function<void()> retry)
    : EnquiryRodoTintedBox(Tone::warning)
{
    setObjectName(QStringLiteral("enquiryRodoUnreadNotice"));
    auto *column = enquiryRodo::columnOf(this, 6, {14, 12, 14, 12});
    auto *icon = new AppIcon(glyph::warning, 20);
    icon->setColorRole(TextColor::error);
    column->addWidget(
        enquiryRodo::iconRow(icon,
                             TextBlock::styled(l10n.enquiryRodoSomeStepsUnread(),
                                               TextRole::bodyMedium, TextColor::normal, 700),
                             Qt::AlignTop));
    auto *failure = TextBlock::styled(message, TextRole::bodySmall, TextColor::onSurfaceVariant);
    failure->setObjectName(QStringLiteral("enquiryRodoUnreadMessage"));
    column->addWidget(failure);
    auto *again = new QPushButton(l10n.errorTryAgain());
    again->setObjectName(QStringLiteral("enquiryRodoUnreadRetry"));
    again->setProperty(design::buttonVariant, QStringLiteral("outlined"));
    // With this set, Enter presses the focused button as Space does, outside a dialog too.
    again->setAutoDefault(true);
    // The connection owns the callback and ends with the notice, its context object. The callback
    // must not be empty: calling an empty std::function throws.
    connect(again, &QPushButton::clicked, this, [retry = std::move(retry)] { retry(); });
    column->addWidget(again, 0, Qt::AlignLeft);
}

} // namespace tavrik
