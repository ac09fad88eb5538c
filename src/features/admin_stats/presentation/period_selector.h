#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QPushButton;

namespace tavrik {

class AppLocalizations;

// The period of the statistics as three exclusive buttons, "Week", "Month" and "3 months"
// (7, 30, 90 days). One is always chosen; the arrow keys move the choice, Tab leaves the group.
class PeriodSelector : public QWidget
{
    Q_OBJECT
public:
    static constexpr int periods[] = {7, 30, 90};

    PeriodSelector(const AppLocalizations &l10n, int days, std::function<void(int)> onChoose,
                   QWidget *parent = nullptr);

    void setDays(int days);
    int days() const;
    QPushButton *button(int days) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int index);

    QList<QPushButton *> m_buttons;
    std::function<void(int)> m_onChoose;
};

} // namespace tavrik
