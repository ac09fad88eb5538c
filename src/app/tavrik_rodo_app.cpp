#include "app/tavrik_rodo_app.h"

#include "app/page_factory.h"
#include "app/system_brightness.h"
#include "core/design/controls/desktop_input.h"
#include "core/design/controls/focus_ring.h"
#include "core/design/overlays/confirm_dialog.h"
#include "core/design/theme/design_strings.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/adaptive_shell.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"
#include "core/push/push_registration.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/settings_controller.h"
#include "core/settings/text_scale_provider.h"
#include "core/state/watch_scope.h"
#include "core/updates/update_controller.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/presentation/conversation_history.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/presentation/mutation_outbox_banner.h"
#include "features/outbox/presentation/unsaved_work_text.h"
#include "features/updates/presentation/shell_update_offer.h"
#include "features/updates/presentation/update_banner.h"

#include <QCloseEvent>
#include <QPointer>
#include <QStackedLayout>

namespace tavrik {

namespace {

// What the features put into the shell.
ShellParts shellParts(Container &container, Router &router)
{
    ShellParts parts;
    parts.history = [&container, &router](QWidget *parent, std::function<void()> onNavigate) {
        return new ConversationHistory(container, router, std::move(onNavigate), parent);
    };
    parts.onNewChat = [&container] { container.notifier(threadsControllerProvider).startNew(); };
    parts.updateBanner = [&container](QWidget *parent) {
        return new UpdateBanner(container, parent);
    };
    parts.outboxBanner = [&container, &router](QWidget *parent) {
        return new MutationOutboxBanner(container, router, parent);
    };
    parts.onCreated = [&container](QWidget *shell) { new ShellUpdateOffer(container, shell); };
    parts.onFirstShown = [](QWidget *shell) {
        if (auto *offer =
                shell->findChild<ShellUpdateOffer *>(QString(), Qt::FindDirectChildrenOnly))
            offer->firstFrameShown();
    };
    // Back in the foreground (every activation of the window): send the waiting commands unless
    // the queue is waiting out a pause, save again what the queue could not store (the keyring
    // may have been unlocked meanwhile), and look for an update again, the latter at most once an
    // hour; without waiting for any.
    parts.onResume = [&container] {
        sendDueQueuedCommands(container);
        saveQueuedCommandsAgain(container);
        container.notifier(updateControllerProvider).checkOnResume();
    };
    return parts;
}

} // namespace

TavrikRodoApp::TavrikRodoApp(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_pages(new QStackedLayout(this))
    , m_routerView(nullptr)
{
    setObjectName(QStringLiteral("tavrikRodoApp"));
    m_pages->setContentsMargins(0, 0, 0, 0);
    FocusRing::install();
    DesktopInput::install();
    // Theme, language and the components' texts are in place before the first page is built.
    m_scope->render();
    Router &router = *container.read(routerProvider);
    m_routerView = new RouterView(
        router,
        [&container, &router](const MatchedPage &page) {
            return createPage(container, router, page);
        },
        [&container, &router](RouterView &view, QWidget *branchPages) {
            auto *shell =
                new AdaptiveShell(container, router, branchPages, shellParts(container, router));
            view.setBranchRootBack([shell] { return shell->handleBranchRootBack(); });
            view.setShellEscape([shell] { return shell->handleEscape(); });
            return shell;
        },
        this);
    m_routerView->setPageReads(
        [&container](const MatchedPage &page) { beginPageReads(container, page); });
    m_pages->addWidget(m_routerView);
}

void TavrikRodoApp::closeEvent(QCloseEvent *event)
{
    const UnsavedWork unsaved =
        m_closeConfirmed ? UnsavedWork{} : unsavedQueuedCommands(m_container);
    if (unsaved.isEmpty()) {
        QWidget::closeEvent(event);
        return;
    }
    // Commands the computer could not store end with the application: the user decides.
    event->ignore();
    askBeforeClosing(unsaved); // runs on its own
}

QCoro::Task<> TavrikRodoApp::askBeforeClosing(UnsavedWork unsaved)
{
    if (m_askingToClose)
        co_return;
    m_askingToClose = true;
    QPointer<TavrikRodoApp> self(this);
    const auto l10n = m_container.read(appLocalizationsProvider);
    QCoro::Task<bool> asking =
        showConfirmDialog(this, l10n->outboxCloseUnsavedTitle(), unsavedOnCloseText(unsaved, *l10n),
                          l10n->outboxCloseAnyway());
    const bool confirmed = co_await std::move(asking);
    if (!self)
        co_return;
    m_askingToClose = false;
    if (!confirmed)
        co_return;
    m_closeConfirmed = true;
    close();
}

void TavrikRodoApp::render()
{
    const auto localizations = m_scope->watch(appLocalizationsProvider);
    m_toolkitLanguage.apply(localizations->localeName());
    DesignStrings::install(DesignStrings::of(*localizations));
    setWindowTitle(localizations->appTitle());
    // Push registration starts with the first render and lives for the run.
    m_scope->watch(pushRegistrationProvider);

    const AppSettings settings = m_scope->watch(settingsControllerProvider);
    const Brightness brightness = settings.themeMode == ThemeMode::Light ? Brightness::light
                                  : settings.themeMode == ThemeMode::Dark
                                      ? Brightness::dark
                                      : m_scope->watch(systemBrightnessProvider);
    applyTheme(AppTheme::of(brightness, m_scope->watch(textScaleProvider)));
}

void TavrikRodoApp::applyTheme(const AppTheme &theme)
{
    const std::pair shown{theme.brightness(), theme.textScale()};
    if (m_shownTheme == shown)
        return;
    // The first theme is simply there; a change of mode blends over 200 ms.
    if (m_shownTheme && m_shownTheme->first != shown.first)
        m_themeTransition.switchTo(theme);
    else
        ThemeHost::instance().install(theme);
    m_shownTheme = shown;
}

} // namespace tavrik
