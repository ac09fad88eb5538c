/*
 * Shows the integrations screen as a stack of pages: a skeleton while loading, an error view, and
 * the two cards. WatchScope calls render whenever the localizations or the status change, and
 * render picks the page. New localizations make buildScreen replace the whole stack; a new status
 * only updates the existing cards through setConfig. Data flows one way: the cards and retry
 * invalidate the status provider, and the result comes back through render.
 */
#include "features/integration_settings/presentation/integration_settings_screen.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/motion/entrance.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/integration_settings/data/integration_settings_repository.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// The note above the cards: the keys stay on the company's own server.
class SecurityNote : public QWidget
{
public:
    explicit SecurityNote(const QString &text)
    {
        setObjectName(QStringLiteral("integrationSecurityNote"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(12);
        auto *icon = new AppIcon(glyph::info, 20);
        icon->setColorRole(TextColor::primary);
        auto *line = new TextBlock(text, TextRole::bodySmall);
        line->setColorRole(TextColor::onSurfaceVariant);
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(line, 1);
        // The colours are looked up in paintEvent, so a theme change needs only a repaint.
        connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this,
                qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &colors = ThemeHost::current().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colors.surfaceContainerHighest);
        painter.setPen(QPen(colors.outlineVariant, 1));
        // A pen one unit wide is centred on its path. The half-unit inset keeps it inside the
        // widget: at width 100 the path runs from 0.5 to 99.5 and the line covers 0 to 1 and 99 to
        // 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

QWidget *pageOf(QWidget *child)
{
    auto *page = new QWidget;
    page->setProperty(design::surface, QStringLiteral("page"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 16);
    column->addWidget(child);
    // The stretch takes the spare height, so a short child stays at the top.
    column->addStretch();
    return verticalScroll(page);
}

} // namespace

IntegrationSettingsScreen::IntegrationSettingsScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
{
    setObjectName(QStringLiteral("integrationSettingsScreen"));
    // The first pass runs here and not in the initializer list, because buildScreen needs m_host,
    // which is constructed after m_scope.
    m_scope->render();
}

// Both providers are watched before any early return, so a pass that ends early still follows
// both.
void IntegrationSettingsScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    // Compares pointers, not texts. m_l10n is null on the first pass, so buildScreen runs and
    // m_pages exists before the code below uses it.
    if (l10n != m_l10n) {
        m_l10n = l10n;
        buildScreen();
    }
    const AsyncValue<IntegrationStatus> status = m_scope->watch(integrationStatusProvider);
    const IntegrationStatus *read = status.valueOrNull();
    if (status.isLoading()) {
        // A re-read keeps what is shown: the cards, or the error view.
        if (!m_content && !m_failure)
            m_pages->setCurrentWidget(m_loading);
        return;
    }
    // The error view is built anew for each failure, since it shows that failure's error. The
    // cards' page stays in the stack, hidden, so the inputs are still there when a later read
    // succeeds.
    if (status.hasError()) {
        if (m_failure) {
            m_pages->removeWidget(m_failure);
            // removeWidget does not delete the page. deleteLater lets a handler of the old view,
            // such as its retry, return before the view goes.
            m_failure->deleteLater();
        }
        m_failure = pageOf(new ErrorView(*m_l10n, status.error(), [this] { retry(); }));
        m_pages->addWidget(m_failure);
        m_pages->setCurrentWidget(m_failure);
        return;
    }
    if (!read)
        return;
    // The cards are built on the first successful read; later reads go into the same cards, which
    // keeps the typed keys.
    if (!m_content) {
        m_content = contentPage(*read);
        m_pages->addWidget(m_content);
    } else {
        m_trustMe->setConfig(IntegrationCard::Config::of(read->trustme));
        m_kaspi->setConfig(IntegrationCard::Config::of(read->kaspi));
    }
    m_pages->setCurrentWidget(m_content);
}

// Also replaces m_trustMe and m_kaspi. On a rebuild the old cards must still be alive when this is
// called, because their inputs are copied before the pointers move to the new ones.
QWidget *IntegrationSettingsScreen::contentPage(const IntegrationStatus &status)
{
    const AppLocalizations &l10n = *m_l10n;
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("integrationContent"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new SecurityNote(l10n.integrationSecurityNote()));
    layout->addSpacing(16);
    layout->addWidget(new SectionLabel(QStringLiteral("TrustMe")));
    auto *trustMe = new IntegrationCard(m_container, m_l10n, IntegrationCard::Kind::trustMe,
                                        IntegrationCard::Config::of(status.trustme));
    layout->addWidget(trustMe);
    layout->addSpacing(16);
    layout->addWidget(new SectionLabel(QStringLiteral("Kaspi Pay")));
    auto *kaspi = new IntegrationCard(m_container, m_l10n, IntegrationCard::Kind::kaspi,
                                      IntegrationCard::Config::of(status.kaspi));
    layout->addWidget(kaspi);
    // A card built again in another language keeps what the user set and typed.
    if (m_trustMe)
        trustMe->takeInputsFrom(*m_trustMe);
    if (m_kaspi)
        kaspi->takeInputsFrom(*m_kaspi);
    m_trustMe = trustMe;
    m_kaspi = kaspi;
    return pageOf(new Entrance(column, 0));
}

// Replaces every page, since their texts are fixed when they are built. render continues after
// this call and chooses the page to show.
void IntegrationSettingsScreen::buildScreen()
{
    const AppLocalizations &l10n = *m_l10n;
    AppScreen::Content content;
    content.title = l10n.integrationTitle();
    content.subtitle = l10n.integrationSubtitle();
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("integrationPages"));
    // The pages scroll within the screen's whole height.
    m_pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *skeleton = new ListSkeleton(5, 88);
    skeleton->setObjectName(QStringLiteral("integrationLoading"));
    m_loading = pageOf(skeleton);
    m_pages->addWidget(m_loading);
    // The old error view belongs to the old stack. Forgetting it makes render build one in the new
    // language if the status is still an error.
    m_failure = nullptr;
    // The old cards go with the old screen once the new ones have taken their inputs.
    const AsyncValue<IntegrationStatus> status = m_container.read(integrationStatusProvider);
    // Cards that exist are rebuilt now, not later in render, because their inputs can be copied
    // only before m_host.show replaces the old screen. The setConfig that may follow in render
    // gets the same status and changes nothing.
    if (m_content && status.valueOrNull()) {
        m_content = contentPage(*status.valueOrNull());
        m_pages->addWidget(m_content);
        m_pages->setCurrentWidget(m_content);
    } else {
        // With no page set, render builds the cards at the next successful read.
        m_content = nullptr;
    }
    content.body = m_pages;
    m_host.show(std::move(content));
}

// Only drops the stored status. The new read reaches render through the watch, and the error view
// stays up until it ends.
void IntegrationSettingsScreen::retry()
{
    m_container.invalidate(integrationStatusProvider);
}

} // namespace tavrik
