#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

namespace tavrik {

// The composer's send slot, one of three faces that change with a scale over motionOf(200 ms):
// the busy dots while the assistant works ("Thinking" to assistive technology), the filled send
// button with an upward arrow when there is something to send, or an empty 48 px square that
// keeps the row's height. Only the send face can be pressed or focused. Not a BusyButton: the
// busy face stands for the assistant's turn in the conversation (it comes and goes with the
// channel's events, not with a write run from the press), there is no label to keep, and the
// faces replace one another with a scale.
class SendSlot : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Face { busy, send, empty };
    static constexpr int slotSize = 48;

    explicit SendSlot(QWidget *parent = nullptr);

    void setFace(Face face);
    Face face() const { return m_face; }
    void setTexts(const QString &send, const QString &thinking);
    // 0 … 1: how far the change to the current face has come.
    double transition() const { return m_transition; }
    bool isCycling() const { return m_cycle.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override { return {slotSize, slotSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void paintFace(QPainter &painter, Face face, double scale);
    void followFace();

    Face m_face = Face::empty;
    Face m_previous = Face::empty;
    double m_transition = 1.0;
    QString m_send;
    QString m_thinking;
    QVariantAnimation m_change;
    QVariantAnimation m_cycle; // the busy dots' 1400 ms pulse
};

} // namespace tavrik
