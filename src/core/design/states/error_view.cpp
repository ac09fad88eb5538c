#include "core/design/states/error_view.h"

#include "core/api/frappe_exception.h"
#include "core/design/states/error_message.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"
#include "l10n/app_localizations.h"

namespace tavrik {

CenteredMessage::Content ErrorView::describe(const AppLocalizations &l10n,
                                             const std::exception_ptr &error)
{
    CenteredMessage::Content c;
    c.icon = glyph::errorOutline;
    c.title = l10n.designSomethingWentWrong();
    c.color = [](const AppTheme &theme) { return theme.colors().error; };
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const NetworkFailure &) {
        c.icon = glyph::wifiOff;
        c.title = l10n.errorNoConnection();
    } catch (const SessionExpiredFailure &) {
        // A 403 that is no refusal of the user: the session ran out.
        c.icon = glyph::lockOutline;
        c.title = l10n.errorSessionExpired();
    } catch (const PermissionFailure &) {
        c.icon = glyph::lockOutline;
        c.title = l10n.errorNoAccess();
    } catch (const NotFoundFailure &) {
        c.icon = glyph::searchOff;
        c.title = l10n.errorNotFound();
    } catch (...) {
        // Every other failure keeps the general title.
    }
    // A text equal to the title (a failure that only has its kind to tell) is not repeated.
    c.message = errorMessageOf(error, DesignStrings::of(l10n));
    return c;
}

namespace {

CenteredMessage::Content withRetry(CenteredMessage::Content content, const AppLocalizations &l10n,
                                   std::function<void()> retry)
{
    if (retry) {
        content.primaryLabel = l10n.errorTryAgain();
        content.primaryAction = std::move(retry);
    }
    return content;
}

} // namespace

ErrorView::ErrorView(const AppLocalizations &l10n, std::exception_ptr error,
                     std::function<void()> retry, QWidget *parent)
    : ErrorView(l10n, describe(l10n, error), std::move(retry), parent)
{
}

ErrorView::ErrorView(const AppLocalizations &l10n, CenteredMessage::Content content,
                     std::function<void()> retry, QWidget *parent)
    : CenteredMessage(withRetry(std::move(content), l10n, std::move(retry)), parent)
{
}

} // namespace tavrik
