#pragma once

namespace tavrik {

// What of the queue's work the computer does not hold, told apart by what ending the
// application now would do to it: `commands` (waiting or refused) are lost; `removals` (a
// delivered or removed command the store still holds) come back at the next start, a delivered
// one to be sent again under its key, which the server carries out once.
struct UnsavedWork
{
    int commands = 0;
    int removals = 0;

    int total() const { return commands + removals; }
    bool isEmpty() const { return total() == 0; }

    UnsavedWork operator+(const UnsavedWork &other) const
    {
        return {commands + other.commands, removals + other.removals};
    }
    friend bool operator==(const UnsavedWork &, const UnsavedWork &) = default;
};

} // namespace tavrik
