/*
 * Shows a waiting update as a tinted strip and opens the update dialog from it. The watch scope
 * runs render(), which reads the update state and the texts, fills the child widgets and passes
 * the intent colour to tintTowards(). That sets m_tint at once or animates it, and paintEvent()
 * fills the strip with the value m_tint has at that moment. A theme change takes the same path
 * through the scope.
 */
#include "features/updates/presentation/update_banner.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "core/updates/update_controller.h"
#include "features/updates/presentation/update_confirmation_dialog.h"
#include "features/updates/presentation/update_visuals.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {
using namespace std::chrono_literals;
// Nominal length only: tintTowards() passes it through motionOf() and treats a zero result as no
// animation.
constexpr auto tintDuration = 200ms;
} // namespace

UpdateBanner::UpdateBanner(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_icon(new AppIcon(glyph::arrowDownward, 20))
    , m_headline(new TextBlock({}, TextRole::bodyMedium))
    , m_notes(new TextBlock({}, TextRole::bodySmall))
    , m_button(new QPushButton)
    , m_percentage(new TextBlock({}, TextRole::labelLarge))
{
    setObjectName(QStringLiteral("updateBanner"));
    setCursor(Qt::PointingHandCursor);
    m_headline->setWeight(600);
    m_notes->setMaxLines(2);
    m_notes->setColorRole(TextColor::onSurfaceVariant);
    m_percentage->setWeight(700);
    m_button->setObjectName(QStringLiteral("updateBannerButton"));
    m_button->setProperty(design::buttonVariant, QStringLiteral("tonal"));
    // The button handles its own left click, so that click does not also reach mouseReleaseEvent()
    // and open a second dialog.
    connect(m_button, &QPushButton::clicked, this, &UpdateBanner::openDialog);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_headline);
    texts->addWidget(m_notes);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    row->addWidget(m_percentage, 0, Qt::AlignVCenter);

    m_tintAnimation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_tintAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_tint = v.value<QColor>();
        update();
    });
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, m_scope, &WatchScope::render);
    // Kept last, because render() writes to the children and may start the animation set up above.
    m_scope->render();
}

void UpdateBanner::render()
{
    const UpdateState state = m_scope->watch(updateControllerProvider);
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    // Leaves before tintTowards(), so m_tint and m_intent outlive a hidden spell: a later update
    // of the same intent appears in its tint at once, another one fades from the old tint.
    if (!state.available) {
        hide();
        return;
    }
    // A banner that stands alone (not yet placed) must not turn into a window of its own.
    if (parentWidget())
        show();
    const AppUpdate &update = *state.available;
    const QColor intent = updateVisuals::intentColor(update);
    m_icon->setColor(intent);
    tintTowards(intent);
    m_headline->setText(l10n->updateAvailable(update.version));
    m_notes->setText(update.notes);
    m_notes->setVisible(!update.notes.isEmpty());
    m_button->setText(l10n->updateButton());
    // Tests whether a progress exists, not its value: at 0.0 the button is already gone and "0%"
    // shows.
    m_button->setVisible(!state.progress);
    m_percentage->setText(state.progress ? updateVisuals::progressText(*state.progress)
                                         : QString());
    m_percentage->setVisible(state.progress.has_value());
}

void UpdateBanner::tintTowards(const QColor &intent)
{
    const QColor target = color::withOpacity(intent, updateVisuals::tintOpacity);
    // render() also runs for each progress step; without this return every step would restart the
    // animation. The untinted colour is compared because m_tint may be halfway between two values.
    if (intent == m_intent)
        return;
    // Has to be read before m_intent is overwritten: a default QColor is invalid, which marks the
    // first tint, and that one is set without a fade.
    const bool first = !m_intent.isValid();
    m_intent = intent;
    const auto duration = motionOf(tintDuration);
    // A running animation would otherwise go on overwriting the tint set directly below.
    m_tintAnimation.stop();
    if (first || duration.count() == 0) {
        m_tint = target;
        update();
        return;
    }
    // Starts from the colour painted now, so a change in the middle of a fade goes on without a
    // jump.
    m_tintAnimation.setStartValue(m_tint);
    m_tintAnimation.setEndValue(target);
    m_tintAnimation.setDuration(static_cast<int>(duration.count()));
    m_tintAnimation.start();
}

void UpdateBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_tint);
}

void UpdateBanner::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // dragging off the strip before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openDialog();
    QWidget::mouseReleaseEvent(event);
}

void UpdateBanner::openDialog()
{
    // The task is not awaited: a QCoro task starts running at once, so the dialog opens within
    // this call and the banner does not wait for it to close.
    showUpdateConfirmationDialog(m_container, this);
}

} // namespace tavrik
