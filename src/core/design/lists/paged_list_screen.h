#pragma once

#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/paged_list_view.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "l10n/app_localizations.h"

#include <QWidget>

#include <memory>

namespace tavrik {

// What every paged list screen has: the list, paged by its controller, with the empty view the
// screen words, and the list section around it with its search and, when the screen filters,
// its filter button. The screen watches through its own scope and draws again whenever what it
// watched changes; the texts are read before each drawing.
template<typename Row> class PagedListScreen : public QWidget
{
public:
    CrmListSection *section() const { return m_section; }
    PagedListView<Row> *list() const { return m_list; }

protected:
    PagedListScreen(Container &container, QWidget *parent)
        : QWidget(parent)
        , m_container(container)
        , m_scope(new WatchScope(container, this,
                                 [this] {
                                     m_l10n = m_scope->watch(appLocalizationsProvider);
                                     render();
                                 }))
        , m_l10n(container.read(appLocalizationsProvider))
    {
    }

    // Makes the list; `refresh` and `loadMore` are the list controller's.
    void makeList(std::unique_ptr<ListRowPainter<Row>> painter, PagedListViewBase::Action refresh,
                  PagedListViewBase::Action loadMore)
    {
        m_refresh = refresh;
        m_list = new PagedListView<Row>(m_container, std::move(painter), std::move(refresh),
                                        std::move(loadMore), [this] { return emptyView(); });
    }

    // Puts the section around the list.
    CrmListSection *makeSection(CrmListSection::Options options)
    {
        m_section = new CrmListSection(m_container, std::move(options), m_list);
        return m_section;
    }

    // Draws the screen the first time; the last step of a screen's constructor.
    void start() { m_scope->render(); }

    // Watches what the list shows and hands it to the list.
    virtual void render() = 0;
    virtual QWidget *emptyView() const = 0;

    // The list's empty view, in the neutral tone, its refresh the list's.
    QWidget *emptyListView(ListEmptyView::Content content, const QString &objectName) const
    {
        content.refresh = m_refresh;
        content.tone = StateTone::neutral;
        auto *view = new ListEmptyView(*m_l10n, std::move(content));
        view->setObjectName(objectName);
        return view;
    }

    Container &container() const { return m_container; }
    WatchScope &scope() const { return *m_scope; }
    const AppLocalizations &l10n() const { return *m_l10n; }
    // The texts as the row painters take them.
    const std::shared_ptr<const AppLocalizations> &sharedL10n() const { return m_l10n; }

private:
    Container &m_container;
    WatchScope *m_scope;
    std::shared_ptr<const AppLocalizations> m_l10n;
    PagedListViewBase::Action m_refresh;
    CrmListSection *m_section = nullptr;
    PagedListView<Row> *m_list = nullptr;
};

} // namespace tavrik
