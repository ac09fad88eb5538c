#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace tavrik {

// Where the keyboard focus goes back to once the control that had it has gone or is hidden: noted
// at one moment (the control, its name, the blocks around it up to a root, its top in that root),
// resolved later. The caller says at both moments which controls may take it ("bound to this
// write", "on the page, outside dialogs"), so the focus never lands on another record's control.
//
// The control itself when it still stands shown and enabled; else the control drawn in its place,
// when the root holds one allowed control of its name only (a name each record's control shares
// never leads to another record's); else what the caller's fallback finds; else none.
class FocusReturn
{
public:
    using Allowed = std::function<bool(const QWidget *)>;

    // Where the focus goes once neither the control nor one drawn in its place takes it.
    enum class Fallback {
        // The first allowed Tab stop of the nearest block around where the control stood that is
        // still shown (inside the root itself: the first at or below the place it stood); else
        // its nearest named block drawn anew, when the root holds one allowed of that name only.
        nearestBlock,
        // The root's first allowed Tab stop; none when the root is a window (what part of it the
        // control belonged to is not known).
        rootStart,
    };

    FocusReturn() = default;
    // Notes `control` where it stands now in `root`. Its name is kept only when it is the one
    // allowed control shown in the root that has it.
    FocusReturn(QWidget *control, QWidget *root, const Allowed &allowed);

    // The noted control; null when none was noted or it is gone.
    QWidget *control() const { return m_control; }
    // Whether a control was noted (it may be gone since).
    bool isNoted() const { return m_noted; }

    // Where the focus goes now; null when nowhere fits.
    QWidget *resolve(const Allowed &allowed, Fallback fallback) const;

private:
    // The one allowed widget of that name shown in the root; null when none is, or several are.
    QWidget *oneNamed(const QString &name, const Allowed &allowed) const;
    QWidget *nearestBlockStop(const Allowed &allowed) const;
    QWidget *rootStartStop(const Allowed &allowed) const;

    QPointer<QWidget> m_control;
    QPointer<QWidget> m_root;
    bool m_noted = false;
    QString m_name;
    QList<QPointer<QWidget>> m_blocks; // around the control, nearest first, up to the root
    QStringList m_blockNames;          // the names of those blocks, below the root
    int m_top = 0;                     // the control's top in the root
};

} // namespace tavrik
