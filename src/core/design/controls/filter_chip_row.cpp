#include "core/design/controls/filter_chip_row.h"

#include "core/design/controls/filter_chip.h"
#include "core/design/layout/wrap_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>

namespace tavrik {

namespace {

QLayout *chipLayout(FilterChipRow::Overflow overflow, int chipGap, QWidget *strip)
{
    if (overflow == FilterChipRow::Overflow::wrap)
        return new WrapLayout(chipGap, chipGap, strip);
    auto *line = new QHBoxLayout(strip);
    line->setSpacing(0);
    return line;
}

} // namespace

FilterChipRow::FilterChipRow(int chipGap, int groupGap, QWidget *parent, Overflow overflow)
    : QScrollArea(parent)
    , m_chipGap(chipGap)
    , m_groupGap(groupGap)
    , m_overflow(overflow)
    , m_strip(new QWidget)
    , m_layout(chipLayout(overflow, chipGap, m_strip))
{
    setObjectName(QStringLiteral("filterChipRow"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(overflow == Overflow::wrap ? Qt::ScrollBarAlwaysOff
                                                            : Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    m_strip->setAutoFillBackground(false);
    // Room for the focus ring around the chips.
    m_layout->setContentsMargins(4, 4, 4, 4);
    addStretch();
    setWidget(m_strip);
    horizontalScrollBar()->installEventFilter(this);
}

void FilterChipRow::setGroups(const QList<Group> &groups)
{
    QHash<QString, FilterChip *> existing;
    for (FilterChip *chip : std::as_const(m_chips))
        existing.insert(chip->objectName(), chip);
    // Everything out of the layout, then back in the new order; chips no longer described go.
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item;
    QList<FilterChip *> shown;
    m_actions.clear();
    for (qsizetype g = 0; g < groups.size(); ++g) {
        if (g > 0 && !groups[g].isEmpty() && !shown.isEmpty())
            addGap(m_groupGap - m_chipGap);
        for (const Chip &described : groups[g]) {
            FilterChip *chip = existing.take(described.key);
            if (!chip) {
                chip = new FilterChip(described.label, described.icon, m_strip);
                chip->setObjectName(described.key);
                chip->installEventFilter(this);
                connect(chip, &FilterChip::clicked, this, [this, chip] {
                    // A copy: the action may describe the row again, and replace this one.
                    const std::function<void(bool)> action = m_actions.value(chip);
                    if (action)
                        action(!chip->isChecked());
                });
            }
            chip->setLabel(described.label);
            chip->setIcon(described.icon);
            chip->setChecked(described.selected);
            chip->show();
            m_actions.insert(chip, described.onToggled);
            if (!shown.isEmpty())
                addGap(m_chipGap);
            m_layout->addWidget(chip);
            shown.append(chip);
        }
    }
    addStretch();
    for (FilterChip *gone : std::as_const(existing)) {
        gone->hide();
        gone->deleteLater();
    }
    QList<QPointer<FilterChip>> added;
    for (FilterChip *chip : std::as_const(shown))
        if (!m_chips.contains(chip) && !m_chips.isEmpty())
            added.append(chip);
    m_chips = shown;
    if (!added.isEmpty())
        showAdded(added);
    // Keep the keyboard order the order shown.
    for (qsizetype i = 1; i < m_chips.size(); ++i)
        setTabOrder(m_chips[i - 1], m_chips[i]);
    fitHeight();
}

void FilterChipRow::addGap(int width)
{
    if (auto *line = qobject_cast<QHBoxLayout *>(m_layout)) {
        line->addSpacing(width);
        return;
    }
    // A wrapping layout puts the chip gap between any two items itself: only what a group adds
    // beyond it is a gap of its own.
    if (const int beyond = width - m_chipGap; beyond > 0)
        m_layout->addItem(new QSpacerItem(beyond, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
}

void FilterChipRow::addStretch()
{
    if (auto *line = qobject_cast<QHBoxLayout *>(m_layout))
        line->addStretch();
}

void FilterChipRow::showAdded(const QList<QPointer<FilterChip>> &added)
{
    // Chips that came with a choice (a hinge's overlays) are what the user looks for next: once
    // laid out, the row scrolls so they are in view rather than past its end.
    QTimer::singleShot(0, this, [this, added] {
        for (const QPointer<FilterChip> &chip : {added.last(), added.first()})
            if (chip && m_chips.contains(chip.data()))
                ensureWidgetVisible(chip, 8, 0);
    });
}

FilterChip *FilterChipRow::chip(const QString &key) const
{
    for (FilterChip *chip : m_chips)
        if (chip->objectName() == key)
            return chip;
    return nullptr;
}

QStringList FilterChipRow::keys() const
{
    QStringList keys;
    for (const FilterChip *chip : m_chips)
        keys << chip->objectName();
    return keys;
}

QSize FilterChipRow::sizeHint() const
{
    if (m_overflow == Overflow::wrap) {
        // As many lines as the chips need at the width the row has.
        const int width =
            viewport()->width() > 0 ? viewport()->width() : m_strip->sizeHint().width();
        return {m_strip->sizeHint().width(), m_strip->heightForWidth(width)};
    }
    const QSize strip = m_strip->sizeHint();
    const int bar =
        horizontalScrollBar()->isVisible() ? horizontalScrollBar()->sizeHint().height() : 0;
    return {strip.width(), strip.height() + bar};
}

QSize FilterChipRow::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

bool FilterChipRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalScrollBar() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        fitHeight();
    // A chip reached with the keyboard is scrolled into view.
    if (event->type() == QEvent::FocusIn)
        if (auto *chip = qobject_cast<FilterChip *>(watched))
            ensureWidgetVisible(chip, 8, 0);
    return QScrollArea::eventFilter(watched, event);
}

void FilterChipRow::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fitHeight();
}

void FilterChipRow::fitHeight()
{
    const int height = sizeHint().height();
    if (maximumHeight() != height || minimumHeight() != height)
        setFixedHeight(height);
}

} // namespace tavrik
