#include "core/design/lists/row_heights.h"

#include <algorithm>
#include <cmath>

namespace tavrik {

RowHeights::RowHeights(int firstEstimate)
    : m_estimate(firstEstimate)
{
}

void RowHeights::reset(int count)
{
    m_heights.assign(static_cast<std::size_t>(std::max(count, 0)), -1);
    m_measuredSum = 0;
    m_measuredCount = 0;
}

void RowHeights::forget()
{
    std::fill(m_heights.begin(), m_heights.end(), -1);
    m_measuredSum = 0;
    m_measuredCount = 0;
}

void RowHeights::replace(int first, int removed, int inserted)
{
    const auto begin = m_heights.begin() + first;
    for (auto it = begin; it != begin + removed; ++it) {
        if (*it >= 0) {
            m_measuredSum -= *it;
            --m_measuredCount;
        }
    }
    m_heights.erase(begin, begin + removed);
    m_heights.insert(m_heights.begin() + first, static_cast<std::size_t>(inserted), -1);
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
    slot = std::max(height, 0);
    m_measuredSum += slot;
    ++m_measuredCount;
    m_estimate = int(std::lround(double(m_measuredSum) / m_measuredCount));
}

int RowHeights::heightOf(int row) const
{
    const int height = row >= 0 && row < count() ? m_heights[static_cast<std::size_t>(row)] : -1;
    return height >= 0 ? height : m_estimate;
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
