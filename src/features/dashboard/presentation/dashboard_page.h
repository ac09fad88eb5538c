#pragma once

#include "features/dashboard/domain/attention_headline.h"
#include "features/dashboard/domain/attention_item.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class AttentionHero;
class CompanySetupProgressWidget;
class DashboardSummary;
class EntityCard;
class KpiTile;
class ListSkeleton;
class SuccessView;
class TextBlock;
class WorkloadBar;

// The scrolling content of the home screen: the company setup card, what needs the user (the
// all-clear view or the headline, a card for each of the first attention items and the count of
// the others) and the figures in three groups; while the summary loads, a skeleton row where the
// headline goes and the tiles' placeholders. Made once per language and theme; each new summary
// updates it in place, so what stays the same stays as it is (its figures do not count up again),
// and the reader's place and the focus stay with it.
class DashboardPage : public QWidget
{
    Q_OBJECT
public:
    // The attention cards shown at most: a page, more than a screenful; the rest are counted in a
    // line under them.
    static constexpr qsizetype attentionShown = 20;

    using Navigate = std::function<void(const QString &location)>;

    DashboardPage(std::shared_ptr<const AppLocalizations> l10n, Navigate push,
                  std::function<void()> openTasks, QWidget *parent = nullptr);

    // Shows the summary, or the loading face when there is none.
    void present(const DashboardSummary *summary);
    bool showsSummary() const { return m_showsSummary; }
    // The next summary shown brings back the setup card the user hid.
    void showSetupAgain() { m_setupHidden = false; }
    bool isSetupHidden() const { return m_setupHidden; }
    // A page made anew for another theme or language keeps the card hidden as the user left it.
    void keepSetupHidden() { m_setupHidden = true; }

private:
    void showSetup(const DashboardSummary *summary);
    void showHeadline(const DashboardSummary *summary);
    void showAttention(const QList<AttentionItem> &items);
    void showFigures(const DashboardSummary *summary);
    QWidget *metricGroups();
    EntityCard *attentionCard(const AttentionItem &item);
    // Takes a widget off the page; the focus on it goes to the page.
    void remove(QWidget *gone);
    // Puts `made` where `old` stands; the focus on `old` moves to it.
    void replace(QWidget *old, QWidget *made);
    // The place in the column after the setup card and the headline.
    int attentionIndex() const;
    void openHeadline();

    std::shared_ptr<const AppLocalizations> m_l10n;
    Navigate m_push;
    std::function<void()> m_openTasks;
    QVBoxLayout *m_column;
    ListSkeleton *m_skeleton;
    QPointer<CompanySetupProgressWidget> m_setup;
    bool m_setupHasOrder = false;
    bool m_setupHidden = false;
    SuccessView *m_allClear = nullptr;
    AttentionHero *m_hero = nullptr;
    HeadlineTarget m_headlineTarget = HeadlineTarget::tasks;
    QList<AttentionItem> m_items;
    QList<EntityCard *> m_cards;
    TextBlock *m_more;
    QHash<QString, KpiTile *> m_tiles;
    QWidget *m_workloadRoom = nullptr;
    WorkloadBar *m_workload = nullptr;
    bool m_showsSummary = false;
};

} // namespace tavrik
