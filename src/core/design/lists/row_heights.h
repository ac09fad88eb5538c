#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tavrik {

// The heights of a list's rows as its painter measured them at one width, and an estimate for
// the rows not measured yet: the average of the rows measured so far. A list of thousands
// measures only the rows the user comes near; the others count at the estimate until then.
// Where a row starts is kept as sums over ranges of rows, so that finding it, measuring a row,
// a row changed and rows added or taken at the end cost in proportion to the log of the rows
// held, not to the rows held; rows that come or go in the middle renumber the sums once.
class RowHeights
{
public:
    // The estimate before any row was ever measured.
    explicit RowHeights(int firstEstimate);

    int count() const { return int(m_heights.size()); }
    // Rows none of which is measured. The estimate stays: the same painter draws the new rows.
    void reset(int count);
    // The rows [first, first + removed) replaced by `inserted` rows to be measured: those
    // changed in place (the first of them, as many as both have) keep their old heights until
    // then, the rest count at the estimate.
    void replace(int first, int removed, int inserted);
    // Every row to be measured again (a new width or text scale), each keeping its old height
    // until then; the estimate stays until rows are measured anew.
    void forget();

    bool isMeasured(int row) const;
    void setMeasured(int row, int height);
    // The measured height, the old one of a row to be measured again, or the estimate.
    int heightOf(int row) const;
    // The height of the rows [0, row) laid one under another, each at heightOf.
    int top(int row) const;
    // The first row at or after `from` not measured yet; -1 when there is none.
    int nextUnmeasured(int from) const;

private:
    // A row's slot: its measured height (0 or more), its old height h to be measured again
    // (staleOf(h)), or unknown (the estimate).
    static constexpr int unknown = -1;
    static constexpr int staleOf(int height) { return -height - 2; }
    static constexpr int knownHeight(int slot) { return slot >= 0 ? slot : -slot - 2; }
    void markStale(int first, int last);
    // The heights and the number of rows of known height (measured or old) among [0, row).
    std::pair<std::int64_t, int> measuredBefore(int row) const;
    void addMeasured(int row, int height, int count);
    // The sums made anew from the heights.
    void rebuildSums();
    // `count` rows not measured yet added at the end.
    void appendUnmeasured(int count);

    std::vector<int> m_heights; // by row, as above
    // Indexed trees over the rows (entry i holds the rows (i - lowest bit of i, i], from 1):
    // the sums of known heights and the counts of rows of known height.
    std::vector<std::int64_t> m_sums;
    std::vector<int> m_counts;
    std::int64_t m_measuredSum = 0;
    int m_measuredCount = 0;
    int m_estimate;
};

} // namespace tavrik
