#pragma once

#include <QVariantAnimation>
#include <QWidget>

#include <optional>

namespace tavrik {

// How much of the user's open work is overdue: a 2 px danger-coloured bar on the danger colour
// at 12 %, filled by the overdue share (clamped to 0 … 1) and growing to it from 0 over 420 ms
// (motionOf; again whenever the share changes), and below it "6 of 4 are overdue" with the
// counts as sent. Bar and line are one item for assistive technology. Takes no space unless
// both counts are known and there is an open task.
class WorkloadBar : public QWidget
{
    Q_OBJECT
public:
    explicit WorkloadBar(QWidget *parent = nullptr);

    // The line's text is the caller's (it is worded by the language).
    void setCounts(std::optional<qint64> openTasks, std::optional<qint64> overdueTasks,
                   const QString &line);

    // The share the bar grows to; none while it is not shown.
    std::optional<double> share() const { return m_share; }
    // The share drawn now.
    double shown() const { return m_shown; }
    QString line() const { return m_line; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    std::optional<double> m_share;
    double m_shown = 0.0;
    QString m_line;
    QVariantAnimation m_grow;
};

} // namespace tavrik
