#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace tavrik {

class AppLocalizations;
class ComposerField;
class SendSlot;

// Where the user writes a question: a rounded box with the text field and, under it at the end
// side, the dictation button's place and the send slot. Sending hands the field's whole text,
// untrimmed, to the send action, then clears the field and focuses it. While input is off (the
// assistant busy) the field is disabled and the slot shows the busy dots; when input comes back
// the field takes the focus again, since a disabled field loses it. Text typed stays when
// another conversation is opened.
class ChatComposer : public QWidget
{
    Q_OBJECT
public:
    using SendAction = std::function<void(const QString &)>;

    explicit ChatComposer(SendAction send, QWidget *parent = nullptr);

    void setInputEnabled(bool enabled);
    bool isInputEnabled() const { return m_enabled; }
    void setTexts(const AppLocalizations &l10n);

    ComposerField *field() const { return m_field; }
    SendSlot *sendSlot() const { return m_sendSlot; }
    // Where the dictation button goes, before the send slot.
    QHBoxLayout *actionRow() const { return m_actions; }
    // Yes when input is on and the text, trimmed, is not empty.
    bool canSend() const;
    void send();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateSlot();

    SendAction m_send;
    ComposerField *m_field;
    SendSlot *m_sendSlot;
    QHBoxLayout *m_actions;
    bool m_enabled = true;
};

} // namespace tavrik
