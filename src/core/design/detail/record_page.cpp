/*
 * Joins a watch scope to a DetailScaffold: the scope's callback fetches the texts, then calls the
 * derived render(). The first run is left to start() in the derived constructor, because render()
 * is still pure virtual while this base is built.
 */
#include "core/design/detail/record_page.h"

#include "core/design/detail/detail_scaffold.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/states/error_view.h"
#include "core/settings/app_localizations_provider.h"

#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int skeletonRows = 4;
constexpr int skeletonRowHeight = 88;

} // namespace

RecordPage::RecordPage(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] {
        // Set ahead of render(), since the error view dereferences m_l10n.
        m_l10n = m_scope->watch(appLocalizationsProvider);
        render();
    }))
{
    DetailScaffold::StateViews views;
    // The scaffold's constructor already calls this, before m_l10n is set, so it must not use the
    // texts.
    views.loading = [] { return new ListSkeleton(skeletonRows, skeletonRowHeight); };
    views.error = [this](std::exception_ptr error, std::function<void()> retry) {
        return new ErrorView(*m_l10n, error, std::move(retry));
    };
    m_scaffold = new DetailScaffold(std::move(views), [this] { return refresh(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
}

void RecordPage::start()
{
    m_scope->render();
}

} // namespace tavrik
