#include "features/orders/presentation/order_card_column.h"

#include "core/design/layout/focus_place.h"
#include "core/design/layout/retire_widget.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// Cards added per event-loop turn.
constexpr int cardsPerTurn = 8;

} // namespace

OrderCardColumn::OrderCardColumn(const void *language, int gap, QWidget *parent)
    : QWidget(parent)
    , m_language(language)
    , m_layout(new QVBoxLayout(this))
    , m_turns(new QTimer(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(gap);
    m_turns->setInterval(0);
    connect(m_turns, &QTimer::timeout, this, &OrderCardColumn::addSome);
}

bool OrderCardColumn::continues(const void *language, bool empty) const
{
    if (language != m_language)
        return false;
    return empty ? m_empty != nullptr : m_showsCards;
}

void OrderCardColumn::showEmpty(const std::function<QWidget *()> &make)
{
    if (m_empty)
        return;
    m_empty = make();
    m_layout->addWidget(m_empty);
}

void OrderCardColumn::showCards(const QList<Entry> &entries)
{
    m_showsCards = true;
    m_turns->stop();
    m_waiting.clear();
    m_order.clear();
    QHash<QString, QPointer<AppCard>> kept;
    QHash<QString, int> seen;
    for (Entry entry : entries) {
        // Two records of one name (a server's slip) still get a card each.
        if (const int before = seen[entry.key]++; before > 0)
            entry.key += QLatin1Char('\n') + QString::number(before);
        m_order.append(entry.key);
        AppCard *card = m_cards.value(entry.key);
        if (!card) {
            m_waiting.append(entry);
            continue;
        }
        static_cast<OrderLinesCard *>(card->child())
            ->setContent(entry.title, entry.chip, entry.lines);
        card->setOnTap(entry.onTap);
        kept.insert(entry.key, card);
    }
    // The records gone from the reading take their cards with them.
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
        if (it.value() && !kept.contains(it.key())) {
            m_layout->removeWidget(it.value());
            retireWidget(it.value());
        }
    }
    m_cards = kept;
    addSome();
}

QList<AppCard *> OrderCardColumn::cards() const
{
    QList<AppCard *> shown;
    for (int i = 0; i < m_layout->count(); ++i)
        if (auto *card = qobject_cast<AppCard *>(m_layout->itemAt(i)->widget()))
            shown.append(card);
    return shown;
}

AppCard *OrderCardColumn::makeCard(const Entry &entry) const
{
    auto *content = new OrderLinesCard(entry.title, entry.chip, entry.lines, entry.spacing);
    auto *card = new AppCard(content, entry.onTap);
    card->setObjectName(entry.cardName);
    return card;
}

void OrderCardColumn::addSome()
{
    const bool adds = !m_waiting.isEmpty();
    for (int i = 0; i < cardsPerTurn && !m_waiting.isEmpty(); ++i) {
        const Entry entry = m_waiting.takeFirst();
        m_cards.insert(entry.key, makeCard(entry));
    }
    arrange();
    // New cards joined the window's Tab order at its end: Tab goes from the block's cards on
    // to what is laid out below it.
    if (adds && parentWidget())
        FocusPlace::placeInTabOrder(this);
    if (m_waiting.isEmpty())
        m_turns->stop();
    else
        m_turns->start();
}

void OrderCardColumn::arrange()
{
    // Moved within the column, a card keeps its parent: it is neither hidden nor handed a new
    // place in the Tab order, so the focus on it stays.
    int index = 0;
    for (const QString &key : std::as_const(m_order)) {
        AppCard *card = m_cards.value(key);
        if (!card)
            continue;
        if (m_layout->indexOf(card) != index) {
            m_layout->removeWidget(card);
            m_layout->insertWidget(index, card);
        }
        ++index;
    }
}

} // namespace tavrik
