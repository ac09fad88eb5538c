#pragma once

#include <QPointer>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

namespace tavrik {

class Entrance;

// The failure of a form's submission: a box in the error-container colour with corner radius
// 12, the error icon and the text in small type. A new text enters afresh (the standard
// entrance), and the space the banner takes grows or shrinks from the top over motionOf(200 ms),
// ease-in-out cubic. The banner keeps `topGap` of space above the box while it is shown.
class FailureBanner : public QWidget
{
    Q_OBJECT
public:
    explicit FailureBanner(int topGap = 16, QWidget *parent = nullptr);

    void setText(const std::optional<QString> &text);
    std::optional<QString> text() const { return m_text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int targetHeight() const;
    int shownHeight() const;
    void place();

    int m_topGap;
    std::optional<QString> m_text;
    QPointer<Entrance> m_box;
    QPointer<Entrance> m_leaving; // the box of the old text while the banner closes
    int m_fromHeight = 0;
    double m_progress = 1.0;
    QVariantAnimation m_animation;
};

} // namespace tavrik
