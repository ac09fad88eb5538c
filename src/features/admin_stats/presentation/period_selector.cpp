/*
 * Keeps a row of checkable buttons exclusive by hand: setDays() rewrites the checked state, look
 * and focus policy of each button, and the checked state is the only record of the choice. Clicks
 * and arrow keys both go through choose(), which updates the row, moves focus and then tells the
 * owner. setDays() itself reports nothing, so the owner can call it from its own update without
 * starting a loop.
 */
#include "features/admin_stats/presentation/period_selector.h"

#include "core/design/theme/design_properties.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace tavrik {

PeriodSelector::PeriodSelector(const AppLocalizations &l10n, int days,
                               std::function<void(int)> onChoose, QWidget *parent)
    : QWidget(parent)
    , m_onChoose(std::move(onChoose))
{
    setObjectName(QStringLiteral("adminStatsPeriod"));
    setAccessibleName(l10n.adminStatsPeriod());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Labels and `periods` are matched by index: the order here must stay that of 7, 30, 90.
    const QString labels[] = {l10n.adminStatsWeek(), l10n.adminStatsMonth(),
                              l10n.adminStatsThreeMonths()};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(labels[i]);
        button->setObjectName(QStringLiteral("adminStatsPeriod:%1").arg(periods[i]));
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { choose(i); });
        m_buttons.append(button);
        row->addWidget(button, 1);
    }
    // Runs after the loop because it works on m_buttons, which must be filled by then.
    setDays(days);
}

// Expects one of `periods`. Another value, such as 14, matches no button: all end up unchecked and
// outlined, Tab reaches none of them, and days() returns 0.
void PeriodSelector::setDays(int days)
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool chosen = periods[i] == days;
        m_buttons[i]->setChecked(chosen);
        // The chosen one is filled, the others outlined; only the chosen one takes Tab.
        m_buttons[i]->setProperty(design::buttonVariant,
                                  chosen ? QStringLiteral("filled") : QStringLiteral("outlined"));
        m_buttons[i]->setFocusPolicy(chosen ? Qt::StrongFocus : Qt::ClickFocus);
        // Its look and size follow the variant: the style is asked again, as after a change of
        // style (a press may have left a size worked out for the old one).
        QEvent restyled(QEvent::StyleChange);
        // sendEvent delivers before it returns, which is why the event can live on the stack.
        QCoreApplication::sendEvent(m_buttons[i], &restyled);
    }
}

int PeriodSelector::days() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            return periods[i];
    return 0;
}

QPushButton *PeriodSelector::button(int days) const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (periods[i] == days)
            return m_buttons[i];
    return nullptr;
}

void PeriodSelector::choose(int index)
{
    // Pressing the chosen one again leaves it chosen: the selection is never empty.
    setDays(periods[index]);
    // Focus has to follow the choice, since eventFilter() counts the next arrow step from the
    // button that receives the key.
    m_buttons[index]->setFocus(Qt::TabFocusReason);
    // Called last, when the row already shows the new period, and also when the chosen button is
    // pressed again. The callback must not be empty: calling an empty std::function throws.
    m_onChoose(periods[index]);
}

bool PeriodSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int index = m_buttons.indexOf(static_cast<QPushButton *>(watched));
        const int key = static_cast<QKeyEvent *>(event)->key();
        int step = 0;
        if (key == Qt::Key_Right || key == Qt::Key_Down)
            step = 1;
        else if (key == Qt::Key_Left || key == Qt::Key_Up)
            step = -1;
        if (index >= 0 && step != 0) {
            // The ends do not wrap: Right on the last button gives clamp(3, 0, 2) = 2, the same
            // index, so nothing is chosen. The key is still consumed, or QPushButton would move
            // the focus by itself without changing the choice.
            const int next = std::clamp(index + step, 0, int(m_buttons.size()) - 1);
            if (next != index)
                choose(next);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrik
