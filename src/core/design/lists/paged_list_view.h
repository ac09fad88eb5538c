#pragma once

#include "core/design/lists/paged_list_view_base.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/overlays/kept_value_notice.h"
#include "core/pagination/paged_list.h"
#include "core/state/async_value.h"

#include <QItemSelectionModel>

#include <concepts>
#include <memory>
#include <optional>

namespace tavrik {

// A paged list on screen (approvals, leads, deals, customers, quotes, notifications, sales
// orders, work orders, stock, materials, hardware): the skeleton while loading, the error view
// with a retry that refreshes, the caller's empty view, or the rows. The rows live in one Qt
// item view with a model that only counts them; the screen's ListRowPainter draws each row, so
// no widget is made per row. A new state keeps the user's place: an appended page, a changed
// or a removed row changes only those rows of the model. Rows of different heights are measured
// as the user comes near them (and the rest on later turns of the event loop), each once until
// it, the width or the text scale changes, so a list of thousands shows its first frame at once.
template<typename Row> class PagedListView : public PagedListViewBase
{
public:
    using Painter = ListRowPainter<Row>;
    using OnActivated = std::function<void(const Row &)>;
    using CanSwipe = std::function<bool(const Row &)>;
    using RowTest = std::function<bool(const Row &)>;
    using FillRowMenu = std::function<void(QMenu &, const Row &)>;
    using KeyOf = std::function<QString(const Row &)>;

    PagedListView(Container &container, std::unique_ptr<Painter> painter, Action refresh,
                  Action loadMore, EmptyBuilder emptyBuilder, QWidget *parent = nullptr)
        : PagedListViewBase(container, std::move(refresh), std::move(loadMore),
                            std::move(emptyBuilder), parent)
        , m_painter(std::move(painter))
    {
        setUniformRows(m_painter->uniformHeight().has_value());
    }
    ~PagedListView() override { releaseRows(); }

    // A click or Enter on a row runs this with the row; without it rows are not tappable.
    void setOnActivated(OnActivated onActivated)
    {
        m_onActivated = std::move(onActivated);
        setTappable(static_cast<bool>(m_onActivated));
    }

    // Shows a state of the list's controller: loading (also a reload for a new filter, which
    // keeps older rows that answer the old one), the error, no rows, or the rows with the footer
    // while the next page loads. The rows shown stay under a quiet busy mark while they are read
    // again (a refresh), and when a later reading fails: the failure is told in the message bar.
    // With no rows to keep a failure shows the error view.
    void setState(const AsyncValue<PagedList<Row>> &state)
    {
        const PagedList<Row> *list = state.valueOrNull();
        const bool refreshingRows = state.isRefreshing() && list && !list->isEmpty();
        setMayLoadMore(list && list->hasMore && !list->isLoadingMore && !state.isLoading());
        if (state.isLoading() && !refreshingRows) {
            showLoading();
        } else if (state.hasError() &&
                   !(list && !list->isEmpty() && m_keptNotice.keepsValue(this, state))) {
            showError(state.error());
        } else if (!list) {
            showLoading();
        } else if (list->isEmpty()) {
            m_items.clear();
            showEmpty();
        } else {
            showItems(list->items);
            setFooter(list->isLoadingMore);
            layOutChangedRows();
        }
        setRowsRefreshing(refreshingRows);
    }

    // The record a row stands for. With it, the current row stays on its record when the rows
    // are read again: a record changed (opened, marked read, moved to another state) or moved by
    // rows before it keeps the keyboard's place, where the row taking its index would take it
    // (the user coming back from the record finds it there). A record that is gone leaves the
    // place to the row taking its place.
    void setRowKey(KeyOf keyOf) { m_keyOf = std::move(keyOf); }

    // Rows that canSwipe accepts can be dragged from their start edge over the look; one
    // released past the threshold runs onSwiped with the row and springs back.
    void setSwipeAction(SwipeLook look, CanSwipe canSwipe, OnActivated onSwiped)
    {
        m_canSwipe = std::move(canSwipe);
        m_onSwiped = std::move(onSwiped);
        enableSwipe(std::move(look));
    }

    // The context menu of a row (right click, or the Menu key on the current row): the entries
    // fill adds, then the list's refresh.
    void setRowMenu(FillRowMenu fill)
    {
        m_fillRowMenu = std::move(fill);
        enableRowMenus();
    }

    // The pressable parts the painter draws in each row (ListRowPainter::parts): a press runs
    // onPressed with the row and the part's index, and never activates the row.
    using OnPartPressed = std::function<void(const Row &, int part)>;
    void setOnPartPressed(OnPartPressed onPressed)
    {
        m_onPartPressed = std::move(onPressed);
        enableRowParts();
    }

    // Rows for which the test holds are drawn with the selected look.
    void setSelectedWhen(RowTest isSelected)
    {
        m_isSelected = std::move(isSelected);
        if (PagedRowsView *view = rowsView())
            view->viewport()->update();
    }

    // Rows for which the test holds are not for the keyboard (a group's heading): the current
    // row steps over them, on in the direction it went, or back when no other row lies that way.
    void setKeyboardSkips(RowTest skip)
    {
        m_skip = std::move(skip);
        QObject::connect(rowsView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                         [this](const QModelIndex &current, const QModelIndex &previous) {
                             stepOverSkipped(current, previous);
                         });
    }

    const QList<Row> &items() const { return m_items; }

protected:
    std::optional<int> uniformRowHeight() const override { return m_painter->uniformHeight(); }
    int rowHeight(int row, int width) const override
    {
        return m_painter->height(m_items.at(row), width);
    }
    void paintRow(QPainter &painter, const QRect &rect, int row,
                  const RowPaintState &state) const override
    {
        m_painter->paint(painter, rect, m_items.at(row), state);
    }
    QRect rowHoverLayer(int row, const QRect &rect, const RowPaintState &state) const override
    {
        return m_painter->hoverLayer(m_items.at(row), rect, state);
    }
    QString rowText(int row) const override { return m_painter->accessibleText(m_items.at(row)); }
    QString rowToolTip(int row, const QRect &box) const override
    {
        if (row < 0 || row >= m_items.size())
            return {};
        return m_painter->toolTip(m_items.at(row), box);
    }
    bool canSwipeRow(int row) const override
    {
        return m_canSwipe && row >= 0 && row < m_items.size() && m_canSwipe(m_items.at(row));
    }
    void swipeRow(int row) override
    {
        if (m_onSwiped && row >= 0 && row < m_items.size()) {
            const OnActivated action = m_onSwiped;
            action(Row(m_items.at(row)));
        }
    }
    void fillRowMenu(QMenu &menu, int row) override
    {
        if (m_fillRowMenu && row >= 0 && row < m_items.size())
            m_fillRowMenu(menu, m_items.at(row));
    }
    QList<RowPart> rowParts(int row, const QRect &box) const override
    {
        if (row < 0 || row >= m_items.size())
            return {};
        return m_painter->parts(m_items.at(row), box);
    }
    void pressPart(int row, int part) override
    {
        if (m_onPartPressed && row >= 0 && row < m_items.size()) {
            const OnPartPressed action = m_onPartPressed;
            action(Row(m_items.at(row)), part);
        }
    }
    bool isRowSelected(int row) const override
    {
        return m_isSelected && row >= 0 && row < m_items.size() && m_isSelected(m_items.at(row));
    }
    void activateRow(int row) override
    {
        if (m_onActivated && row >= 0 && row < m_items.size()) {
            // A copy: the action may close the page, and this list with it.
            const OnActivated action = m_onActivated;
            action(Row(m_items.at(row)));
        }
    }

private:
    void stepOverSkipped(const QModelIndex &current, const QModelIndex &previous)
    {
        const int row = current.row();
        if (!m_skip || !current.isValid() || row >= m_items.size() || !m_skip(m_items.at(row)))
            return;
        const int step = previous.isValid() && previous.row() > row ? -1 : 1;
        for (const int direction : {step, -step})
            for (int next = row + direction; next >= 0 && next < m_items.size(); next += direction)
                if (!m_skip(m_items.at(next))) {
                    rowsView()->setCurrentIndex(current.siblingAtRow(next));
                    return;
                }
    }

    // The record of the current row, when rows have keys.
    std::optional<QString> currentKey() const
    {
        const int row = rowsView()->currentIndex().row();
        if (!m_keyOf || row < 0 || row >= m_items.size())
            return std::nullopt;
        return m_keyOf(m_items.at(row));
    }

    void followCurrentKey(const std::optional<QString> &key)
    {
        if (!key)
            return;
        for (int row = 0; row < m_items.size(); ++row)
            if (m_keyOf(m_items.at(row)) == *key) {
                rowsView()->followCurrent(row);
                return;
            }
    }

    void showItems(const QList<Row> &items)
    {
        const std::optional<QString> current = currentKey();
        replaceShownItems(items);
        followCurrentKey(current);
    }

    void replaceShownItems(const QList<Row> &items)
    {
        if (showRows()) {
            m_items = items;
            resetItems(int(items.size()));
            return;
        }
        if (items.constData() == m_items.constData() && items.size() == m_items.size())
            return;
        // The unchanged rows at both ends; only the ones between change in the model.
        const int oldCount = int(m_items.size());
        const int newCount = int(items.size());
        int head = 0;
        int tail = 0;
        if constexpr (std::equality_comparable<Row>) {
            const int common = std::min(oldCount, newCount);
            while (head < common && m_items.at(head) == items.at(head))
                ++head;
            while (tail < common - head &&
                   m_items.at(oldCount - 1 - tail) == items.at(newCount - 1 - tail))
                ++tail;
        }
        m_items = items;
        replaceItems(head, oldCount - head - tail, newCount - head - tail);
    }

    std::unique_ptr<Painter> m_painter;
    OnActivated m_onActivated;
    CanSwipe m_canSwipe;
    OnActivated m_onSwiped;
    FillRowMenu m_fillRowMenu;
    OnPartPressed m_onPartPressed;
    RowTest m_isSelected;
    RowTest m_skip;
    KeyOf m_keyOf;
    QList<Row> m_items;
    KeptValueNotice m_keptNotice;
};

} // namespace tavrik
