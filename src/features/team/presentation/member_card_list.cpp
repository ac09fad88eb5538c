#include "features/team/presentation/member_card_list.h"

#include "features/team/presentation/team_member_card.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace tavrik {

MemberCardList::MemberCardList(QList<TeamMember> members, CardFactory factory, QWidget *parent)
    : QWidget(parent)
    , m_members(std::move(members))
    , m_factory(std::move(factory))
{
    setFocusPolicy(m_members.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // One card tells the height of all: the same avatar, lines and chip in every row.
    if (!m_members.isEmpty()) {
        TeamMemberCard *first = makeCard(0);
        m_rowHeight = first->sizeHint().height();
    }
}

TeamMemberCard *MemberCardList::cardAt(int row) const
{
    const auto found = m_cards.find(row);
    return found == m_cards.end() ? nullptr : found->second;
}

QSize MemberCardList::sizeHint() const
{
    const int rows = count();
    return {0, rows == 0 ? 0 : rows * m_rowHeight + (rows - 1) * gap};
}

QSize MemberCardList::minimumSizeHint() const
{
    return sizeHint();
}

TeamMemberCard *MemberCardList::makeCard(int row)
{
    TeamMemberCard *card = m_factory(m_members.at(row));
    card->setParent(this);
    m_cards.emplace(row, card);
    return card;
}

void MemberCardList::findScrollArea()
{
    if (m_scroll)
        return;
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            m_scroll = scroll;
            scroll->viewport()->installEventFilter(this);
            connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
                    &MemberCardList::placeCards);
            return;
        }
    }
}

void MemberCardList::placeCards()
{
    // Before it is shown the list does not know which part of it will be on screen.
    if (m_members.isEmpty() || !isVisible())
        return;
    findScrollArea();
    // The rows on screen and (once buffered) within one screen's height of it are made;
    // others go.
    int first = 0;
    int last = count() - 1;
    if (m_scroll && m_scroll->widget() && m_scroll->widget()->isAncestorOf(this)) {
        const QWidget *viewport = m_scroll->viewport();
        const int top = mapFrom(viewport, QPoint(0, 0)).y();
        const int margin = m_buffered ? viewport->height() : 0;
        const int pitch = m_rowHeight + gap;
        first = std::clamp((top - margin) / pitch, 0, count() - 1);
        last = std::clamp((top + viewport->height() + margin) / pitch, 0, count() - 1);
        if (top + viewport->height() + margin < 0)
            last = -1;
    }
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (it->first < first || it->first > last) {
            delete it->second;
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
    for (int row = first; row <= last; ++row) {
        TeamMemberCard *card = cardAt(row);
        if (!card)
            card = makeCard(row);
        card->setGeometry(0, rowTop(row), width(), m_rowHeight);
        card->show();
    }
    markCurrent();
}

void MemberCardList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    findScrollArea();
    placeCards();
    // The first frame needs only the cards on screen; those a screen's height around them
    // follow on the next turn, so that scrolling finds them made.
    if (!m_buffered)
        QTimer::singleShot(0, this, [this] {
            m_buffered = true;
            placeCards();
        });
}

void MemberCardList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCards();
}

bool MemberCardList::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        placeCards();
    return QWidget::eventFilter(watched, event);
}

void MemberCardList::keyPressEvent(QKeyEvent *event)
{
    const int pitch = m_rowHeight + gap;
    const int page = m_scroll ? std::max(1, m_scroll->viewport()->height() / pitch) : 1;
    switch (event->key()) {
    case Qt::Key_Down:
        setCurrent(m_current + 1);
        return;
    case Qt::Key_Up:
        setCurrent(m_current - 1);
        return;
    case Qt::Key_PageDown:
        setCurrent(m_current + page);
        return;
    case Qt::Key_PageUp:
        setCurrent(m_current - page);
        return;
    case Qt::Key_Home:
        setCurrent(0);
        return;
    case Qt::Key_End:
        setCurrent(count() - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Menu:
        if (TeamMemberCard *card = cardAt(m_current))
            card->activateControl();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

QString MemberCardList::currentEmail() const
{
    return m_current >= 0 && m_current < count() ? m_members.at(m_current).email : QString();
}

bool MemberCardList::makeCurrent(const QString &email)
{
    for (int row = 0; row < count(); ++row) {
        if (m_members.at(row).email == email) {
            setCurrent(row);
            return true;
        }
    }
    return false;
}

void MemberCardList::setCurrent(int row)
{
    if (m_members.isEmpty())
        return;
    m_showCurrent = true;
    m_current = std::clamp(row, 0, count() - 1);
    if (m_scroll && m_scroll->widget()) {
        const QPoint top = mapTo(m_scroll->widget(), QPoint(0, rowTop(m_current)));
        m_scroll->ensureVisible(top.x(), top.y() + m_rowHeight / 2, 0, m_rowHeight / 2 + gap);
    }
    placeCards();
}

void MemberCardList::markCurrent()
{
    for (const auto &[row, card] : m_cards)
        card->setSelected(m_showCurrent && hasFocus() && row == m_current);
}

void MemberCardList::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_current < 0)
        m_current = 0;
    switch (event->reason()) {
    case Qt::MouseFocusReason:
        // A click on a card gives the list the focus too; only the keyboard marks a card.
        m_showCurrent = false;
        break;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        setCurrent(m_current);
        break;
    default:
        // The focus handed back (a dialog or menu closed, the window active again): the list
        // stays where the user scrolled it, its current card marked as it was.
        markCurrent();
        break;
    }
}

QVariant MemberCardList::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query != Qt::ImCursorRectangle || m_members.isEmpty())
        return QWidget::inputMethodQuery(query);
    return QRect(0, rowTop(std::clamp(m_current, 0, count() - 1)), width(), m_rowHeight);
}

void MemberCardList::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    markCurrent();
}

} // namespace tavrik
