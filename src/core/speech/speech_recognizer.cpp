/*
 * Answers each speech request at once and calls none of the callbacks passed in: initialize
 * reports that recognition is unavailable, the other calls just finish, and the provider creates
 * this implementation.
 */
#include "core/speech/speech_recognizer.h"

namespace tavrik {

QCoro::Task<bool> DesktopSpeechRecognizer::initialize(ErrorCallback, StatusCallback)
{
    co_return false;
}

QCoro::Task<> DesktopSpeechRecognizer::listen(ResultCallback)
{
    co_return;
}

QCoro::Task<> DesktopSpeechRecognizer::stop()
{
    co_return;
}

QCoro::Task<> DesktopSpeechRecognizer::cancel()
{
    co_return;
}

Provider<std::shared_ptr<SpeechRecognizer>>
    speechRecognizerProvider("speechRecognizer", [](Ref &) -> std::shared_ptr<SpeechRecognizer> {
        return std::make_shared<DesktopSpeechRecognizer>();
    });

} // namespace tavrik
