#pragma once

#include "features/team/domain/team_member.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

class QScrollArea;

namespace tavrik {

class TeamMemberCard;

// The cards of one section, 8 px apart. Every card of a section has the same height, so the
// list knows its own height at once and makes cards only for the rows near the part of the
// page that is on screen: a team of thousands opens and scrolls as fast as one of ten. The
// list is one stop for the keyboard: arrows, Page Up/Down, Home and End move the current card
// (marked as selected), Enter, Space or the menu key use its control.
class MemberCardList : public QWidget
{
    Q_OBJECT
public:
    using CardFactory = std::function<TeamMemberCard *(const TeamMember &)>;

    static constexpr int gap = 8;

    MemberCardList(QList<TeamMember> members, CardFactory factory, QWidget *parent = nullptr);

    int count() const { return static_cast<int>(m_members.size()); }
    int rowHeight() const { return m_rowHeight; }
    // The card of a row when it is made now, else null.
    TeamMemberCard *cardAt(int row) const;
    int builtCount() const { return static_cast<int>(m_cards.size()); }
    int currentRow() const { return m_current; }
    // The e-mail of the current card's member; empty when there is none.
    QString currentEmail() const;
    // Makes that member's card the current one; false when the list does not hold it.
    bool makeCurrent(const QString &email);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    // Where the keyboard is in the list: its current card. A scroll area bringing the list into
    // view shows that card, not the middle of a list far taller than the view.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void findScrollArea();
    // Makes the cards near the visible part, drops the others and places them.
    void placeCards();
    TeamMemberCard *makeCard(int row);
    int rowTop(int row) const { return row * (m_rowHeight + gap); }
    void setCurrent(int row);
    void markCurrent();

    QList<TeamMember> m_members;
    CardFactory m_factory;
    std::map<int, TeamMemberCard *> m_cards;
    int m_rowHeight = 0;
    int m_current = -1;
    bool m_showCurrent = false;
    bool m_buffered = false;
    QPointer<QScrollArea> m_scroll;
};

} // namespace tavrik
