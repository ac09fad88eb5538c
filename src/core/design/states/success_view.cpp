/*
 * Fills in a content record for the base class, which gets all of it through its constructor;
 * nothing is kept here.
 */
#include "core/design/states/success_view.h"

#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"

namespace tavrik {

namespace {

CenteredMessage::Content layoutOf(QString title, std::optional<QString> message)
{
    CenteredMessage::Content c;
    c.icon = glyph::checkCircleOutline;
    // A function of the theme rather than a fixed colour, so its result follows the theme passed
    // in.
    c.color = [](const AppTheme &theme) { return theme.statusColors().success; };
    c.title = std::move(title);
    c.message = std::move(message);
    c.compact = true;
    return c;
}

} // namespace

SuccessView::SuccessView(QString title, std::optional<QString> message, QWidget *parent)
    : CenteredMessage(layoutOf(std::move(title), std::move(message)), parent)
{
}

} // namespace tavrik
