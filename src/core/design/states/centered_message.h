#pragma once

#include "core/design/theme/theme_color.h"

#include <QScrollArea>
#include <QString>

#include <functional>
#include <optional>

class QPushButton;

namespace tavrik {

class StateIllustration;
class TextBlock;

// The layout every state view shares: centred in the available space (scrolling when it does
// not fit) with 48 px around (16 when compact), the illustration, the title, the message when it
// differs from the title, and a centred, wrapping row of a tonal primary button and a text
// secondary button. The title, message and buttons enter one after another. The view takes the
// keyboard only while it scrolls.
class CenteredMessage : public QScrollArea
{
    Q_OBJECT
public:
    struct Content
    {
        char32_t icon = 0;
        ThemeColor color;
        QString title;
        std::optional<QString> message;
        // A button is shown when both its label and its action are given.
        std::optional<QString> primaryLabel;
        std::function<void()> primaryAction;
        std::optional<QString> secondaryLabel;
        std::function<void()> secondaryAction;
        bool compact = false;
    };

    explicit CenteredMessage(Content content, QWidget *parent = nullptr);

    StateIllustration *illustration() const { return m_illustration; }
    TextBlock *title() const { return m_title; }
    // Null when no message line is shown.
    TextBlock *message() const { return m_message; }
    // Null when not shown.
    QPushButton *primaryButton() const { return m_primary; }
    QPushButton *secondaryButton() const { return m_secondary; }

private:
    QWidget *buildButtons(const Content &content);

    StateIllustration *m_illustration = nullptr;
    TextBlock *m_title = nullptr;
    TextBlock *m_message = nullptr;
    QPushButton *m_primary = nullptr;
    QPushButton *m_secondary = nullptr;
};

} // namespace tavrik
