#pragma once

#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/entity_row_painter.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/paged_list_view.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace tavrik {

// A sales list screen (leads, deals, customers, quotes): the list section, its search and,
// when the screen filters, its filter button, over a paged list of entity rows whose empty
// view the screen words. It watches through its own scope and draws again whenever what it
// watched changes; the texts are read before each drawing.
template<typename Card> class CrmListScreen : public QWidget
{
public:
    CrmListSection *section() const { return m_section; }
    PagedListView<Card> *list() const { return m_list; }

protected:
    // `refresh` and `loadMore` are the list controller's.
    CrmListScreen(Container &container, PagedListViewBase::Action refresh,
                  PagedListViewBase::Action loadMore, QWidget *parent)
        : QWidget(parent)
        , m_container(container)
        , m_scope(new WatchScope(container, this,
                                 [this] {
                                     m_l10n = m_scope->watch(appLocalizationsProvider);
                                     render();
                                 }))
        , m_refresh(refresh)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_list = new PagedListView<Card>(
            container,
            std::make_unique<EntityRowPainter<Card>>(
                [](const Card &card) -> const EntityRow & { return card.row; }),
            std::move(refresh), std::move(loadMore), [this] { return emptyView(); });
    }

    // Puts the section around the list and draws the screen the first time; the last step of
    // a screen's constructor.
    void start(CrmListSection::Options options)
    {
        m_section = new CrmListSection(m_container, std::move(options), m_list);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_section);
        m_scope->render();
    }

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

private:
    Container &m_container;
    WatchScope *m_scope;
    PagedListViewBase::Action m_refresh;
    CrmListSection *m_section = nullptr;
    PagedListView<Card> *m_list;
    std::shared_ptr<const AppLocalizations> m_l10n;
};

} // namespace tavrik
