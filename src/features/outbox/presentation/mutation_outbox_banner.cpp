/*
 * Shows the state of the command queue as a clickable strip that follows each new snapshot. The
 * scope calls render(), which stores the snapshot, hides the strip if it is empty, and otherwise
 * fills its lines and ends in applyAccent(). That method derives the accent from the stored
 * snapshot and brings the background to its tint, at once or through the animation, and
 * paintEvent() fills the strip with the colour reached. Clicks and keys change no state here: they
 * go to the router or start a resend, whose outcome arrives with later snapshots.
 */
#include "features/outbox/presentation/mutation_outbox_banner.h"

#include "core/api/http_client_providers.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/icon_button.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/application/outbox_snapshot_provider.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace tavrik {

namespace {

using namespace std::chrono_literals;

constexpr int iconSize = 20;
constexpr double tintOpacity = 0.12;
constexpr auto backgroundDuration = 200ms;

// Works on its own copy of the colour, so the accent itself stays opaque for the icon.
QColor tint(QColor accent)
{
    accent.setAlphaF(float(tintOpacity));
    return accent;
}

} // namespace

MutationOutboxBanner::MutationOutboxBanner(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_icon(new AppIcon(glyph::wifiOff, iconSize, this))
    , m_attention(new QLabel(this))
    , m_unsaved(new QLabel(this))
    , m_unconfirmed(new QLabel(this))
    , m_pending(new QLabel(this))
    , m_sendNow(new QPushButton(this))
    , m_search(new IconButton(glyph::searchLegacy, QString(), iconSize, this))
    , m_chevron(new AppIcon(glyph::chevronRight, iconSize, this))
{
    setObjectName(QStringLiteral("outboxBanner"));
    setCursor(Qt::PointingHandCursor);
    // A plain widget takes no focus by default; without this the strip could not be reached with
    // Tab and keyPressEvent() would not open the queue.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_icon->setObjectName(QStringLiteral("outboxBannerIcon"));
    m_attention->setObjectName(QStringLiteral("outboxBannerAttention"));
    m_unsaved->setObjectName(QStringLiteral("outboxBannerNotSaved"));
    m_unconfirmed->setObjectName(QStringLiteral("outboxBannerUnconfirmed"));
    m_pending->setObjectName(QStringLiteral("outboxBannerPending"));
    m_sendNow->setObjectName(QStringLiteral("outboxBannerSendNow"));
    m_search->setObjectName(QStringLiteral("outboxBannerSearch"));
    m_chevron->setObjectName(QStringLiteral("outboxBannerChevron"));

    for (QLabel *label : {m_attention, m_unsaved, m_unconfirmed, m_pending}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }
    // The pending line is left out here: render() chooses its style each time, by whether another
    // line stands above it.
    ThemeHost::styleText(m_attention, TextRole::bodyMedium);
    ThemeHost::styleText(m_unsaved, TextRole::bodyMedium);
    ThemeHost::styleText(m_unconfirmed, TextRole::bodyMedium);
    m_sendNow->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_sendNow->setCursor(Qt::PointingHandCursor);
    connect(m_sendNow, &QPushButton::clicked, this, [this] { sendNow(); });
    connect(m_search, &QToolButton::clicked, this, [this] { open(searchLocation); });

    auto *lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    lines->addWidget(m_attention);
    lines->addWidget(m_unsaved);
    lines->addWidget(m_unconfirmed);
    lines->addWidget(m_pending);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(12);
    row->addWidget(m_icon);
    // The stretch gives the text all the spare width, so the buttons and the chevron keep their
    // own size at the end of the row. Hidden lines take no room in the layout.
    row->addLayout(lines, 1);
    row->addWidget(m_sendNow);
    row->addWidget(m_search);
    row->addWidget(m_chevron);

    m_backgroundAnimation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_backgroundAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) {
                m_background = value.value<QColor>();
                update();
            });
    // Colours are interpolated in 8 bits: the last step lands on the exact tint.
    connect(&m_backgroundAnimation, &QVariantAnimation::finished, this, [this] {
        m_background = m_backgroundAnimation.endValue().value<QColor>();
        update();
    });
    // A new theme is applied without the animation, so the strip does not fade from the old
    // theme's tint while everything around it has already changed.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] { applyAccent(false); });
    // Runs last because render() writes to the labels, buttons and icons set up above.
    m_scope->render();
}

void MutationOutboxBanner::render()
{
    // Stored before the early return below, so that a theme change arriving while the strip is
    // hidden still works from the latest counts. Both values are also watched before that return,
    // so a hidden strip keeps following them and can show itself again.
    m_snapshot = watchOutboxSnapshot(*m_scope);
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    if (m_snapshot.isEmpty()) {
        hide();
        return;
    }
    // A banner that stands alone (not yet placed) must not turn into a window of its own.
    if (parentWidget())
        show();

    const bool refused = m_snapshot.rejectedCount() > 0;
    const bool unsaved = m_snapshot.unsavedCount() > 0;
    const bool waiting = m_snapshot.pendingCount() > 0;
    // Refused and unsaved commands outrank waiting ones. With 2 waiting, 0 refused and 1 unsaved,
    // the error icon is shown and applyAccent() picks danger; with only the 2 waiting, it is the
    // offline icon and warning.
    m_icon->setIcon(refused || unsaved ? glyph::errorOutline : glyph::wifiOff);
    m_attention->setVisible(refused);
    m_attention->setText(l10n->outboxAttention(m_snapshot.rejectedCount()));
    // Said whatever else is shown: these are lost if the application is closed now.
    m_unsaved->setVisible(unsaved);
    m_unsaved->setText(l10n->outboxNotSavedCount(m_snapshot.unsavedCount()));
    QPalette unsavedPalette = m_unsaved->palette();
    unsavedPalette.setColor(QPalette::WindowText, ThemeHost::current().statusColors().danger);
    m_unsaved->setPalette(unsavedPalette);
    // Commands whose answer was lost: the user must not carry them out another way meanwhile.
    const bool unconfirmed = m_snapshot.unconfirmedCount() > 0;
    m_unconfirmed->setVisible(unconfirmed);
    m_unconfirmed->setText(l10n->outboxUnconfirmedCount(m_snapshot.unconfirmedCount()));
    m_pending->setVisible(waiting);
    m_pending->setText(l10n->outboxPending(m_snapshot.pendingCount()));
    // The count of waiting commands is the smaller second line under the lines above it.
    ThemeHost::styleText(m_pending, refused || unsaved || unconfirmed ? TextRole::labelSmall
                                                                      : TextRole::bodyMedium);
    // Depends on waiting commands alone: with nothing but refused ones the strip is shown without
    // this button.
    m_sendNow->setVisible(waiting);
    m_sendNow->setText(l10n->outboxSendNow());
    m_search->setToolTip(l10n->outboxSearch());
    m_search->setAccessibleName(l10n->outboxSearch());
    // Needs m_snapshot to be current, since the accent is worked out from its counts and not
    // passed in.
    applyAccent(true);
}

// Called with true from render() and with false on a theme change. The icon and chevron take their
// new colours immediately in both cases; only the background can move gradually.
void MutationOutboxBanner::applyAccent(bool animate)
{
    const StatusColors status = ThemeHost::current().statusColors();
    m_accent = m_snapshot.rejectedCount() > 0 || m_snapshot.unsavedCount() > 0 ? status.danger
                                                                               : status.warning;
    m_icon->setColor(m_accent);
    m_chevron->setColor(ThemeHost::current().colors().onSurfaceVariant);

    const QColor target = tint(m_accent);
    const auto duration = motionOf(backgroundDuration);
    // The first colour is set directly, as there is no earlier one to start from, and so is any
    // colour when the motion settings give a duration of zero. Stopping the animation keeps a
    // change still under way from painting over the colour set here.
    if (!animate || !m_accentApplied || duration.count() == 0) {
        m_backgroundAnimation.stop();
        m_background = target;
    } else if (target != m_background) {
        // Starts from the colour painted now, not from the previous target, so a change that
        // arrives halfway through another goes on without a jump. When the target is already
        // painted, nothing is started.
        m_backgroundAnimation.stop();
        m_backgroundAnimation.setStartValue(m_background);
        m_backgroundAnimation.setEndValue(target);
        m_backgroundAnimation.setDuration(int(duration.count()));
        m_backgroundAnimation.start();
    }
    m_accentApplied = true;
    update();
}

// Looks up the queue and the client at the moment of the click instead of keeping them, so it uses
// whatever the container holds then.
void MutationOutboxBanner::sendNow()
{
    // Not awaited: the snapshots that follow show what happened.
    m_container.read(mutationOutboxProvider)->retryPending(m_container.read(frappeClientProvider));
}

// Shared by the search button and by the strip's own click and keys.
void MutationOutboxBanner::open(const QString &location)
{
    try {
        m_router.push(location);
    } catch (...) {
        // A location that cannot be opened leaves the page as it is; the banner stays.
    }
}

void MutationOutboxBanner::paintEvent(QPaintEvent *)
{
    // The colour is translucent, so what lies behind the strip shows through the tint.
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

void MutationOutboxBanner::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // The position is checked because the release is delivered here even after the pointer was
    // dragged off the strip: moving away before letting go cancels the click. The buttons handle
    // their own clicks.
    if (rect().contains(event->position().toPoint()))
        open(outboxLocation);
}

void MutationOutboxBanner::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        open(outboxLocation);
        return;
    }
    // Other keys go on to the base class, which leaves them to the parent widgets.
    QWidget::keyPressEvent(event);
}

void MutationOutboxBanner::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The chevron points the way the text runs.
    if (event->type() == QEvent::LayoutDirectionChange)
        m_chevron->setIcon(layoutDirection() == Qt::RightToLeft ? glyph::chevronLeft
                                                                : glyph::chevronRight);
}

} // namespace tavrik
