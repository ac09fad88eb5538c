#include "core/navigation/not_found_page.h"

#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrik {

NotFoundPage::NotFoundPage(Container &container, Location location, QWidget *parent)
    : QWidget(parent)
    , m_location(std::move(location))
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_title(new QLabel(this))
    , m_body(new QLabel(this))
{
    setObjectName(QStringLiteral("notFoundPage"));
    m_title->setObjectName(QStringLiteral("notFoundTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_body->setTextFormat(Qt::PlainText);
    m_body->setWordWrap(true);
    m_body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch();
    m_title->setAlignment(Qt::AlignHCenter);
    m_body->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_title);
    layout->addWidget(m_body);
    layout->addStretch();
    m_scope->render();
}

void NotFoundPage::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    m_title->setText(l10n->notFoundTitle());
    m_body->setText(l10n->notFoundBody(m_location.toString()));
}

} // namespace tavrik
