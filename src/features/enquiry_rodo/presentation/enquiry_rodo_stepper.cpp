/*
 * Builds the row of numbered badges and connecting lines that shows how far a capture has come. A
 * free function assembles the strip first, because the card's base constructor takes its content.
 * A badge's state is fixed when it is made, so a new current step needs a new stepper, while the
 * colours of circles and lines are read from the theme at each paint.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_stepper.h"

#include "core/design/controls/text_block.h"
#include "core/design/theme/theme_host.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// A step's badge: a circle over the step's name.
class StepBadge : public QWidget
{
public:
    enum class State { done, current, later };

    StepBadge(EnquiryRodoStep step, State state, const QString &name)
        : m_step(step)
        , m_state(state)
    {
        // The number ends the name, so the badge of step 2 is found as enquiryRodoStepBadge2.
        setObjectName(QStringLiteral("enquiryRodoStepBadge%1").arg(stepNumber(step)));
        setProperty("badgeState", int(state));
        // At its narrowest the badge is 28 + 8 = 36 wide, which leaves 4 on each side of the
        // circle.
        setMinimumWidth(circle + 8);
        auto *column = enquiryRodo::columnOf(this, 4);
        // Keeps the top of the column free for the circle, which paintEvent draws; without it the
        // name would land on the circle.
        column->addSpacing(circle);
        auto *label = TextBlock::styled(
            name, TextRole::labelSmall,
            state == State::current ? TextColor::primary : TextColor::onSurfaceVariant,
            state == State::current ? std::optional<int>(700) : std::nullopt);
        label->setAlignment(Qt::AlignHCenter);
        label->setMaxLines(1);
        column->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &c = ThemeHost::current().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Centred across the width and flush with the top: in a badge 60 wide the circle starts at
        // x = 16.
        const QRectF circleRect((width() - circle) / 2.0, 0, circle, circle);
        QColor fill = m_state == State::done      ? c.primary
                      : m_state == State::current ? c.primaryContainer
                                                  : c.surfaceContainerHighest;
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(circleRect);
        QFont font = this->font();
        font.setPixelSize(13);
        font.setBold(m_state == State::current);
        painter.setFont(font);
        // The text needs a pen of its own: with NoPen still set from the circle, nothing would be
        // drawn.
        painter.setPen(m_state == State::done      ? c.onPrimary
                       : m_state == State::current ? c.onPrimaryContainer
                                                   : c.onSurfaceVariant);
        painter.drawText(circleRect, Qt::AlignCenter,
                         m_state == State::done ? QStringLiteral("✓")
                                                : QString::number(stepNumber(m_step)));
    }

private:
    static constexpr int circle = 28;
    EnquiryRodoStep m_step;
    State m_state;
};

// A thin line between two badges, at the height of the circles' centres.
class StepLine : public QWidget
{
public:
    StepLine()
    {
        setMinimumWidth(8);
        // Has to equal the diameter of a badge's circle: both are aligned to the top, and the line
        // at y = 13 meets the circles' middle only while they are equally tall.
        setFixedHeight(28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 13, width(), 1), ThemeHost::current().colors().outlineVariant);
    }
};

QWidget *stepStrip(const AppLocalizations &l10n, EnquiryRodoStep current)
{
    auto *strip = new QWidget;
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (EnquiryRodoStep step : enquiryRodoSteps) {
        // Only the lines have a stretch, so spare width goes to them and the badges keep their
        // size.
        if (step != EnquiryRodoStep::Enquiry)
            layout->addWidget(new StepLine, 1, Qt::AlignTop);
        // With step 3 current, 1 and 2 are done and 4 is later.
        const auto state = stepNumber(step) < stepNumber(current) ? StepBadge::State::done
                           : step == current                      ? StepBadge::State::current
                                                                  : StepBadge::State::later;
        layout->addWidget(new StepBadge(step, state, enquiryRodo::stepName(l10n, step)));
    }
    return strip;
}

} // namespace

EnquiryRodoStepper::EnquiryRodoStepper(const AppLocalizations &l10n, EnquiryRodoStep current)
    : AppCard(stepStrip(l10n, current))
{
    setObjectName(QStringLiteral("enquiryRodoStepper"));
}

} // namespace tavrik
