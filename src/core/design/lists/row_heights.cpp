/*
 * Keeps a list's row heights so that positions can be found while many rows are still unmeasured.
 * One slot per row holds a measured, stale or unknown height, and two indexed trees hold the sums
 * and counts of the known ones, stale included. Measuring a row updates its slot, the trees and
 * the average that serves as estimate. Slots and trees must change together, or positions drift
 * from the heights.
 */
#include "core/design/lists/row_heights.h"

#include <algorithm>
#include <cmath>

namespace tavrik {

namespace {

// The number of rows tree entry i covers: 12 (binary 1100) gives 4, so entry 12 holds rows 8 to
// 11, counted from 0.
int lowestBit(int i)
{
    return i & -i;
}

} // namespace

RowHeights::RowHeights(int firstEstimate)
    : m_estimate(firstEstimate)
{
    rebuildSums();
}

void RowHeights::reset(int count)
{
    m_heights.assign(static_cast<std::size_t>(std::max(count, 0)), unknown);
    m_measuredSum = 0;
    m_measuredCount = 0;
    rebuildSums();
}

void RowHeights::forget()
{
    // Each row keeps its place at its old height until it is measured again.
    for (int &slot : m_heights)
        if (slot >= 0)
            slot = staleOf(slot);
    // The trees stay as they are, since a stale slot still counts with its old height; only the
    // average starts over.
    m_measuredSum = 0;
    m_measuredCount = 0;
}

void RowHeights::markStale(int first, int last)
{
    for (int row = first; row < last; ++row) {
        int &slot = m_heights[static_cast<std::size_t>(row)];
        if (slot >= 0) {
            m_measuredSum -= slot;
            --m_measuredCount;
            slot = staleOf(slot);
        }
    }
}

void RowHeights::replace(int first, int removed, int inserted)
{
    const int oldCount = count();
    // The rows changed in place keep their old height until they are measured again; the rows
    // beyond them come or go.
    const int changed = std::min(removed, inserted);
    // With first 2, removed 3 and inserted 1, row 2 turns stale and rows 3 and 4 go.
    markStale(first, first + changed);
    markStale(first + changed, first + removed); // (no longer counted as measured)
    const int gone = first + changed;
    const int goneEnd = first + removed;
    if (goneEnd == oldCount) {
        // At the end (a page added, the last rows gone): a tree's entries cover only rows at
        // or before their own, so the ones kept stay right.
        m_heights.resize(static_cast<std::size_t>(gone));
        m_sums.resize(static_cast<std::size_t>(gone) + 1);
        m_counts.resize(static_cast<std::size_t>(gone) + 1);
        appendUnmeasured(inserted - changed);
        return;
    }
    // Only stale marks were set, and those leave the sums unchanged.
    if (removed == inserted)
        return;
    m_heights.erase(m_heights.begin() + gone, m_heights.begin() + goneEnd);
    m_heights.insert(m_heights.begin() + gone, static_cast<std::size_t>(inserted - changed),
                     unknown);
    rebuildSums();
}

void RowHeights::rebuildSums()
{
    const int n = count();
    m_sums.assign(static_cast<std::size_t>(n) + 1, 0);
    m_counts.assign(static_cast<std::size_t>(n) + 1, 0);
    // Ascending order makes one pass enough: when entry i is reached, the smaller entries it
    // covers have already added their totals, and it hands its own finished total on.
    for (int i = 1; i <= n; ++i) {
        if (const int slot = m_heights[static_cast<std::size_t>(i - 1)]; slot != unknown) {
            m_sums[static_cast<std::size_t>(i)] += knownHeight(slot);
            m_counts[static_cast<std::size_t>(i)] += 1;
        }
        if (const int parent = i + lowestBit(i); parent <= n) {
            m_sums[static_cast<std::size_t>(parent)] += m_sums[static_cast<std::size_t>(i)];
            m_counts[static_cast<std::size_t>(parent)] += m_counts[static_cast<std::size_t>(i)];
        }
    }
}

void RowHeights::appendUnmeasured(int added)
{
    const int oldCount = count();
    m_heights.resize(static_cast<std::size_t>(oldCount + added), unknown);
    m_sums.resize(static_cast<std::size_t>(oldCount + added) + 1, 0);
    m_counts.resize(static_cast<std::size_t>(oldCount + added) + 1, 0);
    // A new entry covers rows before it too: those of them already held.
    const auto [sumTo, countTo] = measuredBefore(oldCount);
    for (int i = oldCount + 1; i <= oldCount + added; ++i) {
        const int from = i - lowestBit(i);
        // From 5 rows to 8, entry 7 covers only new rows and stays 0, while entry 6 takes row 4
        // and entry 8 takes rows 0 to 4.
        if (from >= oldCount)
            continue;
        const auto [sumFrom, countFrom] = measuredBefore(from);
        m_sums[static_cast<std::size_t>(i)] = sumTo - sumFrom;
        m_counts[static_cast<std::size_t>(i)] = countTo - countFrom;
    }
}

std::pair<std::int64_t, int> RowHeights::measuredBefore(int row) const
{
    std::int64_t sum = 0;
    int measured = 0;
    // For row 6 this adds entry 6 (rows 4 and 5) and entry 4 (rows 0 to 3).
    for (int i = std::clamp(row, 0, count()); i > 0; i -= lowestBit(i)) {
        sum += m_sums[static_cast<std::size_t>(i)];
        measured += m_counts[static_cast<std::size_t>(i)];
    }
    return {sum, measured};
}

void RowHeights::addMeasured(int row, int height, int rows)
{
    // Climbs through each entry that covers the row: of 8 rows, row 4 is in entries 5, 6 and 8.
    for (int i = row + 1; i <= count(); i += lowestBit(i)) {
        m_sums[static_cast<std::size_t>(i)] += height;
        m_counts[static_cast<std::size_t>(i)] += rows;
    }
}

bool RowHeights::isMeasured(int row) const
{
    // A row the list no longer has (the view asks while it is being removed) needs no measuring.
    return row < 0 || row >= count() || m_heights[static_cast<std::size_t>(row)] >= 0;
}

void RowHeights::setMeasured(int row, int height)
{
    if (row < 0 || row >= count())
        return;
    int &slot = m_heights[static_cast<std::size_t>(row)];
    if (slot >= 0) {
        m_measuredSum -= slot;
        --m_measuredCount;
    }
    // Read before the slot is overwritten: the trees already hold an old height, so a stale 40
    // measured at 52 adds 12 and no row.
    const int before = slot == unknown ? 0 : knownHeight(slot);
    const bool known = slot != unknown;
    slot = std::max(height, 0);
    m_measuredSum += slot;
    ++m_measuredCount;
    addMeasured(row, slot - before, known ? 0 : 1);
    m_estimate = int(std::lround(double(m_measuredSum) / m_measuredCount));
}

int RowHeights::heightOf(int row) const
{
    const int slot = row >= 0 && row < count() ? m_heights[static_cast<std::size_t>(row)] : unknown;
    return slot == unknown ? m_estimate : knownHeight(slot);
}

int RowHeights::top(int row) const
{
    const int rows = std::clamp(row, 0, count());
    const auto [sum, measured] = measuredBefore(rows);
    // With 10 rows, 4 of them known at 200 in sum, and an estimate of 48, this is 200 + 6 * 48 =
    // 488.
    return int(sum + std::int64_t(rows - measured) * m_estimate);
}

int RowHeights::nextUnmeasured(int from) const
{
    if (m_measuredCount == count())
        return -1;
    const auto begin = m_heights.begin() + std::clamp(from, 0, count());
    // Stale slots are negative too, so they are found as well.
    const auto found = std::find_if(begin, m_heights.end(), [](int slot) { return slot < 0; });
    return found == m_heights.end() ? -1 : int(found - m_heights.begin());
}

} // namespace tavrik
