#include "core/design/controls/info_row.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"

#include <QEvent>
#include <QStyle>

#include <algorithm>

namespace tavrik {

namespace {

constexpr int iconGap = 12;
// Between the label and a value beside it.
constexpr int valueGap = 16;
// Between a label and the value under it.
constexpr int stackedGap = 2;
// A value beside its label wraps in no less than this share of the text's room (or its natural
// width when that is less): narrower, it would stand as a column of single words.
constexpr int leastValueShare = 3;

} // namespace

InfoRow::InfoRow(char32_t icon, const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent)
    , m_icon(new AppIcon(icon, tokens::iconSize, this))
    , m_label(new TextBlock(label, TextRole::bodyMedium, this))
    , m_value(new TextBlock(value, TextRole::labelMedium, this))
{
    m_icon->setColorRole(TextColor::outline);
    m_value->setColorRole(TextColor::onSurfaceVariant);
    m_value->setAlignment(Qt::AlignTrailing);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString InfoRow::label() const
{
    return m_label->text();
}

QString InfoRow::value() const
{
    return m_value->text();
}

bool InfoRow::isStackedAt(int width) const
{
    const int room = width - m_icon->sizeHint().width() - iconGap;
    const int labelWidth = m_label->sizeHint().width();
    const int valueWidth = m_value->sizeHint().width();
    const int valueLeast =
        std::min(valueWidth, std::max(m_value->longestWordWidth(), room / leastValueShare));
    return !m_value->text().isEmpty() && labelWidth + valueGap + valueLeast > room;
}

InfoRow::Placement InfoRow::placementAt(int width) const
{
    const QSize iconSize = m_icon->sizeHint();
    const int left = iconSize.width() + iconGap;
    const int room = std::max(1, width - left);
    // The first lines of the icon, the label and the value share a middle.
    const int labelLine = m_label->minimumSizeHint().height();
    const int valueLine = m_value->minimumSizeHint().height();
    Placement placement;
    if (isStackedAt(width)) {
        const int labelWidth = std::min(m_label->sizeHint().width(), room);
        const int labelHeight = m_label->heightForWidth(labelWidth);
        const int valueWidth = std::min(m_value->sizeHint().width(), room);
        placement.label = QRect(left, 0, labelWidth, labelHeight);
        placement.value =
            QRect(left, labelHeight + stackedGap, valueWidth, m_value->heightForWidth(valueWidth));
        placement.icon =
            QRect(QPoint(0, std::max(0, (labelLine - iconSize.height()) / 2)), iconSize);
        return placement;
    }
    const int labelWidth = std::min(m_label->sizeHint().width(), room);
    const int valueWidth =
        m_value->text().isEmpty()
            ? 0
            : std::clamp(m_value->sizeHint().width(), 1, std::max(1, room - labelWidth - valueGap));
    const int firstLine = std::max({labelLine, valueLine, iconSize.height()});
    placement.icon = QRect(QPoint(0, (firstLine - iconSize.height()) / 2), iconSize);
    placement.label =
        QRect(left, (firstLine - labelLine) / 2, labelWidth, m_label->heightForWidth(labelWidth));
    placement.value = QRect(width - valueWidth, (firstLine - valueLine) / 2, valueWidth,
                            m_value->heightForWidth(std::max(valueWidth, 1)));
    return placement;
}

int InfoRow::heightForWidth(int width) const
{
    const Placement placement = placementAt(width);
    return std::max({placement.icon.bottom(), placement.label.bottom(),
                     m_value->text().isEmpty() ? 0 : placement.value.bottom()}) +
           1;
}

QSize InfoRow::sizeHint() const
{
    const int width = m_icon->sizeHint().width() + iconGap + m_label->sizeHint().width() +
                      (m_value->text().isEmpty() ? 0 : valueGap + m_value->sizeHint().width());
    return {width, heightForWidth(width)};
}

QSize InfoRow::minimumSizeHint() const
{
    // Narrower than its longest word, a label would be broken inside a word.
    const int width = m_icon->sizeHint().width() + iconGap +
                      std::max(m_label->longestWordWidth(), m_value->minimumSizeHint().width());
    return {width, heightForWidth(width)};
}

bool InfoRow::event(QEvent *event)
{
    // A text of the row changed its size (a theme with another text scale): measured again.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

void InfoRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void InfoRow::place()
{
    const Placement placement = placementAt(width());
    const auto mirrored = [this](const QRect &rect) {
        return QStyle::visualRect(layoutDirection(), this->rect(), rect);
    };
    m_icon->setGeometry(mirrored(placement.icon));
    m_label->setGeometry(mirrored(placement.label));
    m_value->setGeometry(mirrored(placement.value));
    // Set only when it changes: setting it measures the value again, which lays the row out.
    if (const bool stacked = isStacked(); stacked != m_stackedShown) {
        m_stackedShown = stacked;
        m_value->setAlignment(stacked ? Qt::AlignLeading : Qt::AlignTrailing);
    }
}

} // namespace tavrik
