/*
 * Sorts conversations by their last update and deals them into day bands by comparing local
 * midnights, then drops the bands left empty.
 */
#include "features/assistant/domain/thread_group.h"

#include <algorithm>

namespace tavrik {

namespace {

QDateTime midnightOf(const QDateTime &dateTime)
{
    const QDateTime local = dateTime.toLocalTime();
    return QDateTime(local.date(), QTime(0, 0));
}

} // namespace

QList<ThreadGroup> groupThreads(QList<ChatThread> threads, const QDateTime &now)
{
    const QDateTime today = midnightOf(now);
    const QDateTime yesterday = today.addSecs(-24 * 3600);
    // Sorting before the split keeps each band newest first; threads with equal times stay in
    // their given order.
    std::stable_sort(threads.begin(), threads.end(), [](const ChatThread &a, const ChatThread &b) {
        return a.updatedAt > b.updatedAt;
    });

    QList<ThreadGroup> groups{
        {ThreadBand::today, {}}, {ThreadBand::yesterday, {}}, {ThreadBand::earlier, {}}};
    for (ChatThread &thread : threads) {
        const QDateTime day = midnightOf(thread.updatedAt);
        // The number is an index into groups, so it must match the order of the list above.
        const int band = day >= today ? 0 : day < yesterday ? 2 : 1;
        groups[band].threads.append(std::move(thread));
    }
    groups.removeIf([](const ThreadGroup &group) { return group.threads.isEmpty(); });
    return groups;
}

} // namespace tavrik
