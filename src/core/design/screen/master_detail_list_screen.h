#pragma once

#include "core/design/lists/paged_list_screen.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/screen/master_detail_frame.h"
#include "core/design/states/empty_view.h"
#include "core/design/theme/design_tokens.h"
#include "core/pagination/paged_list.h"

#include <QHBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tavrik {

// A paged list screen whose selected row's detail stands beside the list on a wide window (see
// MasterDetailFrame), the section kept to the readable width while the list stands alone. On a
// wide window a click or Enter selects the row; otherwise it opens the row the screen's way. A
// screen says only what differs: its rows, its search and filter, its detail, its texts.
template<typename Row> class MasterDetailListScreen : public PagedListScreen<Row>
{
public:
    MasterDetailFrame *frame() const { return m_frame; }

protected:
    // How the rows are drawn and paged (the list controller's `refresh` and `loadMore`), the key
    // a row is selected by, and what a row opens on a narrow window.
    struct ListParts
    {
        std::unique_ptr<ListRowPainter<Row>> painter;
        PagedListViewBase::Action refresh;
        PagedListViewBase::Action loadMore;
        std::function<QString(const Row &)> key;
        std::function<void(const Row &)> openAlone;
    };

    MasterDetailListScreen(Container &container, QWidget *parent)
        : PagedListScreen<Row>(container, parent)
    {
    }

    // Makes the list, whose empty view emptyView() words; the first step of a screen.
    void makeList(ListParts rows)
    {
        m_key = std::move(rows.key);
        PagedListScreen<Row>::makeList(std::move(rows.painter), std::move(rows.refresh),
                                       std::move(rows.loadMore));
        this->list()->setOnActivated([this, openAlone = std::move(rows.openAlone)](const Row &row) {
            if (m_frame->isWide())
                m_frame->select(m_key(row));
            else
                openAlone(row);
        });
        this->list()->setRowKey(m_key);
        this->list()->setSelectedWhen(
            [this](const Row &row) { return m_frame && m_frame->marks(m_key(row)); });
    }

    // Puts the section around the list and the list beside the view `detail` makes of the
    // selected key (placeholder() while none is); the frame is the screen's body.
    MasterDetailFrame *frameList(CrmListSection::Options options,
                                 MasterDetailFrame::DetailBuilder detail)
    {
        CrmListSection *section = this->makeSection(std::move(options));
        section->setMaximumWidth(tokens::readableWidth);
        auto *listHolder = new QWidget;
        auto *holderLayout = new QHBoxLayout(listHolder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        holderLayout->addWidget(section);
        m_frame =
            new MasterDetailFrame(listHolder, std::move(detail), [this] { return placeholder(); });
        this->connect(m_frame, &MasterDetailFrame::wideChanged, this, [this](bool wide) {
            this->section()->setMaximumWidth(wide ? QWIDGETSIZE_MAX : tokens::readableWidth);
            followWide();
        });
        this->connect(m_frame, &MasterDetailFrame::selectionChanged, this,
                      [this] { repaintRows(); });
        return m_frame;
    }

    // What the detail pane shows while nothing is selected.
    virtual QWidget *placeholder() const = 0;
    // After the frame turned wide or narrow (the section's width is set already): the rows are
    // drawn again, the selected one marked only on a wide window.
    virtual void followWide() { repaintRows(); }

    // The list's first row is selected once the list holds one (on a wide window, while nothing
    // is); the selection is never cleared by a new state.
    void offerFirst(const AsyncValue<PagedList<Row>> &state) { offerFirst(state, m_key); }
    template<typename Item, typename KeyOf>
    void offerFirst(const AsyncValue<PagedList<Item>> &state, const KeyOf &keyOf)
    {
        const PagedList<Item> *list = state.valueOrNull();
        m_frame->offerFirst(list && !list->isEmpty() ? std::optional(keyOf(list->items.first()))
                                                     : std::nullopt);
    }

    // The placeholder of no selection.
    QWidget *selectPlaceholder(EmptyView::Content content, const QString &objectName) const
    {
        auto *view = new EmptyView(this->l10n(), std::move(content));
        view->setObjectName(objectName);
        return view;
    }

    void repaintRows() { this->list()->rowsView()->viewport()->update(); }

private:
    std::function<QString(const Row &)> m_key;
    MasterDetailFrame *m_frame = nullptr;
};

} // namespace tavrik
