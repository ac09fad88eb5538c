#pragma once

#include <QWidget>

namespace tavrik {

// A rounded box painted in colours of the scheme: the done box, the ambiguity card, the order
// box and the read-failure notice.
class EnquiryRodoTintedBox : public QWidget
{
public:
    enum class Tone { done, primary, warning };

    explicit EnquiryRodoTintedBox(Tone tone, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tone m_tone;
};

} // namespace tavrik
