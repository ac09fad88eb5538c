#include "core/design/layout/text_with_state_layout.h"

#include "core/design/theme/text_room.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace tavrik {

namespace {

// The least a state is held to in the layout's own minimum: a state as long as a record cannot
// make the card around it wider than the window.
constexpr int leastState = 48;

bool shown(const QLayoutItem *item)
{
    return item && !item->isEmpty();
}

int heightAt(const QLayoutItem *item, int width)
{
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

} // namespace

TextWithStateLayout::TextWithStateLayout(QWidget *text, QWidget *state, int gap, QWidget *parent)
    : QLayout(parent)
    , m_gap(gap)
{
    setContentsMargins(0, 0, 0, 0);
    addWidget(text);
    addWidget(state);
}

TextWithStateLayout::~TextWithStateLayout()
{
    delete m_text;
    delete m_state;
}

void TextWithStateLayout::setPlacement(Placement placement)
{
    m_placement = placement;
    invalidate();
}

void TextWithStateLayout::setStateAlignment(Qt::Alignment alignment)
{
    m_stateAlignment = alignment;
    invalidate();
}

void TextWithStateLayout::addItem(QLayoutItem *item)
{
    // The first item is the text, the second the state; the row holds no more.
    if (!m_text)
        m_text = item;
    else if (!m_state)
        m_state = item;
    else
        delete item;
}

int TextWithStateLayout::count() const
{
    return (m_text ? 1 : 0) + (m_state ? 1 : 0);
}

QLayoutItem *TextWithStateLayout::itemAt(int index) const
{
    if (index == 0)
        return m_text ? m_text : m_state;
    return index == 1 && m_text ? m_state : nullptr;
}

QLayoutItem *TextWithStateLayout::takeAt(int index)
{
    QLayoutItem *item = itemAt(index);
    if (item == m_text)
        m_text = nullptr;
    else if (item == m_state)
        m_state = nullptr;
    return item;
}

TextWithStateLayout::Places TextWithStateLayout::arrange(const QRect &area) const
{
    Places places;
    const bool text = shown(m_text);
    const bool state = shown(m_state);
    const int stateWanted = state ? m_state->sizeHint().width() : 0;
    textRoom::Split room{area.width(), 0};
    if (state)
        room = text ? textRoom::split(area.width(), stateWanted, m_gap)
                    : textRoom::Split{0, std::min(stateWanted, area.width())};
    const int textHeight = text ? heightAt(m_text, room.text) : 0;
    const int stateHeight = state ? heightAt(m_state, room.state) : 0;
    places.height = std::max(textHeight, stateHeight);

    int textWidth = room.text;
    if (text && m_placement == Placement::afterText)
        textWidth = std::min(room.text, m_text->sizeHint().width());
    places.text = QRect(area.left(), area.top(), textWidth, places.height);
    int stateLeft = area.right() + 1 - room.state;
    if (m_placement == Placement::afterText)
        stateLeft = area.left() + (text ? textWidth + m_gap : 0);
    const int stateTop = m_stateAlignment & Qt::AlignVCenter
                             ? area.top() + (places.height - stateHeight) / 2
                             : area.top();
    places.state = QRect(stateLeft, stateTop, room.state, stateHeight);
    return places;
}

int TextWithStateLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return arrange(QRect(0, 0, width - m.left() - m.right(), 0)).height + m.top() + m.bottom();
}

QSize TextWithStateLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : {m_text, m_state}) {
        if (!shown(item))
            continue;
        width += (width > 0 ? m_gap : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize TextWithStateLayout::minimumSize() const
{
    int width = 0;
    int height = 0;
    if (shown(m_text)) {
        width = m_text->minimumSize().width();
        height = m_text->minimumSize().height();
    }
    if (shown(m_state)) {
        width += (width > 0 ? m_gap : 0) + std::min(m_state->minimumSize().width(), leastState);
        height = std::max(height, m_state->minimumSize().height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void TextWithStateLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    const Places places = arrange(area);
    const Qt::LayoutDirection direction =
        parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
    if (shown(m_text))
        m_text->setGeometry(QStyle::visualRect(direction, area, places.text));
    if (shown(m_state))
        m_state->setGeometry(QStyle::visualRect(direction, area, places.state));
}

} // namespace tavrik
