#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tavrik {

class SpeechRecognizer;

// Dictation over the platform's speech recogniser, owned by the chat screen. Its set-up is tried
// once: a refusal (or a failure to set up) holds for the life of this object. Listening follows
// the recogniser: it ends on a status other than "listening" and on any error.
class SpeechDictation : public QObject
{
    Q_OBJECT
public:
    using WordsHandler = std::function<void(const QString &words)>;

    explicit SpeechDictation(std::shared_ptr<SpeechRecognizer> recognizer,
                             QObject *parent = nullptr);

    // Whether dictation can be used; sets the recogniser up the first time only. When set-up
    // throws, writes "Dictation unavailable: " and the reason to the debug log and gives no.
    QCoro::Task<bool> ensureReady();
    // Starts listening once ready; the handler gets every result's words so far.
    QCoro::Task<> start(WordsHandler handler);
    QCoro::Task<> stop();
    // Cancels the recogniser's work; the chat screen calls it when it goes.
    void dispose();

    bool isListening() const { return m_listening; }
    bool isReady() const { return m_ready; }

Q_SIGNALS:
    void listeningChanged(bool listening);
    // The set-up has given its answer.
    void settled();

private:
    void setListening(bool listening);

    std::shared_ptr<SpeechRecognizer> m_recognizer;
    bool m_ready = false;
    bool m_attempted = false;
    bool m_settled = false;
    bool m_listening = false;
};

} // namespace tavrik
