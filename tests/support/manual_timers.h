#pragma once

#include "core/time/one_shot_timers.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace tavrik::test {

// Timers that fire only when the test says so: all at once, or as the test steps their time on.
class ManualTimers
{
public:
    struct Entry
    {
        std::chrono::milliseconds delay;
        std::function<void()> action;
        bool cancelled = false;
        bool fired = false;
        std::chrono::milliseconds due{}; // on the time advance() steps
    };

    OneShotTimers timers() const
    {
        return [entries = m_entries, now = m_now](std::chrono::milliseconds delay,
                                                  std::function<void()> action) {
            entries->push_back(std::make_shared<Entry>(
                Entry{delay, std::move(action), false, false, *now + delay}));
            return std::unique_ptr<OneShotTimer>(std::make_unique<Handle>(entries->back()));
        };
    }

    // Steps the time on, firing every timer that falls due meanwhile in the order of its due
    // time (started first on a tie), those started by an earlier one's action included.
    void advance(std::chrono::milliseconds step)
    {
        const std::chrono::milliseconds end = *m_now + step;
        while (const std::shared_ptr<Entry> next = nextDueBy(end)) {
            *m_now = next->due;
            next->fired = true;
            next->action();
        }
        *m_now = end;
    }
    std::chrono::milliseconds elapsed() const { return *m_now; }

    // Fires every timer still running, in the order they were started.
    void fireAll()
    {
        const auto entries = *m_entries;
        for (const auto &entry : entries) {
            if (!entry->cancelled && !entry->fired) {
                entry->fired = true;
                entry->action();
            }
        }
    }

    int running() const
    {
        int count = 0;
        for (const auto &entry : *m_entries)
            count += !entry->cancelled && !entry->fired;
        return count;
    }

    std::chrono::milliseconds lastDelay() const { return m_entries->back()->delay; }

private:
    std::shared_ptr<Entry> nextDueBy(std::chrono::milliseconds end) const
    {
        std::shared_ptr<Entry> next;
        for (const auto &entry : *m_entries) {
            if (!entry->cancelled && !entry->fired && entry->due <= end &&
                (!next || entry->due < next->due))
                next = entry;
        }
        return next;
    }

    class Handle : public OneShotTimer
    {
    public:
        explicit Handle(std::shared_ptr<Entry> entry)
            : m_entry(std::move(entry))
        {
        }
        ~Handle() override { m_entry->cancelled = !m_entry->fired; }

    private:
        std::shared_ptr<Entry> m_entry;
    };

    std::shared_ptr<std::vector<std::shared_ptr<Entry>>> m_entries =
        std::make_shared<std::vector<std::shared_ptr<Entry>>>();
    std::shared_ptr<std::chrono::milliseconds> m_now =
        std::make_shared<std::chrono::milliseconds>(0);
};

} // namespace tavrik::test
