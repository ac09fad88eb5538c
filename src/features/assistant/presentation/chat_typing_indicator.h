#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace tavrik {

class AppBusyIndicator;
class TextBlock;

// The row that shows the assistant at work: the assistant's label, the busy dots and, once the
// server names the tool it runs, what it is doing ("Checking stock…"). Under an answer already
// on its way (its words streaming in the row above, headed by the same label) the row goes on
// from that answer without a label of its own: one answer, one author. Assistive technology
// reads it by its name: the activity, or "Thinking" while none is known; each change of the
// name is announced (Qt 6.4 has no live regions).
class ChatTypingIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit ChatTypingIndicator(QWidget *parent = nullptr);

    // The activity label, or none while no tool is known.
    void setActivity(const std::optional<QString> &label);
    // The text read while no activity is known.
    void setThinkingText(const QString &text);
    // Whether the row heads itself with the assistant's label; false under the answer it works
    // on.
    void setHeaded(bool headed);
    bool isHeaded() const { return m_headed; }
    std::optional<QString> activity() const { return m_activity; }
    // Fonts and colours of the installed theme.
    void restyle();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    void announce();

    TextBlock *m_label;
    AppBusyIndicator *m_dots;
    TextBlock *m_activityText;
    std::optional<QString> m_activity;
    QString m_thinking;
    bool m_headed = true;
};

} // namespace tavrik
