/*
 * Shows a dashboard summary as one column: setup card, headline, attention cards, a line for the
 * items beyond the limit, and the figure groups. present() brings the page to a state: null shows
 * the skeleton and loading tiles, while a summary following another keeps the widgets that still
 * fit and swaps the rest in place. The setup card and the headline must be settled before the
 * attention cards, whose position in the column is counted from them. Taps leave through the two
 * callbacks given at construction.
 */
#include "features/dashboard/presentation/dashboard_page.h"

#include "core/design/cards/entity_card.h"
#include "core/design/cards/kpi_tile.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/states/success_view.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "features/dashboard/domain/company_setup.h"
#include "features/dashboard/domain/dashboard_summary.h"
#include "features/dashboard/presentation/attention_hero.h"
#include "features/dashboard/presentation/company_setup_progress_widget.h"
#include "features/dashboard/presentation/workload_bar.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace tavrik {

namespace {

constexpr int sectionGap = 24;
constexpr int cardGap = 12;
constexpr int tileGap = 12;
constexpr int workloadGap = 12;

const QString approvalsPath = QStringLiteral("/dashboard/approvals");
const QString productionPath = QStringLiteral("/dashboard/production");

// One figure tile of a group.
struct Metric
{
    // Besides finding the figure in the summary, the key files the tile in m_tiles and ends its
    // object name.
    QString key;
    QString label;
    char32_t icon;
    std::optional<StatusIntent> intent;
    QString route; // empty: not tappable
};

bool holdsFocus(const QWidget *widget)
{
    const QWidget *focused = QApplication::focusWidget();
    // isAncestorOf() is false for the widget itself, hence the separate comparison. With no
    // focused widget in the application the answer is false.
    return focused && (focused == widget || widget->isAncestorOf(focused));
}

} // namespace

DashboardPage::DashboardPage(std::shared_ptr<const AppLocalizations> l10n, Navigate push,
                             std::function<void()> openTasks, QWidget *parent)
    : QWidget(parent)
    , m_l10n(std::move(l10n))
    , m_push(std::move(push))
    , m_openTasks(std::move(openTasks))
    , m_column(new QVBoxLayout)
    , m_skeleton(new ListSkeleton(1, 88))
    , m_more(TextBlock::styled(QString(), TextRole::bodyMedium, TextColor::onSurfaceVariant))
{
    setProperty(design::surface, QStringLiteral("page"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 24);
    outer->setSpacing(0);
    // The skeleton keeps 16 px around its rows itself.
    m_skeleton->setObjectName(QStringLiteral("dashboardLoading"));
    outer->addWidget(m_skeleton);
    m_column->setSpacing(cardGap);
    // The column joins the page's layout before it takes widgets, so that they get the page as
    // their parent when they are added.
    outer->addLayout(m_column);
    m_more->setObjectName(QStringLiteral("attentionMore"));
    m_more->hide();
    m_column->addWidget(m_more);
    // The column's own spacing already gives 12 px here, so another 24 - 12 = 12 px make up the
    // full section gap.
    m_column->addSpacing(sectionGap - cardGap);
    m_column->addWidget(metricGroups());
    outer->addStretch();
    // Starts in the loading state. It has to follow metricGroups(), which creates the tiles and
    // the workload bar that present() writes to.
    present(nullptr);
}

void DashboardPage::present(const DashboardSummary *summary)
{
    m_showsSummary = summary != nullptr;
    m_skeleton->setVisible(!summary);
    // While loading, the skeleton above brings its own margin, so the column adds none at the top.
    m_column->setContentsMargins(16, summary ? 16 : 0, 16, 0);
    showSetup(summary);
    showHeadline(summary);
    showAttention(summary ? summary->attention() : QList<AttentionItem>());
    showFigures(summary);
}

void DashboardPage::showSetup(const DashboardSummary *summary)
{
    const bool shown = summary && !m_setupHidden;
    const bool hasOrder = summary && CompanySetup::of(*summary).hasOrder;
    // A setup card can't change once made, so a different hasOrder removes it too, and a new one
    // is made below. An unchanged card stays.
    if (m_setup && (!shown || hasOrder != m_setupHasOrder)) {
        // The card of another state, or none.
        remove(std::exchange(m_setup, nullptr));
    }
    if (!shown || m_setup)
        return;
    auto *setup = new CompanySetupProgressWidget(hasOrder, m_push);
    // This runs while the card is still emitting its signal, so the card is deleted later rather
    // than on the spot.
    connect(setup, &CompanySetupProgressWidget::hideRequested, this, [this, setup] {
        // Keeps the card away when further summaries arrive on this page.
        m_setupHidden = true;
        // The handler captures its own card: should m_setup already point to a newer one, that
        // pointer is left alone.
        if (m_setup == setup)
            m_setup = nullptr;
        m_column->removeWidget(setup);
        setup->hide();
        setup->deleteLater();
    });
    m_setup = setup;
    m_setupHasOrder = hasOrder;
    m_column->insertWidget(0, setup);
}

void DashboardPage::showHeadline(const DashboardSummary *summary)
{
    std::optional<AttentionHeadline> headline;
    std::optional<qint64> overdue;
    std::optional<qint64> awaiting;
    if (summary) {
        overdue = (*summary)[MetricKey::overdueTasks];
        awaiting = (*summary)[MetricKey::pendingActions];
        headline = AttentionHeadline::of(overdue, awaiting);
        // Kept as a member because a standing hero is reused: its tap handler reads the target at
        // the time of the tap and so follows the latest summary.
        m_headlineTarget = headline->target;
    }
    // Without a summary both flags are false and a standing headline is removed; with one, exactly
    // one of them is true.
    const bool allClear = headline && headline->allClear;
    const bool hero = headline && !headline->allClear;
    QWidget *made = nullptr;
    if (allClear && !m_allClear) {
        m_allClear =
            new SuccessView(m_l10n->dashboardAllClearTitle(), m_l10n->dashboardAllClearMessage());
        m_allClear->setObjectName(QStringLiteral("dashboardAllClear"));
        made = m_allClear;
    }
    // A standing hero takes the counts in place, so its total moves from the old value instead of
    // starting anew.
    if (hero && m_hero) {
        m_hero->setCounts(overdue, awaiting);
    } else if (hero) {
        m_hero = new AttentionHero(*m_l10n, overdue, awaiting, [this] { openHeadline(); });
        made = m_hero;
    }
    // The headline that no longer stands gives its place to the one made, if any.
    QWidget *gone = nullptr;
    // At most one of these two conditions holds: no more than one headline stood before this call,
    // and the one just made matches its flag.
    if (!allClear && m_allClear)
        gone = std::exchange(m_allClear, nullptr);
    if (!hero && m_hero)
        gone = std::exchange(m_hero, nullptr);
    if (gone && made) {
        replace(gone, made);
    } else if (gone) {
        remove(gone);
    } else if (made) {
        // No headline stood before, so the new one goes right below the setup card: index 1 with
        // that card, 0 without it.
        m_column->insertWidget(m_setup ? 1 : 0, made);
    }
}

int DashboardPage::attentionIndex() const
{
    // The first attention card sits at 2 below both a setup card and a headline, at 1 below one of
    // them and at 0 with neither.
    return (m_setup ? 1 : 0) + (m_allClear || m_hero ? 1 : 0);
}

void DashboardPage::showAttention(const QList<AttentionItem> &items)
{
    // The summary has no limit: a card for each would hold the window for as long as the
    // server's list is long.
    const QList<AttentionItem> shown = items.mid(0, attentionShown);
    // Items are compared by position. When A, B, C becomes B, C, the first two cards are replaced
    // and the third is removed by the loop below; an item equal to the one before at its place
    // keeps its card.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (i < m_cards.size()) {
            if (m_items[i] == shown[i])
                continue;
            EntityCard *card = attentionCard(shown[i]);
            replace(m_cards[i], card);
            m_cards[i] = card;
        } else {
            EntityCard *card = attentionCard(shown[i]);
            m_column->insertWidget(attentionIndex() + int(i), card);
            m_cards.append(card);
        }
    }
    while (m_cards.size() > shown.size()) {
        remove(m_cards.takeLast());
    }
    // Set only now because the loop above compares with the previous items. From here on m_items
    // and m_cards again match entry by entry.
    m_items = shown;
    const qsizetype more = items.size() - shown.size();
    if (more > 0)
        m_more->setText(m_l10n->dashboardAttentionMore(more));
    m_more->setVisible(more > 0);
}

void DashboardPage::remove(QWidget *gone)
{
    // The focus on it stays on the page rather than falling to the window.
    if (holdsFocus(gone))
        setFocus(Qt::OtherFocusReason);
    m_column->removeWidget(gone);
    // deleteLater() waits for the event loop, so the widget is hidden now to leave the screen at
    // once. The delay also matters when the removal starts from a handler of that same widget.
    gone->hide();
    gone->deleteLater();
}

void DashboardPage::replace(QWidget *old, QWidget *made)
{
    // Asked before the swap, because hiding the old widget takes the focus away from it.
    const bool focused = holdsFocus(old);
    // replaceWidget() returns the layout item of the old widget, which belongs to the caller.
    // Deleting it leaves the widget itself alive, so that is disposed of separately.
    delete m_column->replaceWidget(old, made);
    old->hide();
    old->deleteLater();
    if (focused)
        made->setFocus(Qt::OtherFocusReason);
}

EntityCard *DashboardPage::attentionCard(const AttentionItem &item)
{
    // With two kinds, whatever is not overdue is a pending action. The flag decides label, colour
    // and tap target, so a third kind would be shown as a pending action until it is told apart
    // here.
    const bool overdue = item.kind == AttentionKind::overdueTask;
    EntityCard::Content card;
    card.title = item.title;
    card.subtitle = item.subtitle;
    card.statusLabel =
        overdue ? m_l10n->dashboardOverdueTask() : m_l10n->dashboardDecisionRequired();
    card.statusIntent = overdue ? StatusIntent::danger : StatusIntent::warning;
    card.statusPlacement = StatusPlacement::metadata;
    if (item.due) {
        const auto formats = lookupDisplayFormats(m_l10n->localeName());
        card.meta.push_back({glyph::accessTime, formats->monthDay(*item.due) + QLatin1Char(' ') +
                                                    formats->hourMinute(*item.due)});
    }
    // Captures the flag rather than the item, which is a reference into a list that may be gone by
    // the time of the tap.
    card.onTap = [this, overdue] {
        if (overdue)
            m_openTasks();
        else
            m_push(approvalsPath);
    };
    auto *widget = new EntityCard(std::move(card));
    widget->setObjectName(QStringLiteral("attentionCard"));
    return widget;
}

void DashboardPage::openHeadline()
{
    if (m_headlineTarget == HeadlineTarget::approvals)
        m_push(approvalsPath);
    else
        m_openTasks();
}

// Called once, by the constructor. The tiles then stay for the life of the page, and showFigures()
// changes what they show.
QWidget *DashboardPage::metricGroups()
{
    const AppLocalizations &l10n = *m_l10n;
    const std::vector<std::pair<QString, std::vector<Metric>>> groups{
        {l10n.dashboardMyWork(),
         {{MetricKey::myOpenTasks, l10n.dashboardMyTasks(), glyph::checklist, std::nullopt, {}},
          {MetricKey::overdueTasks,
           l10n.dashboardOverdue(),
           glyph::accessTime,
           StatusIntent::danger,
           {}}}},
        {l10n.dashboardSales(),
         {{MetricKey::openDeals, l10n.dashboardOpenDeals(), glyph::handshake, std::nullopt, {}},
          {MetricKey::openLeads, l10n.dashboardLeads(), glyph::personSearch, std::nullopt, {}}}},
        {l10n.dashboardProduction(),
         {{MetricKey::workOrdersInProgress, l10n.dashboardInProduction(),
           glyph::precisionManufacturing, std::nullopt, productionPath},
          {MetricKey::pendingActions, l10n.dashboardAwaitingApproval(), glyph::approval,
           StatusIntent::warning, approvalsPath}}},
    };

    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g > 0)
            column->addSpacing(sectionGap);
        column->addWidget(new SectionLabel(groups[g].first));
        auto *row = new QHBoxLayout;
        row->setSpacing(tileGap);
        for (const Metric &metric : groups[g].second) {
            KpiTile::Content tile;
            tile.label = metric.label;
            tile.icon = metric.icon;
            tile.intent = metric.intent;
            tile.loading = true;
            // A tile with an empty route gets no tap handler.
            if (!metric.route.isEmpty()) {
                // Copied because `metric` refers into the local table of groups, which ends with
                // this method, while the handler lives on in the tile.
                const QString route = metric.route;
                tile.onTap = [this, route] { m_push(route); };
            }
            auto *widget = new KpiTile(std::move(tile));
            widget->setObjectName(QStringLiteral("kpi_") + metric.key);
            m_tiles.insert(metric.key, widget);
            row->addWidget(widget, 1);
        }
        column->addLayout(row);
        if (g == 0) {
            // The bar of the first group, with the gap above it only while it shows.
            m_workloadRoom = new QWidget;
            auto *room = new QVBoxLayout(m_workloadRoom);
            room->setContentsMargins(0, workloadGap, 0, 0);
            m_workload = new WorkloadBar;
            room->addWidget(m_workload);
            column->addWidget(m_workloadRoom);
        }
    }
    return box;
}

void DashboardPage::showFigures(const DashboardSummary *summary)
{
    // Gives none both without a summary and for a figure the summary lacks; the loading flag set
    // below tells the tiles which of the two it is.
    auto figure = [summary](const QString &key) -> std::optional<qint64> {
        return summary ? (*summary)[key] : std::nullopt;
    };
    for (auto tile = m_tiles.cbegin(); tile != m_tiles.cend(); ++tile) {
        tile.value()->setValue(figure(tile.key()));
        tile.value()->setLoading(!summary);
    }
    const std::optional<qint64> open = figure(MetricKey::myOpenTasks);
    const std::optional<qint64> overdue = figure(MetricKey::overdueTasks);
    // The text is made only when both figures are known, which is also what allows them to be
    // dereferenced.
    m_workload->setCounts(open, overdue,
                          open && overdue ? m_l10n->dashboardWorkload(*overdue, *open) : QString());
    // Asked after setCounts() so that the answer belongs to the new figures. Without a share the
    // wrapper goes, and with it the gap above the bar.
    m_workloadRoom->setVisible(summary && m_workload->share());
}

} // namespace tavrik
