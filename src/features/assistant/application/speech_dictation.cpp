/*
 * Turns the recogniser's callbacks into one listening flag and its signal. start() goes through
 * ensureReady(), which sets the recogniser up on the first call and gives later calls the same
 * answer. The callbacks registered there serve every later session, so a status or an error can
 * end listening at any time. Callbacks and resumed coroutines check a guarded pointer, since the
 * object may go while they wait.
 */
#include "features/assistant/application/speech_dictation.h"

#include "core/speech/speech_recognizer.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QPointer>

#include <exception>

namespace tavrik {

SpeechDictation::SpeechDictation(std::shared_ptr<SpeechRecognizer> recognizer, QObject *parent)
    : QObject(parent)
    , m_recognizer(std::move(recognizer))
{
}

QCoro::Task<bool> SpeechDictation::ensureReady()
{
    QPointer<SpeechDictation> self = this;
    if (m_attempted) {
        // A press while the first set-up still runs waits for its answer instead of trying again.
        if (!m_settled) {
            auto settling = qCoro(this, &SpeechDictation::settled);
            co_await std::move(settling);
        }
        co_return self && self->m_ready;
    }
    m_attempted = true;
    // A copy of its own keeps the recogniser alive across the wait, even if this object is
    // destroyed meanwhile.
    const std::shared_ptr<SpeechRecognizer> recognizer = m_recognizer;
    bool ready = false;
    try {
        auto initialising = recognizer->initialize(
            [self](const QString &) {
                if (self)
                    self->setListening(false);
            },
            [self](const QString &status) {
                if (self)
                    self->setListening(status == QLatin1String("listening"));
            });
        ready = co_await std::move(initialising);
    } catch (const std::exception &error) {
        qDebug().noquote().nospace() << "Dictation unavailable: " << error.what();
        ready = false;
    }
    if (!self)
        co_return false;
    // Both fields are set before the signal, because callers waiting on it read m_ready as soon as
    // they resume.
    m_ready = ready;
    m_settled = true;
    Q_EMIT settled();
    co_return ready;
}

QCoro::Task<> SpeechDictation::start(WordsHandler handler)
{
    QPointer<SpeechDictation> self = this;
    auto preparing = ensureReady();
    const bool ready = co_await std::move(preparing);
    if (!self || !ready)
        co_return;
    // Set before the recogniser reports anything; its later statuses confirm or end it.
    setListening(true);
    const std::shared_ptr<SpeechRecognizer> recognizer = m_recognizer;
    auto listening = recognizer->listen([self, handler](const QString &words) {
        if (self && handler)
            handler(words);
    });
    co_await std::move(listening);
}

QCoro::Task<> SpeechDictation::stop()
{
    setListening(false);
    const std::shared_ptr<SpeechRecognizer> recognizer = m_recognizer;
    auto stopping = recognizer->stop();
    co_await std::move(stopping);
}

void SpeechDictation::dispose()
{
    setListening(false);
    m_recognizer->cancel(); // not awaited: the owner is going
}

void SpeechDictation::setListening(bool listening)
{
    // A repeated status, such as "listening" twice, emits the signal once.
    if (listening == m_listening)
        return;
    m_listening = listening;
    Q_EMIT listeningChanged(listening);
}

} // namespace tavrik
