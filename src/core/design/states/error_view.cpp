#include "core/design/states/error_view.h"

#include "core/api/frappe_exception.h"
#include "core/design/states/error_message.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>

namespace tavrik {

namespace {

// Whether the focus of the window rests where no choice of the user put it: nowhere, on a
// hidden widget, or on the back or drawer button of the page the view is on (the nearest one
// around the view: a detail page beside a list has its own).
bool focusIsUnclaimed(QWidget *view)
{
    QWidget *focused = view->window()->focusWidget();
    if (!focused || !focused->isVisible())
        return true;
    const QString leadingName = QStringLiteral("appScreenLeading");
    for (QWidget *page = view->parentWidget(); page; page = page->parentWidget()) {
        const QList<QWidget *> leading = page->findChildren<QWidget *>(leadingName);
        if (!leading.isEmpty())
            return focused->objectName() == leadingName && leading.contains(focused);
    }
    return false;
}

// "Try again" takes the keyboard focus when the view first comes in while the focus rests
// nowhere or only on its page's back or drawer button, where a page's focus lands when it
// opens: Enter then retries instead of leaving. Focus the user has put elsewhere stays there.
class RetryFocusOffer : public QObject
{
public:
    explicit RetryFocusOffer(CenteredMessage *view)
        : QObject(view)
        , m_view(view)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view && event->type() == QEvent::Show) {
            m_view->removeEventFilter(this);
            // After the page has settled its own focus for this turn.
            QTimer::singleShot(0, this, [this] {
                QPushButton *retry = m_view->primaryButton();
                if (retry && retry->isVisible() && focusIsUnclaimed(m_view))
                    retry->setFocus(Qt::OtherFocusReason);
            });
        }
        return false;
    }

private:
    CenteredMessage *m_view;
};

} // namespace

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
    : CenteredMessage(withRetry(std::move(content), l10n, retry), parent)
{
    if (retry)
        installEventFilter(new RetryFocusOffer(this));
}

} // namespace tavrik
