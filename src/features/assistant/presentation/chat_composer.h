#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace tavrik {

class AppLocalizations;
class ComposerField;
class IconButton;
class SendSlot;
class SpeechDictation;

// Where the user writes a question: a rounded box with the text field and, under it at the end
// side, the dictation button's place and the send slot. Sending hands the field's whole text,
// untrimmed, to the send action, then clears the field and focuses it. While input is off (the
// assistant busy) the field is disabled and the slot shows the busy dots; a focused field hands
// its focus to the composer itself meanwhile (no Tab stop: no ring shows and Enter presses
// nothing), and takes it back when input comes back unless the user moved it elsewhere, into a
// dialog say. Text typed stays when
// another conversation is opened. The dictation button works also while input is off: each
// result replaces the whole text, and the button follows the listening state. While input is
// off a stop button stands beside the busy dots, and Esc in the composer does the same: both
// run the stop action.
class ChatComposer : public QWidget
{
    Q_OBJECT
public:
    using SendAction = std::function<void(const QString &)>;
    using StopAction = std::function<void()>;

    explicit ChatComposer(SendAction send, QWidget *parent = nullptr);

    void setInputEnabled(bool enabled);
    bool isInputEnabled() const { return m_enabled; }
    // Takes the keyboard focus unless a menu or dialog over the window has it; while input is
    // off it waits in the composer for the field.
    void takeFocusUnlessOverlaid();
    void setTexts(const AppLocalizations &l10n);
    // The chat screen's dictation; the button does nothing until one is given.
    void setDictation(SpeechDictation *dictation);
    // What the stop button and Esc do while input is off; without one neither shows.
    void setStopAction(StopAction stop);

    ComposerField *field() const { return m_field; }
    SendSlot *sendSlot() const { return m_sendSlot; }
    IconButton *dictationButton() const { return m_dictate; }
    IconButton *stopButton() const { return m_stop; }
    // Yes when input is on and the text, trimmed, is not empty.
    bool canSend() const;
    void send();
    // Starts dictation, or stops it while it listens.
    void toggleDictation();
    // Puts the recognised words in place of the whole text, the caret at the end.
    void replaceText(const QString &words);
    // Runs the stop action while input is off.
    void stop();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateSlot();
    void updateDictationButton();
    void updateStopButton();
    bool stopsOn(const QKeyEvent *event) const;

    SendAction m_send;
    StopAction m_stopAction;
    ComposerField *m_field;
    SendSlot *m_sendSlot;
    QHBoxLayout *m_actions;
    IconButton *m_dictate;
    IconButton *m_stop;
    QPointer<SpeechDictation> m_dictation;
    QString m_dictateText;
    QString m_stopText;
    QString m_unavailableText;
    bool m_enabled = true;
};

} // namespace tavrik
