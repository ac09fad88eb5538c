/*
 * Builds and paints the headline card. The constructor lays out the label, the total and the two
 * counts and then fills in the counts through setCounts(), the same path that later updates take;
 * the total comes from AttentionHeadline both times. Painting draws the base card, then a tinted
 * ring clipped to the card's rounded shape, from a copy that is kept until the warning colour
 * changes.
 */
#include "features/dashboard/presentation/attention_hero.h"

#include "core/design/controls/brand_picture.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/wrap_layout.h"
#include "core/design/motion/animated_counter.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/theme_host.h"
#include "features/dashboard/domain/attention_headline.h"
#include "l10n/app_localizations.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// Of the 148 px ring, 32 px lie above the top edge and 64 px beyond the end edge, so a part 84 px
// wide and 116 px high stays inside a card that is large enough.
constexpr int ringSize = 148;
constexpr int ringAbove = 32;
constexpr int ringBeyond = 64;
const QString absent = QStringLiteral("—");

QString countText(std::optional<qint64> count)
{
    return count ? QString::number(*count) : absent;
}

// One count under the headline: the number, then its label; one item for assistive technology.
QWidget *split(const QString &label, TextBlock *&number)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("attentionSplit"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // `number` is a reference to the caller's pointer: it is set here, and the text stays empty
    // until showCount() fills it.
    number = new TextBlock(QString(), TextRole::labelLarge);
    number->setMaxLines(1);
    auto *caption = new TextBlock(label, TextRole::labelMedium);
    caption->setColorRole(TextColor::onSurfaceVariant);
    caption->setMaxLines(1);
    row->addWidget(number);
    row->addWidget(caption);
    return box;
}

void showCount(TextBlock *number, const QString &label, std::optional<qint64> count)
{
    number->setText(countText(count));
    // The number's parent is the box made by split(), whose layout took the number in. The name is
    // set there so that count and label are read together; wrapping the number in another widget
    // would put the name in the wrong place.
    number->parentWidget()->setAccessibleName(countText(count) + QLatin1Char(' ') + label);
}

} // namespace

AttentionHero::AttentionHero(const AppLocalizations &l10n, std::optional<qint64> overdue,
                             std::optional<qint64> awaiting, Action onTap, QWidget *parent)
    : AppCard(new QWidget, std::move(onTap), {20, 20, 20, 20}, false, parent)
{
    setObjectName(QStringLiteral("attentionHero"));
    const QColor warning = ThemeHost::current().statusColors().warning;
    auto *column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto *label = new TextBlock(l10n.dashboardNeedsAttention().toUpper(), TextRole::labelSmall);
    label->setColor(warning);
    column->addWidget(label);

    m_total = new AnimatedCounter(AttentionHeadline::of(overdue, awaiting).total, absent,
                                  TextRole::displayLarge);
    m_total->setObjectName(QStringLiteral("attentionTotal"));
    m_total->setColor(warning);
    column->addWidget(m_total);

    // Kept as members because setCounts() needs the labels again to renew the accessible names.
    m_overdueLabel = l10n.dashboardOverdue();
    m_awaitingLabel = l10n.dashboardAwaitingApproval();
    auto *splits = new WrapLayout(24, 4);
    splits->addWidget(split(m_overdueLabel, m_overdue));
    splits->addWidget(split(m_awaitingLabel, m_awaiting));
    column->addLayout(splits);
    setAccessibleName(l10n.dashboardNeedsAttention());
    // Comes last because it writes through m_total, m_overdue and m_awaiting, which are all
    // created above.
    setCounts(overdue, awaiting);
}

void AttentionHero::setCounts(std::optional<qint64> overdue, std::optional<qint64> awaiting)
{
    m_total->setValue(AttentionHeadline::of(overdue, awaiting).total);
    showCount(m_overdue, m_overdueLabel, overdue);
    showCount(m_awaiting, m_awaitingLabel, awaiting);
}

QString AttentionHero::overdueText() const
{
    return m_overdue->text();
}

QString AttentionHero::awaitingText() const
{
    return m_awaiting->text();
}

void AttentionHero::paintEvent(QPaintEvent *event)
{
    // The card paints first so that the ring lands over its background; child widgets paint after
    // their parent, so the texts stay above the ring.
    AppCard::paintEvent(event);
    const QColor tint = color::withOpacity(ThemeHost::current().statusColors().warning, 0.12);
    // The tint is made on the first paint and again when the warning colour differs from the one
    // used; without the second check a change of theme would leave the old colour.
    if (m_tinted.isNull() || m_tintedWith != tint) {
        // Read from the copy made at this size: decoding the whole ring and scaling it down held
        // the dashboard's first paint for tens of milliseconds.
        static const QImage ring = brandPicture(LogoLayout::ring, QSize(ringSize, ringSize));
        // The copy shares its pixels until it is painted on, so the static ring stays untinted and
        // can be tinted again in another colour.
        m_tinted = ring;
        QPainter tinter(&m_tinted);
        // SourceIn multiplies the fill by the alpha already in the image: the ring takes the tint
        // and its empty pixels stay clear.
        tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tinter.fillRect(m_tinted.rect(), tint);
        m_tintedWith = tint;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), tokens::cardRadius, tokens::cardRadius);
    painter.setClipPath(shape);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In a card 400 px wide the ring runs from 400 + 64 - 148 = 316 to 464; in a right-to-left
    // layout it runs from -64 to 84.
    const int x = rtl ? -ringBeyond : width() + ringBeyond - ringSize;
    painter.drawImage(QPoint(x, -ringAbove), m_tinted);
}

} // namespace tavrik
