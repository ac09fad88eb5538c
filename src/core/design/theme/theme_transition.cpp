#include "core/design/theme/theme_transition.h"

#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_host.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace tavrik {

namespace {

// A picture of a window in the old theme, drawn over it with falling opacity.
class FadeOverlay : public QWidget
{
public:
    FadeOverlay(QWidget *window, QPixmap picture)
        : QWidget(window)
        , m_picture(std::move(picture))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
        window->installEventFilter(this);
        raise();
        show();
    }

    void setOpacity(double opacity)
    {
        m_opacity = opacity;
        update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Keeps covering the window, and stays above children added during the blend.
        if (event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget *>(watched)->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise();
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    double m_opacity = 1.0;
};

} // namespace

ThemeTransition::ThemeTransition(QObject *parent)
    : QObject(parent)
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        for (const auto &overlay : m_overlays)
            if (overlay)
                static_cast<FadeOverlay *>(overlay.data())->setOpacity(1.0 - value.toDouble());
    });
    connect(&m_animation, &QVariantAnimation::finished, this, &ThemeTransition::finish);
}

ThemeTransition::~ThemeTransition()
{
    finish();
}

double ThemeTransition::progress() const
{
    return isRunning() ? m_animation.currentValue().toDouble() : 1.0;
}

void ThemeTransition::switchTo(const AppTheme &theme, std::chrono::milliseconds duration)
{
    m_animation.stop();
    // Pictures first (with any old overlay still on top, so a second switch starts from what
    // the user sees), then the old overlays go and the new theme is installed underneath.
    std::vector<std::pair<QWidget *, QPixmap>> pictures;
    if (duration.count() > 0) {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && !window->size().isEmpty())
                pictures.emplace_back(window, window->grab());
    }
    finish();
    ThemeHost::instance().install(theme);
    if (pictures.empty())
        return;
    for (auto &[window, picture] : pictures)
        m_overlays.emplace_back(new FadeOverlay(window, std::move(picture)));
    m_animation.setDuration(static_cast<int>(duration.count()));
    m_animation.start();
}

void ThemeTransition::finish()
{
    for (const auto &overlay : m_overlays)
        delete overlay.data();
    m_overlays.clear();
}

} // namespace tavrik
