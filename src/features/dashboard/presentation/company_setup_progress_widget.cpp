/*
 * Draws the card of setup steps and reports a press on its hide button as hideRequested, leaving
 * the removal to whoever listens. Title, bar and order step all follow from the one hasOrder flag,
 * so they agree with each other. The steps are small widgets that paint their own icons and focus
 * outline and run a stored action, which hands a location to the callback given at construction.
 * Nothing here is updated later: a changed flag needs a new card.
 */
#include "features/dashboard/presentation/company_setup_progress_widget.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"
#include "features/dashboard/domain/company_setup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int stepIconSize = 20;
constexpr int iconGap = 12;
constexpr int progressHeight = 6;

// One step: its icon, its text (struck through once done) and, when open with an action, a
// chevron. Tappable when it has an action.
class SetupStep : public QWidget
{
public:
    SetupStep(const QString &text, bool done, std::function<void()> action)
        : m_done(done)
        , m_action(std::move(action))
        , m_text(new TextBlock(text, TextRole::bodySmall))
    {
        setObjectName(QStringLiteral("companySetupStep"));
        setAccessibleName(text);
        m_text->setColorRole(done ? TextColor::onSurfaceVariant : TextColor::normal);
        m_text->setWeight(done ? 400 : 500);
        m_text->setStrikeOut(done);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 6, 0, 6);
        row->setSpacing(0);
        // The icons are painted in these margins.
        row->addSpacing(stepIconSize + iconGap);
        row->addWidget(m_text, 1);
        // Room for the chevron is reserved under the same condition that paints it. The two can't
        // drift apart, since neither m_done nor m_action changes after construction.
        if (showsChevron())
            row->addSpacing(iconGap + stepIconSize);
        if (m_action) {
            setCursor(Qt::PointingHandCursor);
            // TabFocus lets the keyboard reach the step while a click leaves the focus where it
            // was. A step without an action keeps the default policy and is skipped by Tab.
            setFocusPolicy(Qt::TabFocus);
        }
    }

    bool isDone() const { return m_done; }
    // A done step with an action, such as the order step once there is an order, has no chevron
    // but still reacts to a click or a key.
    bool showsChevron() const { return !m_done && m_action; }
    TextBlock *text() const { return m_text; }
    void activate()
    {
        if (m_action)
            m_action();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &colors = ThemeHost::current().colors();
        QPainter painter(this);
        // Centres the icons vertically: at a height of 32, (32 - 20) / 2 leaves 6 px above and
        // below.
        const double y = (height() - stepIconSize) / 2.0;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The leading edge, which is the right one in a right-to-left layout. The row mirrors its
        // spacing in the same way, so the icon falls into the room left for it.
        const QRectF start(rtl ? width() - stepIconSize : 0, y, stepIconSize, stepIconSize);
        paintIcon(painter, start, m_done ? glyph::checkLegacy : glyph::radioButtonUnchecked,
                  stepIconSize, m_done ? colors.primary : colors.onSurfaceVariant,
                  m_done ? 1.0 : 0.0);
        if (showsChevron()) {
            const QRectF end(rtl ? 0 : width() - stepIconSize, y, stepIconSize, stepIconSize);
            paintIcon(painter, end, glyph::chevronRight, stepIconSize, colors.primary);
        }
        if (hasFocus()) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(colors.primary, 2));
            painter.setBrush(Qt::NoBrush);
            // The 2 px pen is centred on its path, so the outline moves in by 1 px to keep its
            // full width inside the widget.
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QWidget::mouseReleaseEvent(event);
        // Letting go outside the step does not run the action, so a press can be called off by
        // dragging away.
        if (rect().contains(event->position().toPoint()))
            activate();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Without an action even Enter and Space go to the base class, which ignores them so that
        // they can reach the parent.
        if (m_action && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                         event->key() == Qt::Key_Space)) {
            activate();
            return;
        }
        QWidget::keyPressEvent(event);
    }
    // paintEvent() draws the outline according to hasFocus(), so gaining and losing the focus both
    // ask for a repaint.
    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

private:
    bool m_done;
    std::function<void()> m_action;
    TextBlock *m_text;
};

// The 6 px bar with rounded ends on the highest surface container.
class SetupProgress : public QWidget
{
public:
    explicit SetupProgress(double progress)
        : m_progress(progress)
    {
        setFixedHeight(progressHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &colors = ThemeHost::current().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Half the height, 6 / 2 = 3 px, turns both ends into half circles.
        const double r = progressHeight / 2.0;
        painter.setBrush(colors.surfaceContainerHighest);
        painter.drawRoundedRect(QRectF(rect()), r, r);
        QRectF filled(rect());
        // At a progress of 0.25 a bar 400 px wide is filled from 0 to 100; in a right-to-left
        // layout the fill is moved to span 300 to 400.
        filled.setWidth(width() * m_progress);
        if (layoutDirection() == Qt::RightToLeft)
            filled.moveRight(width());
        painter.setBrush(colors.primary);
        painter.drawRoundedRect(filled, r, r);
    }

private:
    double m_progress;
};

// The header's icon in the primary colour.
class HeaderIcon : public QWidget
{
public:
    HeaderIcon() { setFixedSize(stepIconSize, stepIconSize); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintIcon(painter, QRectF(rect()), glyph::settings, stepIconSize,
                  ThemeHost::current().colors().primary);
    }
};

} // namespace

CompanySetupProgressWidget::CompanySetupProgressWidget(bool hasOrder, Navigate navigate,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_hide(new IconButton(glyph::close, QStringLiteral("Скрыть"), 20))
{
    setObjectName(QStringLiteral("companySetup"));
    // Without an order this gives 1 of 4 steps, 25 % and a quarter of the bar; with one, 2 of 4,
    // 50 % and half of it.
    const CompanySetup setup{hasOrder};
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new HeaderIcon, 0, Qt::AlignVCenter);
    auto *title = new TextBlock(titleFor(setup.percent()), TextRole::titleSmall);
    title->setObjectName(QStringLiteral("companySetupTitle"));
    title->setWeight(700);
    header->addWidget(title, 1, Qt::AlignVCenter);
    m_hide->setObjectName(QStringLiteral("companySetupHide"));
    header->addWidget(m_hide, 0, Qt::AlignVCenter);
    // The header's widgets have no parent until its layout joins the column here, which hands them
    // to the body.
    column->addLayout(header);
    column->addWidget(new SetupProgress(setup.progress()));

    // Makes a tap handler that holds its own copies of the callback and the location, since it
    // runs long after this constructor. With an empty callback a tap does nothing.
    auto go = [navigate](const QString &location) {
        return [navigate, location] {
            if (navigate)
                navigate(location);
        };
    };
    // The empty action makes this step plain: no pointing hand, no keyboard focus and no reaction
    // to a tap.
    column->addWidget(new SetupStep(QStringLiteral("Компания создана"), true, {}));
    column->addWidget(
        new SetupStep(QStringLiteral("Пригласить первого сотрудника в цех"), false, go("/team")));
    column->addWidget(
        new SetupStep(QStringLiteral("Создать первый заказ клиента"), hasOrder, go("/orders")));
    column->addWidget(
        new SetupStep(QStringLiteral("Настроить склад и материалы"), false, go("/materials")));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppCard(body));
    connect(m_hide, &IconButton::clicked, this, &CompanySetupProgressWidget::hideRequested);
}

QString CompanySetupProgressWidget::titleFor(int percent)
{
    // Only %1 is a place for arg(); the % after it is literal and ends up behind the number.
    return QStringLiteral("Настройка компании: %1%").arg(percent);
}

} // namespace tavrik
