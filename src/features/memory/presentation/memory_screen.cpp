#include "features/memory/presentation/memory_screen.h"

#include "core/design/controls/icon_button.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/confirm_dialog.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/memory/application/memory_controller.h"
#include "features/memory/presentation/memory_dialogs.h"
#include "features/memory/presentation/memory_fact_card.h"
#include "features/memory/presentation/memory_fact_sections.h"
#include "features/memory/presentation/memory_icons.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrik {

MemoryScreen::MemoryScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
{
    setObjectName(QStringLiteral("memoryScreen"));
    // Pulling the list down, on the desktop.
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, this, &MemoryScreen::refresh);
    // The cards carry the theme's colours: build them again in a new theme.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        m_shown.reset();
        m_scope->render();
    });
    m_scope->render();
}

void MemoryScreen::render()
{
    View view;
    view.l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<QList<MemoryFact>> state = m_scope->watch(memoryControllerProvider);
    if (state.hasError() && !state.isLoading()) {
        view.state = View::State::failed;
        view.failure = state.error();
    } else if (const QList<MemoryFact> *facts = state.valueOrNull(); facts && !state.isLoading()) {
        view.state = facts->isEmpty() ? View::State::empty : View::State::facts;
        view.facts = *facts;
    }
    if (m_shown == view)
        return;
    // A change to the facts alone touches only the cards it concerns.
    if (m_sections && m_shown && view.state == View::State::facts &&
        m_shown->state == View::State::facts && m_shown->l10n == view.l10n) {
        m_sections->showFacts(view.facts);
        m_shown = view;
        return;
    }
    // The cards read the shown view's texts while they are built.
    m_shown = view;
    build(view);
}

void MemoryScreen::build(const View &view)
{
    const AppLocalizations &l10n = *view.l10n;
    int scrolled = 0;
    if (m_host.screen())
        if (auto *scroll = m_host.screen()->findChild<QScrollArea *>())
            scrolled = scroll->verticalScrollBar()->value();

    AppScreen::Content content;
    content.title = l10n.memoryTitle();
    content.subtitle = l10n.memorySubtitle();
    auto *reload = new IconButton(memoryIcons::refresh, l10n.memoryRefresh());
    reload->setObjectName(QStringLiteral("memoryRefresh"));
    connect(reload, &IconButton::clicked, this, &MemoryScreen::refresh);
    content.actions.append(reload);
    m_sections = nullptr;
    content.body = body(view);
    AppScreen *screen = m_host.show(std::move(content));

    if (auto *scroll = screen->findChild<QScrollArea *>(); scroll && scrolled > 0)
        QTimer::singleShot(0, scroll,
                           [scroll, scrolled] { scroll->verticalScrollBar()->setValue(scrolled); });
}

QWidget *MemoryScreen::body(const View &view)
{
    const AppLocalizations &l10n = *view.l10n;
    switch (view.state) {
    case View::State::loading: {
        auto *loading = new QWidget;
        loading->setObjectName(QStringLiteral("memoryLoading"));
        auto *column = new QVBoxLayout(loading);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new ListSkeleton(5, 88));
        column->addStretch();
        return loading;
    }
    case View::State::failed:
        return new ErrorView(l10n, view.failure, [this] { refresh(); });
    case View::State::empty: {
        const QPointer<MemoryScreen> self(this);
        return new ListEmptyView(l10n, {memoryIcons::memory,
                                        l10n.memoryEmptyTitle(),
                                        l10n.memoryEmptyMessage(),
                                        [self]() -> QCoro::Task<> {
                                            if (self)
                                                self->refresh();
                                            co_return;
                                        },
                                        {},
                                        StateTone::neutral});
    }
    case View::State::facts:
        break;
    }
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("memoryPage"));
    page->setProperty(design::surface, QStringLiteral("page"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(0);
    m_sections = new MemoryFactSections(view.facts, l10n,
                                        [this](const MemoryFact &fact) { return makeCard(fact); });
    column->addWidget(m_sections);
    column->addStretch();
    return verticalScroll(page);
}

MemoryFactCard *MemoryScreen::makeCard(const MemoryFact &fact)
{
    const QPointer<MemoryScreen> self(this);
    MemoryFactCard::Actions actions{[self](const MemoryFact &fact) {
                                        if (self)
                                            self->viewFact(fact);
                                    },
                                    [self](const MemoryFact &fact) {
                                        if (self)
                                            self->confirmFact(fact);
                                    },
                                    [self](const MemoryFact &fact) {
                                        if (self)
                                            self->editFact(fact);
                                    },
                                    [self](const MemoryFact &fact) {
                                        if (self)
                                            self->deleteFact(fact);
                                    }};
    return new MemoryFactCard(fact, *m_shown->l10n, std::move(actions), isBusy(fact.name));
}

void MemoryScreen::refresh()
{
    m_container.notifier(memoryControllerProvider).refresh();
}

void MemoryScreen::viewFact(const MemoryFact &fact)
{
    if (m_shown && m_shown->l10n)
        showMemoryFact(this, fact, *m_shown->l10n);
}

void MemoryScreen::setBusy(const QString &name, bool busy)
{
    int &count = m_busy[name];
    count += busy ? 1 : -1;
    if (count <= 0)
        m_busy.remove(name);
    if (!m_sections)
        return;
    for (MemoryFactCard *card : m_sections->cards())
        if (card->fact().name == name)
            card->setBusy(isBusy(name));
}

QCoro::Task<> MemoryScreen::confirmFact(MemoryFact fact)
{
    if (isBusy(fact.name))
        co_return;
    QPointer self(this);
    const auto l10n = m_container.read(appLocalizationsProvider);
    QPointer<MemoryController> controller(&m_container.notifier(memoryControllerProvider));
    setBusy(fact.name, true);
    std::exception_ptr failure;
    try {
        auto call = controller->confirmFact(fact.name);
        co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    self->setBusy(fact.name, false);
    if (failure)
        AppFeedback::showFailure(self, failure);
    else
        AppFeedback::showDone(self, l10n->memoryFactConfirmed());
}

QCoro::Task<> MemoryScreen::editFact(MemoryFact fact)
{
    if (isBusy(fact.name))
        co_return;
    QPointer self(this);
    const auto l10n = m_container.read(appLocalizationsProvider);
    auto asking = askFactCorrection(this, fact.text, *l10n);
    const std::optional<QString> text = co_await std::move(asking);
    // An unchanged text, spaces around it included, needs no call; an emptied one is sent.
    if (!self || !text || *text == fact.text || self->isBusy(fact.name))
        co_return;
    QPointer<MemoryController> controller(&self->m_container.notifier(memoryControllerProvider));
    self->setBusy(fact.name, true);
    std::exception_ptr failure;
    try {
        auto call = controller->updateFact(fact.name, *text);
        co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    self->setBusy(fact.name, false);
    if (failure)
        AppFeedback::showFailure(self, failure);
    else
        AppFeedback::showDone(self, l10n->memoryFactUpdated());
}

QCoro::Task<> MemoryScreen::deleteFact(MemoryFact fact)
{
    if (isBusy(fact.name))
        co_return;
    QPointer self(this);
    const auto l10n = m_container.read(appLocalizationsProvider);
    auto asking = showConfirmDialog(this, l10n->memoryDeleteTitle(), l10n->memoryDeleteMessage(),
                                    l10n->memoryDelete());
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed || self->isBusy(fact.name))
        co_return;
    QPointer<MemoryController> controller(&self->m_container.notifier(memoryControllerProvider));
    self->setBusy(fact.name, true);
    std::exception_ptr failure;
    try {
        auto call = controller->deleteFact(fact.name);
        co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    self->setBusy(fact.name, false);
    if (failure)
        AppFeedback::showFailure(self, failure);
    else
        AppFeedback::showDone(self, l10n->memoryFactDeleted());
}

} // namespace tavrik
