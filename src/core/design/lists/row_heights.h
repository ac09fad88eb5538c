#pragma once

#include <cstdint>
#include <vector>

namespace tavrik {

// The heights of a list's rows as its painter measured them at one width, and an estimate for
// the rows not measured yet: the average of the rows measured so far. A list of thousands
// measures only the rows the user comes near; the others count at the estimate until then.
class RowHeights
{
public:
    // The estimate before any row was ever measured.
    explicit RowHeights(int firstEstimate);

    int count() const { return int(m_heights.size()); }
    // Rows none of which is measured. The estimate stays: the same painter draws the new rows.
    void reset(int count);
    // The rows [first, first + removed) replaced by `inserted` rows not measured yet.
    void replace(int first, int removed, int inserted);
    // Every row not measured again (a new width or text scale); the estimate stays until rows
    // are measured anew.
    void forget();

    bool isMeasured(int row) const;
    void setMeasured(int row, int height);
    // The measured height, or the estimate.
    int heightOf(int row) const;
    int estimate() const { return m_estimate; }
    // The first row at or after `from` not measured yet; -1 when there is none.
    int nextUnmeasured(int from) const;
    int unmeasuredCount() const { return count() - m_measuredCount; }

private:
    std::vector<int> m_heights; // by row; -1: not measured
    std::int64_t m_measuredSum = 0;
    int m_measuredCount = 0;
    int m_estimate;
};

} // namespace tavrik
