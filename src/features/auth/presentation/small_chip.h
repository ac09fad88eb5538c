#pragma once

#include <QWidget>

namespace tavrik {

class TextBlock;

// A short label on a rounded fill: the step counter of a form card, the role on an invitation.
class SmallChip : public QWidget
{
    Q_OBJECT
public:
    enum class Tone { neutral, primary };

    SmallChip(const QString &text, Tone tone, int radius, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followTheme();

    Tone m_tone;
    int m_radius;
    TextBlock *m_text;
};

} // namespace tavrik
