#pragma once

#include "core/speech/speech_recognizer.h"

#include <QCoro/QCoroTimer>

#include <chrono>
#include <stdexcept>

namespace tavrik::test {

// A recogniser driven by the test: it counts every call and keeps the callbacks, so a test can
// report statuses, errors and results as a platform would.
class FakeSpeechRecognizer : public SpeechRecognizer
{
public:
    QCoro::Task<bool> initialize(ErrorCallback onError, StatusCallback onStatus) override
    {
        ++initializations;
        this->onError = std::move(onError);
        this->onStatus = std::move(onStatus);
        if (setUpTime.count() > 0) {
            auto waiting = QCoro::sleepFor(setUpTime);
            co_await std::move(waiting);
        }
        if (throws)
            throw std::runtime_error("no microphone");
        co_return available;
    }
    QCoro::Task<> listen(ResultCallback onResult) override
    {
        ++listens;
        this->onResult = std::move(onResult);
        if (onStatus)
            onStatus(QStringLiteral("listening"));
        co_return;
    }
    QCoro::Task<> stop() override
    {
        ++stops;
        co_return;
    }
    QCoro::Task<> cancel() override
    {
        ++cancels;
        co_return;
    }

    bool available = true;
    // How long set-up takes; none: it answers at once.
    std::chrono::milliseconds setUpTime{0};
    bool throws = false;
    int initializations = 0;
    int listens = 0;
    int stops = 0;
    int cancels = 0;
    ErrorCallback onError;
    StatusCallback onStatus;
    ResultCallback onResult;
};

// The desktop form, counted.
class CountedDesktopRecognizer : public DesktopSpeechRecognizer
{
public:
    QCoro::Task<bool> initialize(ErrorCallback onError, StatusCallback onStatus) override
    {
        ++initializations;
        return DesktopSpeechRecognizer::initialize(std::move(onError), std::move(onStatus));
    }
    int initializations = 0;
};

} // namespace tavrik::test
