/*
 * Stacks a search field, with an optional filter button beside it, above a list the caller
 * supplies. The constructor builds the row from the options and then renders once through the
 * watch scope, whose callback sets the texts that depend on the language. Search and filter
 * presses go straight out through the caller's callbacks, and the setters only bring the controls
 * in line with what the list applies.
 */
#include "core/design/lists/crm_list_section.h"

#include "core/design/controls/app_search_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

namespace {

using namespace std::chrono_literals;

// The filter button stands in a 48 px square beside the field.
constexpr int buttonBox = 48;

} // namespace

CrmListSection::CrmListSection(Container &container, Options options, QWidget *list,
                               QWidget *parent)
    : QWidget(parent)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_list(list)
{
    AppSearchField::Options search;
    search.initialValue = options.initialSearch;
    search.recentKey = options.recentKey;
    search.debounce = 300ms;
    m_search = new AppSearchField(container, std::move(options.onSearchChanged), search);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 8, 12);
    header->setSpacing(0);
    header->addWidget(m_search, 1, Qt::AlignTop);
    // Without an onFilter action the button is not built and m_filter stays null, which
    // setFilterActive and render check before using it.
    if (options.onFilter) {
        m_filter = new IconButton(glyph::filterList, QString());
        m_filter->setBadgeVisible(options.filterActive);
        connect(m_filter, &QToolButton::clicked, this, [action = options.onFilter] { action(); });
        auto *box = new QWidget;
        box->setFixedSize(buttonBox, buttonBox);
        auto *centre = new QVBoxLayout(box);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(m_filter, 0, Qt::AlignCenter);
        header->addWidget(box, 0, Qt::AlignTop);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    // A null list is accepted: the section is then the search row alone.
    if (list) {
        column->addWidget(list, 1);
        // The list's keys (F5 reads it again) work from anywhere in the section, its search
        // field too.
        addActions(list->actions());
    }
    // Last, because render fills in the tooltip and accessible name of a button that has to exist
    // by then.
    m_scope->render();
}

void CrmListSection::showSearchInForce(const QString &search)
{
    m_search->showSearchInForce(search);
}

// Does nothing on a section without a filter button.
void CrmListSection::setFilterActive(bool active)
{
    if (m_filter)
        m_filter->setBadgeVisible(active);
}

void CrmListSection::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    if (m_filter) {
        m_filter->setToolTip(l10n->filterTitle());
        m_filter->setAccessibleName(l10n->filterTitle());
    }
}

} // namespace tavrik
