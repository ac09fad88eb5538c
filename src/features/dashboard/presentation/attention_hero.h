#pragma once

#include "core/design/cards/app_card.h"

#include <QImage>

#include <optional>

namespace tavrik {

class AnimatedCounter;
class AppLocalizations;
class TextBlock;

// The headline of the dashboard, in the warning colour: "NEEDS ATTENTION", the total counting
// up ("—" when neither figure is known), and the overdue and awaiting counts beside each other.
// A ring mark tinted at 12 % sits behind it, reaching past the top and end edges.
class AttentionHero : public AppCard
{
    Q_OBJECT
public:
    AttentionHero(const AppLocalizations &l10n, std::optional<qint64> overdue,
                  std::optional<qint64> awaiting, Action onTap, QWidget *parent = nullptr);

    // New counts, shown in place: the total moves to its new value.
    void setCounts(std::optional<qint64> overdue, std::optional<qint64> awaiting);

    AnimatedCounter *total() const { return m_total; }
    // The two counts as shown: "3", "—".
    QString overdueText() const;
    QString awaitingText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnimatedCounter *m_total;
    TextBlock *m_overdue;
    TextBlock *m_awaiting;
    QString m_overdueLabel;
    QString m_awaitingLabel;
    mutable QImage m_tinted;
    mutable QColor m_tintedWith;
};

} // namespace tavrik
