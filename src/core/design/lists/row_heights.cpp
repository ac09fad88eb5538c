#include "core/design/lists/row_heights.h"

#include <algorithm>
#include <cmath>

namespace tavrik {

namespace {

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
    m_heights.assign(static_cast<std::size_t>(std::max(count, 0)), -1);
    m_measuredSum = 0;
    m_measuredCount = 0;
    rebuildSums();
}

void RowHeights::forget()
{
    std::fill(m_heights.begin(), m_heights.end(), -1);
    m_measuredSum = 0;
    m_measuredCount = 0;
    rebuildSums();
}

void RowHeights::replace(int first, int removed, int inserted)
{
    const int oldCount = count();
    const auto begin = m_heights.begin() + first;
    for (auto it = begin; it != begin + removed; ++it) {
        if (*it >= 0) {
            m_measuredSum -= *it;
            --m_measuredCount;
        }
    }
    if (first + removed == oldCount) {
        // At the end (a page added, the last rows gone): a tree's entries cover only rows at
        // or before their own, so the ones kept stay right.
        m_heights.resize(static_cast<std::size_t>(first));
        m_sums.resize(static_cast<std::size_t>(first) + 1);
        m_counts.resize(static_cast<std::size_t>(first) + 1);
        appendUnmeasured(inserted);
        return;
    }
    if (removed == inserted) {
        // Changed rows in place: each is to be measured again.
        for (int row = first; row < first + removed; ++row) {
            int &slot = m_heights[static_cast<std::size_t>(row)];
            if (slot >= 0)
                addMeasured(row, -slot, -1);
            slot = -1;
        }
        return;
    }
    m_heights.erase(begin, begin + removed);
    m_heights.insert(m_heights.begin() + first, static_cast<std::size_t>(inserted), -1);
    rebuildSums();
}

void RowHeights::rebuildSums()
{
    const int n = count();
    m_sums.assign(static_cast<std::size_t>(n) + 1, 0);
    m_counts.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        if (const int height = m_heights[static_cast<std::size_t>(i - 1)]; height >= 0) {
            m_sums[static_cast<std::size_t>(i)] += height;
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
    m_heights.resize(static_cast<std::size_t>(oldCount + added), -1);
    m_sums.resize(static_cast<std::size_t>(oldCount + added) + 1, 0);
    m_counts.resize(static_cast<std::size_t>(oldCount + added) + 1, 0);
    // A new entry covers rows before it too: those of them already held.
    const auto [sumTo, countTo] = measuredBefore(oldCount);
    for (int i = oldCount + 1; i <= oldCount + added; ++i) {
        const int from = i - lowestBit(i);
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
    for (int i = std::clamp(row, 0, count()); i > 0; i -= lowestBit(i)) {
        sum += m_sums[static_cast<std::size_t>(i)];
        measured += m_counts[static_cast<std::size_t>(i)];
    }
    return {sum, measured};
}

void RowHeights::addMeasured(int row, int height, int rows)
{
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
        addMeasured(row, -slot, -1);
    }
    slot = std::max(height, 0);
    m_measuredSum += slot;
    ++m_measuredCount;
    addMeasured(row, slot, 1);
    m_estimate = int(std::lround(double(m_measuredSum) / m_measuredCount));
}

int RowHeights::heightOf(int row) const
{
    const int height = row >= 0 && row < count() ? m_heights[static_cast<std::size_t>(row)] : -1;
    return height >= 0 ? height : m_estimate;
}

int RowHeights::top(int row) const
{
    const int rows = std::clamp(row, 0, count());
    const auto [sum, measured] = measuredBefore(rows);
    return int(sum + std::int64_t(rows - measured) * m_estimate);
}

int RowHeights::nextUnmeasured(int from) const
{
    if (m_measuredCount == count())
        return -1;
    const auto begin = m_heights.begin() + std::clamp(from, 0, count());
    const auto found = std::find(begin, m_heights.end(), -1);
    return found == m_heights.end() ? -1 : int(found - m_heights.begin());
}

} // namespace tavrik
