/*
 * Shows the text of an unmatched location, centred in an app screen.
 */
#include "core/navigation/not_found_page.h"

#include "core/design/controls/text_block.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"

#include <QVBoxLayout>

namespace tavrik {

NotFoundPage::NotFoundPage(Container &container, Location location, QWidget *parent)
    : QWidget(parent)
    , m_location(std::move(location))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
{
    setObjectName(QStringLiteral("notFoundPage"));
    // Runs once the members are constructed, as render() needs m_host.
    m_scope->render();
}

void NotFoundPage::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    // Each render builds a fresh body and hands it to m_host, so no pointer to the old widgets is
    // kept.
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch();
    // toString() leaves out the extra value, so only path and query reach the message.
    auto *text = new TextBlock(l10n->notFoundBody(m_location.toString()), TextRole::bodyMedium);
    text->setObjectName(QStringLiteral("notFoundBody"));
    text->setColorRole(TextColor::onSurfaceVariant);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch();
    AppScreen::Content content;
    content.title = l10n->notFoundTitle();
    content.body = body;
    m_host.show(std::move(content));
}

} // namespace tavrik
