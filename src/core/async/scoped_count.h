#pragma once

namespace tavrik {

// Counts itself in `count` for as long as it lives: kept in a coroutine's frame, from the
// coroutine's start until it ends however it ends (a frame never resumed keeps its count).
class ScopedCount
{
public:
    explicit ScopedCount(int &count)
        : m_count(count)
    {
        ++m_count;
    }
    ~ScopedCount() { --m_count; }
    ScopedCount(const ScopedCount &) = delete;
    ScopedCount &operator=(const ScopedCount &) = delete;

private:
    int &m_count;
};

} // namespace tavrik
