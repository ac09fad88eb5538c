#pragma once

#include "features/assistant/data/assistant_channel.h"

#include <stdexcept>

namespace tavrik::test {

// A channel whose events the test pushes; or one that never connects (its stream never gets
// anything, and waiting for the connection fails).
class FakeChannel : public AssistantChannel
{
public:
    std::shared_ptr<ChannelEventStream> stream = ChannelEventStream::create();
    bool unavailable = false;
    int opened = 0;

    QCoro::Task<std::shared_ptr<ChannelEventStream>> events() override
    {
        ++opened;
        if (unavailable)
            throw std::runtime_error("no connection within 10 s");
        // A copy: QCoro's co_return moves from a non-const lvalue.
        co_return std::shared_ptr(stream);
    }
    std::shared_ptr<ChannelEventStream> openEvents() override
    {
        ++opened;
        return unavailable ? ChannelEventStream::create() : stream;
    }
    QCoro::Task<> dispose() override
    {
        stream->close();
        co_return;
    }

    void push(const QJsonObject &object) { stream->add(OrderedJsonValue(object)); }
};

} // namespace tavrik::test
