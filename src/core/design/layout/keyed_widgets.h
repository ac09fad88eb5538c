#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class QBoxLayout;

namespace tavrik {

// Makes `widgets`, in this order, the items of `column` before its last `trailing` items (a
// closing stretch), moving only those that stand elsewhere or not at all: a widget left in place
// keeps its layout item and the sizes measured for it. Widgets taken out are left to their owner.
void arrangeWidgets(QBoxLayout *column, const QList<QWidget *> &widgets, int trailing = 1);

// What becomes of widgets a block no longer shows (`replaced` by a widget drawn anew in their
// place, or gone): a focus inside one moves to the control of the same name in its replacement,
// else waits in `keeper` (no Tab stop, so no other record's control takes it); then they are
// retired.
void retireKeyedWidgets(const QList<std::pair<QPointer<QWidget>, QPointer<QWidget>>> &replaced,
                        const QList<QPointer<QWidget>> &gone, QWidget *keeper);

// The widgets of a block drawn from records, one per record's key, kept from one drawing to the
// next: a record that looks as it did keeps its widget, and with it the focus, a press under way
// and whatever else the widget holds; one that looks otherwise is drawn anew in its place; one
// no longer drawn goes. `Look` is everything a widget is made from, compared with ==.
template<typename Look> class KeyedWidgets
{
public:
    // The widget of `key` for a record that looks `look`: the one drawn before when it looked the
    // same, else a new one from `make`.
    QWidget *take(const QString &key, const Look &look, const std::function<QWidget *()> &make)
    {
        m_taken.insert(key);
        const auto found = m_drawn.constFind(key);
        if (found != m_drawn.cend() && found->widget && found->look == look && !m_redrawAll)
            return found->widget;
        QWidget *made = make();
        if (found != m_drawn.cend() && found->widget)
            m_replaced.append({found->widget, made});
        m_drawn.insert(key, Drawn{made, look});
        m_made.append(made);
        return made;
    }

    // The widget drawn for `key`, or null.
    QWidget *widgetOf(const QString &key) const { return m_drawn.value(key).widget; }

    // Ends a drawing, once its widgets stand in the block's layout: retires the widgets replaced
    // and those of the keys not taken (see retireKeyedWidgets) and returns the widgets made.
    QList<QWidget *> finish(QWidget *keeper)
    {
        QList<QPointer<QWidget>> gone;
        for (auto it = m_drawn.begin(); it != m_drawn.end();) {
            if (m_taken.contains(it.key())) {
                ++it;
                continue;
            }
            gone.append(it->widget);
            it = m_drawn.erase(it);
        }
        retireKeyedWidgets(m_replaced, gone, keeper);
        m_replaced.clear();
        m_taken.clear();
        m_redrawAll = false;
        QList<QWidget *> made;
        for (const QPointer<QWidget> &widget : std::as_const(m_made))
            if (widget)
                made.append(widget);
        m_made.clear();
        return made;
    }

    // The next drawing draws every widget anew, as if each record looked otherwise (the widgets
    // carry the colours of a theme that has changed).
    void redrawAll() { m_redrawAll = true; }

private:
    struct Drawn
    {
        QPointer<QWidget> widget;
        Look look;
    };

    QHash<QString, Drawn> m_drawn;
    QSet<QString> m_taken;
    QList<std::pair<QPointer<QWidget>, QPointer<QWidget>>> m_replaced;
    QList<QPointer<QWidget>> m_made;
    bool m_redrawAll = false;
};

} // namespace tavrik
