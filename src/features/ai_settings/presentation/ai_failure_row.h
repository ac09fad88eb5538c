#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace tavrik {

class AppLocalizations;
class TextBlock;

// A failure inside a section: the error mark and the message in the theme's error colour,
// taking the free width, and the "Try again" text button with its refresh icon.
class AiFailureRow : public QWidget
{
    Q_OBJECT
public:
    AiFailureRow(const QString &message, const QString &retryLabel, std::function<void()> retry,
                 QWidget *parent = nullptr);

    QString message() const;
    QPushButton *retryButton() const { return m_retry; }

private:
    TextBlock *m_message;
    QPushButton *m_retry;
};

} // namespace tavrik
