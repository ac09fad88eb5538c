#pragma once

#include "core/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace tavrik {

// The platform's speech-to-text facility. Statuses are its own words; "listening" marks the
// time it takes speech. Each result carries every word recognised so far, partial results too.
// No language, duration or pause option is passed: the recogniser's defaults apply.
class SpeechRecognizer
{
public:
    using ErrorCallback = std::function<void(const QString &error)>;
    using StatusCallback = std::function<void(const QString &status)>;
    using ResultCallback = std::function<void(const QString &words)>;

    virtual ~SpeechRecognizer() = default;

    // Sets the recogniser up; whether recognition is available. May throw when the platform
    // fails to set it up.
    virtual QCoro::Task<bool> initialize(ErrorCallback onError, StatusCallback onStatus) = 0;
    virtual QCoro::Task<> listen(ResultCallback onResult) = 0;
    virtual QCoro::Task<> stop() = 0;
    virtual QCoro::Task<> cancel() = 0;
};

// Desktop builds have no speech service: it is never available, and asking is harmless.
class DesktopSpeechRecognizer : public SpeechRecognizer
{
public:
    QCoro::Task<bool> initialize(ErrorCallback onError, StatusCallback onStatus) override;
    QCoro::Task<> listen(ResultCallback onResult) override;
    QCoro::Task<> stop() override;
    QCoro::Task<> cancel() override;
};

// The application's one speech recogniser; tests install a fake one.
extern Provider<std::shared_ptr<SpeechRecognizer>> speechRecognizerProvider;

} // namespace tavrik
