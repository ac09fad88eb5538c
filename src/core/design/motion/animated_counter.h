#pragma once

#include "core/design/motion/count_up.h"
#include "core/design/theme/app_typography.h"
#include "core/design/theme/tabular_text.h"
#include "core/design/theme/text_color.h"

#include <QWidget>

#include <optional>

namespace tavrik {

// A whole number that counts up to its value when it first appears and moves to each new value
// (see CountUp), on one line in tabular figures; the placeholder ("—") while there is no value.
class AnimatedCounter : public QWidget
{
    Q_OBJECT
public:
    AnimatedCounter(std::optional<long long> value, const QString &placeholder,
                    TextRole role = TextRole::bodyMedium, QWidget *parent = nullptr);

    void setValue(std::optional<long long> value);
    void setColor(const QColor &color);
    QString text() const { return m_count.text(); }
    bool isCounting() const { return m_count.isRunning(); }

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TextStyle style() const;
    // The measuring and drawing helper for the current style, rebuilt only when it changes.
    const TabularText &tabular() const;

    CountUp m_count;
    TextRole m_role;
    std::optional<QColor> m_color;
    mutable std::optional<TabularText> m_tabular;
    mutable QFont m_tabularFont;
};

} // namespace tavrik
