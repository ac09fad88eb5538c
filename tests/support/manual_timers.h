#pragma once

#include "core/time/one_shot_timers.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace tavrik::test {

// Timers that fire only when the test says so.
class ManualTimers
{
public:
    struct Entry
    {
        std::chrono::milliseconds delay;
        std::function<void()> action;
        bool cancelled = false;
        bool fired = false;
    };

    OneShotTimers timers() const
    {
        return
            [entries = m_entries](std::chrono::milliseconds delay, std::function<void()> action) {
                entries->push_back(std::make_shared<Entry>(Entry{delay, std::move(action)}));
                return std::unique_ptr<OneShotTimer>(std::make_unique<Handle>(entries->back()));
            };
    }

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
};

} // namespace tavrik::test
