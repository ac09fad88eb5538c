/*
 * Lays out a lock icon beside a title and a message and paints its own rounded, outlined
 * background beneath them. The texts are fixed at construction, while the colours of the box are
 * read at each paint.
 */
#include "features/team/presentation/forbidden_notice_banner.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrik {

ForbiddenNoticeBanner::ForbiddenNoticeBanner(const AppLocalizations &l10n, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("teamOwnerOnly"));
    // Title and message are joined into one name, so that assistive tools announce the notice as a
    // whole.
    setAccessibleName(l10n.teamOwnerOnly() + QStringLiteral(". ") + l10n.teamOwnerOnlyMessage());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    auto *icon = new AppIcon(glyph::lock, 24);
    icon->setColorRole(TextColor::onSurfaceVariant);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto *title = new TextBlock(l10n.teamOwnerOnly(), TextRole::titleSmall);
    title->setWeight(700);
    auto *message = new TextBlock(l10n.teamOwnerOnlyMessage(), TextRole::bodySmall);
    message->setColorRole(TextColor::onSurfaceVariant);
    lines->addWidget(title);
    lines->addWidget(message);
    // Aligned to the top, the icon stays beside the title when the message wraps over several
    // lines.
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(lines, 1);
}

void ForbiddenNoticeBanner::paintEvent(QPaintEvent *)
{
    const ColorScheme &colors = ThemeHost::current().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colors.surfaceContainerHighest);
    painter.setPen(QPen(colors.outlineVariant, 1));
    // The inset of half a pixel keeps the one-pixel outline inside the widget: at 200 by 80 the
    // path runs from 0.5 to 199.5 and from 0.5 to 79.5, so the pen covers whole edge pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace tavrik
