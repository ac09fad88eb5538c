#pragma once

#include "core/pagination/list_page.h"
#include "core/pagination/paged_list.h"
#include "core/state/async_notifier.h"

#include <QPointer>

#include <exception>
#include <optional>

namespace tavrik {

// The base of the controllers of lists that load 20 records at a time. A subclass says how to
// fetch one page (and may watch its filter there, so that a new filter starts again from the
// first page); paging, the end of the list and refreshing are common. Where the next page starts
// and whether one may follow are counted in the server's records, not in the rows shown.
//
// A page that arrives after the list was refreshed or rebuilt is dropped: it belongs to a list
// that is no longer shown (the notifier's readings tell which is the latest).
template<typename Row> class PagedListController : public AsyncNotifier<PagedList<Row>>
{
public:
    static constexpr int pageSize = 20;
    using List = PagedList<Row>;
    using Page = ListPage<Row>;

    QCoro::Task<List> build(Ref ref) override { return readUpTo(QPointer(this), ref, 0); }

    // Appends the next page; does nothing while loading, after the end, or while a page is on
    // its way. A failed page keeps the rows, stops paging until refresh(), and is raised. Rows
    // kept under a failed refresh page on as before it.
    QCoro::Task<> loadMore()
    {
        const AsyncValue<List> current = this->state();
        if (current.isLoading() || !current.hasValue())
            co_return;
        const List held = *current.valueOrNull();
        if (held.isLoadingMore || !held.hasMore)
            co_return;

        QPointer self(this);
        const quint64 reading = this->currentReading();
        publish(held.copyWith(std::nullopt, std::nullopt, true));
        try {
            auto onwardRead = readOnward(self, this->ref(), held, reading);
            const Onward onward = co_await std::move(onwardRead);
            if (!stillCurrent(self, reading))
                co_return;
            // Rows a subclass changed meanwhile (a decided approval removed) are kept.
            List latest = self->latestOr(held);
            latest.items.append(onward.rows);
            latest.notShown += onward.notShown;
            publish(latest.copyWith(std::nullopt, onward.hasMore, false));
        } catch (...) {
            if (stillCurrent(self, reading))
                publish(self->latestOr(held).copyWith(std::nullopt, false, false));
            throw;
        }
    }

    // Reads the list again from its first page up to where the user had read, so the user stays
    // among the same rows and pages on from there. The rows held stay on screen meanwhile, and
    // stay when the reading fails: the failure is the list's error, over those rows, and paging
    // goes on from them. A list without rows (failed, empty, or loading for a new filter) reads
    // its first page under the loading state instead. Never raises. An answer that comes after
    // the list was built again (a new filter, a later refresh) is dropped: the newer list stays.
    QCoro::Task<> refresh()
    {
        // A next page on its way is left to its reading, whose answer is dropped: no footer
        // waits for it, and paging goes on from the rows kept when the refresh fails.
        const AsyncValue<List> meanwhile = this->listRefreshing(
            [](const List &held) { return held.copyWith(std::nullopt, std::nullopt, false); });
        const List *held = meanwhile.valueOrNull();
        const qsizetype reach = held ? held->nextOffset() : 0;
        return this->refreshWith(
            [this, reach] { return readUpTo(QPointer(this), this->ref(), reach); }, meanwhile);
    }

protected:
    // The server's answer from record `offset` on, `limit` records asked for.
    virtual QCoro::Task<Page> fetchPage(Ref ref, int offset, int limit) = 0;

    // Whether two rows show the same record, for a list whose server may list one record over
    // two pages (each of its rows merged into one by the reader): the record is shown once,
    // where it first came. Rows are different records unless a subclass says otherwise.
    virtual bool sameRecord(const Row &, const Row &) const { return false; }

    // Replaces the list held as data (for a subclass that changes single rows).
    void publish(const List &list) { this->setState(AsyncValue<List>::data(list)); }

private:
    // What the pages read past the rows held add to the list.
    struct Onward
    {
        QList<Row> rows;
        qsizetype notShown = 0;
        bool hasMore = false;
    };

    // Reads the server's pages from where `held` ends until one shows a record not shown yet,
    // or the server has no more: a page whose records were all merged into rows held, or left
    // out, neither ends the list nor leaves it waiting for a scroll that cannot come. The server
    // alone ends the list: an answer covering fewer records than asked, or reaching its total.
    // Static: the controller may be gone after each wait.
    static QCoro::Task<Onward> readOnward(QPointer<PagedListController> self, Ref ref, List held,
                                          quint64 reading)
    {
        Onward onward;
        qsizetype offset = held.nextOffset();
        do {
            auto fetching = self->fetchPage(ref, int(offset), pageSize);
            const Page page = co_await std::move(fetching);
            if (!stillCurrent(self, reading))
                break;
            qsizetype shown = 0;
            for (const Row &row : page.rows) {
                if (self->shownAlready(row, held.items) || self->shownAlready(row, onward.rows))
                    continue;
                onward.rows.append(row);
                ++shown;
            }
            onward.notShown += page.served - shown;
            offset += page.served;
            onward.hasMore = page.served >= pageSize && (!page.total || offset < *page.total);
        } while (onward.rows.isEmpty() && onward.hasMore);
        co_return onward;
    }

    // Builds the list from its first page on, reading pages until they cover `reach` records of
    // the server's list or the server has no more. Runs as a reading of its own: the container's
    // build or refreshWith() counted it before it began.
    static QCoro::Task<List> readUpTo(QPointer<PagedListController> self, Ref ref, qsizetype reach)
    {
        const quint64 reading = self->currentReading();
        List list;
        do {
            auto onwardRead = readOnward(self, ref, list, reading);
            const Onward onward = co_await std::move(onwardRead);
            list.items.append(onward.rows);
            list.notShown += onward.notShown;
            list.hasMore = onward.hasMore;
            if (!stillCurrent(self, reading))
                break;
        } while (list.hasMore && list.nextOffset() < reach);
        co_return list;
    }

    bool shownAlready(const Row &row, const QList<Row> &shown) const
    {
        for (const Row &other : shown)
            if (sameRecord(row, other))
                return true;
        return false;
    }

    // Static: asked after a wait, when this controller may be gone.
    static bool stillCurrent(const QPointer<PagedListController> &self, quint64 reading)
    {
        return self && self->isLatestReading(reading);
    }

    List latestOr(const List &fallback) const
    {
        // state() answers a copy: hold it while reading from it.
        const AsyncValue<List> current = this->state();
        const auto *latest = current.valueOrNull();
        return latest ? *latest : fallback;
    }
};

} // namespace tavrik
