#pragma once

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavrik {

// One card of a multi-step form: an AppCard with 16 px inner margin, headed by a bold title
// and, at its right, the step counter ("1 / 3"); the step's content below. Without a title the
// card has no header.
class StepCard : public QWidget
{
    Q_OBJECT
public:
    StepCard(const QString &title, const std::optional<QString> &counter,
             QWidget *parent = nullptr);

    QVBoxLayout *body() const { return m_body; }

private:
    QVBoxLayout *m_body;
};

} // namespace tavrik
