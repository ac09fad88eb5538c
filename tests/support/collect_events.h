#pragma once

#include "core/async/event_stream.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace tavrik::test {

// Every event of a stream until it ends; its error when it fails.
template<typename T> QCoro::Task<QList<T>> collectEvents(EventStream<T> stream)
{
    QList<T> events;
    while (auto event = co_await stream.next())
        events.append(std::move(*event));
    co_return events;
}

} // namespace tavrik::test
