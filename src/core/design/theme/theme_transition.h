#pragma once

#include "core/design/theme/design_tokens.h"

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>

#include <chrono>
#include <vector>

class QWidget;

namespace tavrik {

class AppTheme;

// Changes the installed theme with a linear blend from the old look to the new one. The new
// theme is installed at once; a picture of each visible window in the old theme lies on top and
// fades out, so every colour on screen (status colours included) passes through the linear mix
// of its two values, without restyling the widgets on every frame. The duration is fixed: the
// theme change is not shortened under reduced motion.
class ThemeTransition : public QObject
{
    Q_OBJECT
public:
    explicit ThemeTransition(QObject *parent = nullptr);
    ~ThemeTransition() override;

    // A switch while another runs starts from what is on screen at that moment.
    void switchTo(const AppTheme &theme,
                  std::chrono::milliseconds duration = tokens::themeChangeDuration);

    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }
    // The blend position of the running switch, 0 … 1.
    double progress() const;

private:
    void finish();

    QVariantAnimation m_animation;
    std::vector<QPointer<QWidget>> m_overlays;
};

} // namespace tavrik
