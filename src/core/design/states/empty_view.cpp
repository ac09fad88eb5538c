/*
 * Turns the optional parts of an empty state into the content CenteredMessage lays out, filling in
 * a default title and a colour for the tone. The conversion runs before the base constructor,
 * which builds the widgets from its result.
 */
#include "core/design/states/empty_view.h"

#include "core/design/theme/app_theme.h"
#include "l10n/app_localizations.h"

namespace tavrik {

namespace {

ThemeColor colorOf(StateTone tone)
{
    if (tone == StateTone::success)
        return [](const AppTheme &theme) { return theme.statusColors().success; };
    // A function rather than a fixed colour, so the theme is consulted each time the colour is
    // asked for.
    return [](const AppTheme &theme) { return theme.colors().outline; };
}

CenteredMessage::Content layoutOf(const AppLocalizations &l10n, EmptyView::Content content)
{
    CenteredMessage::Content c;
    c.icon = content.icon;
    c.color = colorOf(content.tone);
    c.title = content.title.value_or(l10n.listNothingHereYet());
    c.message = std::move(content.message);
    c.primaryLabel = std::move(content.primaryLabel);
    c.primaryAction = std::move(content.primaryAction);
    c.secondaryLabel = std::move(content.secondaryLabel);
    c.secondaryAction = std::move(content.secondaryAction);
    return c;
}

} // namespace

EmptyView::EmptyView(const AppLocalizations &l10n, Content content, QWidget *parent)
    : CenteredMessage(layoutOf(l10n, std::move(content)), parent)
{
}

} // namespace tavrik
