/*
 * Builds the widgets of the statistics view from one set of counts. Without captures a placeholder
 * is returned; otherwise a column stacks the verdict banner, a heading, the grid of count tiles
 * and a text summary. The figures are fixed at construction, so new counts need new widgets, while
 * the banner follows theme changes in place. The grid places its tiles itself: the same width
 * functions serve the height it reports and the geometry it sets, which keeps the two in step.
 */
#include "features/admin_stats/presentation/admin_stats_content.h"

#include "core/design/cards/app_card.h"
#include "core/design/cards/kpi_tile.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/text_block.h"
#include "core/design/motion/animated_counter.h"
#include "core/design/states/state_illustration.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <numeric>

namespace tavrik {

namespace {

// Pixels between tiles, both across and down; the height sum and the placement must use the same
// value.
constexpr int gap = 8;

// The verdict: stale captures call for attention, none is a great result.
class VerdictBanner : public QWidget
{
public:
    // `m_attention` is settled once here and picks the object name, texts, icon and colours
    // together; a single stale capture is enough to set it.
    VerdictBanner(const AppLocalizations &l10n, const AdminStats &stats)
        : m_attention(stats.stale > 0)
    {
        setObjectName(m_attention ? QStringLiteral("adminStatsStaleBanner")
                                  : QStringLiteral("adminStatsSuccessBanner"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(8);
        auto *top = new QHBoxLayout;
        top->setSpacing(8);
        m_icon = new AppIcon(m_attention ? glyph::errorOutline : glyph::checkCircleOutline, 24);
        top->addWidget(m_icon);
        m_label =
            new TextBlock(m_attention ? l10n.adminStatsStaleLabel() : l10n.adminStatsGreatResult(),
                          TextRole::labelLarge);
        m_label->setObjectName(QStringLiteral("adminStatsVerdictLabel"));
        m_label->setWeight(700);
        m_label->setLetterSpacing(1.1);
        top->addWidget(m_label, 1);
        // Attaching the nested row is what gives the icon and label this banner as parent, and
        // with it their owner.
        column->addLayout(top);
        // Only this branch creates the counter; in the other one `m_counter` stays null, which
        // `followTheme` checks.
        if (m_attention) {
            auto *row = new QHBoxLayout;
            row->setSpacing(12);
            m_counter =
                new AnimatedCounter(stats.stale, QStringLiteral("—"), TextRole::displayMedium);
            m_counter->setObjectName(QStringLiteral("adminStatsStaleCounter"));
            row->addWidget(m_counter, 0, Qt::AlignBottom);
            auto *sentence =
                new TextBlock(l10n.adminStatsStaleHeroText(stats.stale), TextRole::titleMedium);
            sentence->setObjectName(QStringLiteral("adminStatsStaleText"));
            sentence->setWeight(600);
            m_texts.append(sentence);
            row->addWidget(sentence, 1, Qt::AlignBottom);
            column->addLayout(row);
        } else {
            auto *headline = new TextBlock(l10n.adminStatsZeroStaleHeroText(stats.days),
                                           TextRole::headlineSmall);
            headline->setObjectName(QStringLiteral("adminStatsHeadline"));
            headline->setWeight(700);
            auto *line = new TextBlock(l10n.adminStatsAllHandedOver(), TextRole::bodyMedium);
            m_texts.append(headline);
            m_texts.append(line);
            column->addWidget(headline);
            column->addWidget(line);
        }
        m_texts.append(m_label);
        // Colours go on last, once `m_texts` holds every text to be tinted; a text added
        // afterwards would miss them until the next theme change.
        followTheme();
        // Passing `this` as context ends the connection with the banner. `update` is needed
        // besides `followTheme` because the background is painted from the theme, not stored.
        connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
            followTheme();
            update();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &colors = ThemeHost::current().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(m_attention ? colors.errorContainer : colors.primaryContainer);
        painter.setPen(QPen(m_attention ? colors.error : colors.primary, 2));
        // A 2-pixel pen straddles its path, so insetting by half its width keeps the whole border
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
    }

private:
    void followTheme()
    {
        const ColorScheme &colors = ThemeHost::current().colors();
        const QColor on = m_attention ? colors.onErrorContainer : colors.onPrimaryContainer;
        m_icon->setColor(on);
        for (TextBlock *text : std::as_const(m_texts))
            text->setColor(on);
        if (m_counter)
            m_counter->setColor(colors.error);
    }

    bool m_attention;
    AppIcon *m_icon = nullptr;
    TextBlock *m_label = nullptr;
    AnimatedCounter *m_counter = nullptr;
    QList<TextBlock *> m_texts;
};

QWidget *emptyState(const AppLocalizations &l10n)
{
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("adminStatsEmpty"));
    auto *column = new QVBoxLayout(empty);
    column->setContentsMargins(0, 32, 0, 32);
    column->setSpacing(12);
    column->addWidget(new StateIllustration(glyph::forum, {}, true), 0, Qt::AlignHCenter);
    auto *title = new TextBlock(l10n.adminStatsEmptyTitle(), TextRole::titleLarge);
    title->setWeight(700);
    title->setAlignment(Qt::AlignHCenter);
    auto *message = new TextBlock(l10n.adminStatsEmptyMessage(), TextRole::bodyMedium);
    message->setColorRole(TextColor::onSurfaceVariant);
    message->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    column->addWidget(message);
    return empty;
}

QWidget *summaryCard(const AppLocalizations &l10n, const AdminStats &stats)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *icon = new AppIcon(glyph::info, 20);
    icon->setColorRole(TextColor::primary);
    header->addWidget(icon);
    auto *title = new TextBlock(l10n.adminStatsSummaryTitle(), TextRole::titleSmall);
    title->setWeight(700);
    header->addWidget(title, 1);
    column->addLayout(header);
    auto *summary =
        new TextBlock(l10n.adminStatsSummaryText(stats.caught, stats.converted, stats.stale),
                      TextRole::bodyMedium);
    summary->setObjectName(QStringLiteral("adminStatsSummary"));
    summary->setColorRole(TextColor::onSurfaceVariant);
    column->addWidget(summary);
    auto *card = new AppCard(content);
    card->setObjectName(QStringLiteral("adminStatsSummaryCard"));
    return card;
}

} // namespace

FunnelGrid::FunnelGrid(const AppLocalizations &l10n, const AdminStats &stats, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("adminStatsGrid"));
    // The stale count has no tile; it shows in the banner and the summary. The order here is the
    // order on screen, as `place` fills lines from the left.
    const KpiTile::Content tiles[] = {
        {l10n.adminStatsCaught(), stats.caught, glyph::chat, std::nullopt, {}, false},
        {l10n.adminStatsHandedOver(),
         stats.handedOver,
         glyph::person,
         StatusIntent::info,
         {},
         false},
        {l10n.adminStatsConverted(),
         stats.converted,
         glyph::shoppingCart,
         StatusIntent::success,
         {},
         false},
        {l10n.adminStatsDismissed(),
         stats.dismissed,
         glyph::block,
         StatusIntent::neutral,
         {},
         false},
    };
    for (const KpiTile::Content &content : tiles)
        m_tiles.append(new KpiTile(content, this));
    // Layouts call `heightForWidth` only when the policy carries this flag; Fixed then holds the
    // grid to its height instead of letting it stretch.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int FunnelGrid::columnsAt(int width) const
{
    return width >= oneRowWidth ? 4 : 2;
}

int FunnelGrid::tileWidthAt(int width) const
{
    const int columns = columnsAt(width);
    // Gaps are taken off before dividing: 408 pixels in two columns give (408 - 8) / 2 = 200.
    // Width 0 would give a negative result, hence the floor at 0. A remainder of the division
    // stays unused at the right edge.
    return std::max(0, (width - gap * (columns - 1)) / columns);
}

QList<int> FunnelGrid::lineHeightsAt(int width) const
{
    const int columns = columnsAt(width);
    const int tileWidth = tileWidthAt(width);
    const int oneLine = int(std::ceil(KpiTile::heightFor()));
    // Rounded-up division counts the lines: four tiles make (4 + 1) / 2 = 2 in two columns and (4
    // + 3) / 4 = 1 in four. Each line starts at `oneLine` and grows to its tallest tile, so tiles
    // side by side end level.
    QList<int> heights((m_tiles.size() + columns - 1) / columns, oneLine);
    for (int i = 0; i < m_tiles.size(); ++i)
        heights[i / columns] =
            std::max(heights[i / columns], m_tiles[i]->heightForWidth(tileWidth));
    return heights;
}

int FunnelGrid::heightForWidth(int width) const
{
    const QList<int> heights = lineHeightsAt(width);
    // Gaps lie only between lines: heights 90 and 110 give 200 + 8 = 208.
    return std::accumulate(heights.begin(), heights.end(), 0) + gap * int(heights.size() - 1);
}

QSize FunnelGrid::sizeHint() const
{
    return {oneRowWidth, heightForWidth(oneRowWidth)};
}

QSize FunnelGrid::minimumSizeHint() const
{
    return {0, heightForWidth(0)};
}

void FunnelGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void FunnelGrid::place()
{
    m_oneRow = width() >= oneRowWidth;
    const int columns = columnsAt(width());
    const int tileWidth = tileWidthAt(width());
    const QList<int> heights = lineHeightsAt(width());
    int top = 0;
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int line = i / columns;
        // On the first tile of a new line, `top` moves past the finished one: after a first line
        // of 90 pixels it becomes 98.
        if (i > 0 && i % columns == 0)
            top += heights[line - 1] + gap;
        m_tiles[i]->setGeometry((i % columns) * (tileWidth + gap), top, tileWidth, heights[line]);
    }
    // The current height may have been measured for another width; asking again only on a mismatch
    // avoids a fresh layout pass after every resize.
    if (height() != heightForWidth(width()))
        updateGeometry();
}

QWidget *adminStatsContent(const AppLocalizations &l10n, const AdminStats &stats)
{
    // Only `caught` is consulted here, whatever the other counts hold. Both results come back
    // without a parent, so the caller must place or delete them.
    if (stats.isEmpty())
        return emptyState(l10n);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("adminStatsFigures"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(new VerdictBanner(l10n, stats));
    column->addWidget(new SectionLabel(l10n.adminStatsMyWork()));
    column->addWidget(new FunnelGrid(l10n, stats));
    column->addWidget(summaryCard(l10n, stats));
    return content;
}

} // namespace tavrik
