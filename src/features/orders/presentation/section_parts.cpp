/*
 * Builds the small widgets that order sections are put together from: header and field rows,
 * notices, tinted boxes and a plain column. The functions return new widgets without a parent, so
 * the caller has to place them in a layout or give them an owner. Boxes with an icon and text
 * share iconLine(), which installs the layout whose margins each function then sets. TintedBox
 * holds functions from theme to colour rather than colours, and so follows a theme change by
 * repainting.
 */
#include "features/orders/presentation/section_parts.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrik::section {

namespace {

constexpr int boxRadius = 8;

// Gives a function, not a colour: it is resolved against whichever theme is current when the box
// paints.
ThemeColor primary()
{
    return [](const AppTheme &theme) { return theme.colors().primary; };
}

// An icon and a text block side by side, the icon at the top of the text.
QWidget *iconLine(QWidget *row, AppIcon *icon, TextBlock *text, int spacing)
{
    // Installs the layout on the row, which must not have one yet; callers reach it afterwards
    // through row->layout().
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(spacing);
    layout->addWidget(icon, 0, Qt::AlignTop);
    // The stretch of 1 gives the text all the width the icon leaves.
    layout->addWidget(text, 1);
    return row;
}

} // namespace

TintedBox::TintedBox(ThemeColor fill, double fillOpacity, std::optional<ThemeColor> border,
                     double borderOpacity, QWidget *parent)
    : QWidget(parent)
    , m_fill(std::move(fill))
    , m_fillOpacity(fillOpacity)
    , m_border(std::move(border))
    , m_borderOpacity(borderOpacity)
{
    // A repaint is enough, as paintEvent() asks for the colours anew; qOverload<>() picks the
    // update() that takes no arguments.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, qOverload<>(&QWidget::update));
}

void TintedBox::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a pixel in on each side, so the 1 px border lies wholly inside the widget: at 100 px
    // wide the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), boxRadius, boxRadius);
    painter.fillPath(shape, color::withOpacity(m_fill(theme), m_fillOpacity));
    // Drawn after the fill, which would otherwise cover the inner half of the stroke.
    if (m_border) {
        painter.setPen(QPen(color::withOpacity((*m_border)(theme), m_borderOpacity), 1));
        painter.drawPath(shape);
    }
}

QWidget *headerRow(const QString &title, QWidget *chip)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *heading = new TextBlock(title, TextRole::titleMedium);
    heading->setWeight(700);
    heading->setObjectName(QStringLiteral("sectionTitle"));
    layout->addWidget(heading, 1);
    // The chip is optional; when given, the layout makes it a child of the row. It stays at the
    // top if the title wraps.
    if (chip)
        layout->addWidget(chip, 0, Qt::AlignTop);
    return row;
}

QWidget *fieldRow(char32_t icon, const QString &text, StatusIntent intent)
{
    auto *row = new QWidget;
    // Danger is the one intent that changes the look, turning both icon and text to the error
    // colour; the others are drawn alike.
    const bool danger = intent == StatusIntent::danger;
    auto *glyph = new AppIcon(icon, 14);
    glyph->setColorRole(danger ? TextColor::error : TextColor::onSurfaceVariant);
    auto *label = new TextBlock(text, TextRole::bodyMedium);
    label->setWeight(600);
    label->setColorRole(danger ? TextColor::error : TextColor::normal);
    label->setObjectName(QStringLiteral("sectionField"));
    // The margins can be set only after iconLine() has created the layout.
    iconLine(row, glyph, label, 8)->layout()->setContentsMargins(0, 0, 0, 0);
    return row;
}

// Accepts no message, so a form can place the notice early and fill it later, as SectionDialog
// does through setText().
ErrorBox *errorNotice(const std::optional<QString> &message)
{
    auto *notice = new ErrorBox;
    notice->setIcon(glyph::error);
    notice->setText(message);
    notice->setObjectName(QStringLiteral("sectionError"));
    return notice;
}

QWidget *noticeBox(const QString &text)
{
    auto *box =
        new TintedBox([](const AppTheme &theme) { return theme.colors().surfaceContainerHigh; }, 1);
    auto *icon = new AppIcon(glyph::info, 20);
    icon->setColorRole(TextColor::onSurfaceVariant);
    auto *label = new TextBlock(text, TextRole::bodyMedium);
    label->setColorRole(TextColor::onSurfaceVariant);
    iconLine(box, icon, label, 10)->layout()->setContentsMargins(12, 12, 12, 12);
    box->setObjectName(QStringLiteral("sectionNotice"));
    return box;
}

QWidget *doneBox(const QString &text)
{
    // At a tenth of full opacity the surface behind shows through, so the tint depends on what the
    // box stands on.
    auto *box = new TintedBox(primary(), 0.10);
    auto *icon = new AppIcon(glyph::checkCircleOutline, 20);
    icon->setColorRole(TextColor::primary);
    auto *label = new TextBlock(text, TextRole::bodyMedium);
    label->setWeight(700);
    iconLine(box, icon, label, 10)->layout()->setContentsMargins(12, 12, 12, 12);
    box->setObjectName(QStringLiteral("sectionDone"));
    return box;
}

// Like doneBox(), but with the text in the primary colour too and 10 px instead of 12 above and
// below.
QWidget *successLine(const QString &text)
{
    auto *box = new TintedBox(primary(), 0.10);
    auto *icon = new AppIcon(glyph::checkCircleOutline, 20);
    icon->setColorRole(TextColor::primary);
    auto *label = new TextBlock(text, TextRole::bodyMedium);
    label->setWeight(700);
    label->setColorRole(TextColor::primary);
    iconLine(box, icon, label, 10)->layout()->setContentsMargins(12, 10, 12, 10);
    box->setObjectName(QStringLiteral("sectionSuccess"));
    return box;
}

QWidget *attachmentTile(const QString &fileName)
{
    auto *tile =
        new TintedBox([](const AppTheme &theme) { return theme.colors().surfaceContainerHigh; }, 1);
    auto *icon = new AppIcon(glyph::attachFile, 14);
    icon->setColorRole(TextColor::onSurfaceVariant);
    auto *label = new TextBlock(fileName, TextRole::bodyMedium);
    label->setWeight(500);
    // Held to one line, so a long file name does not make the tile taller.
    label->setMaxLines(1);
    // The cast holds because iconLine() installs a QHBoxLayout; another layout type there would
    // make it invalid without a compile error.
    auto *layout = static_cast<QHBoxLayout *>(iconLine(tile, icon, label, 8)->layout());
    layout->setContentsMargins(10, 8, 10, 8);
    // Replaces the top alignment set by iconLine(), as with a single line the icon belongs at
    // mid-height.
    layout->setAlignment(icon, Qt::AlignVCenter);
    tile->setObjectName(QStringLiteral("sectionAttachment"));
    return tile;
}

QWidget *mutedText(const QString &text)
{
    auto *label = new TextBlock(text, TextRole::bodyMedium);
    label->setColorRole(TextColor::onSurfaceVariant);
    return label;
}

// Returns the widget, not its layout: callers add their children through layout(). It has no
// margins, so the surrounding card or form sets the outer spacing.
QWidget *column(int spacing)
{
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return widget;
}

} // namespace tavrik::section
