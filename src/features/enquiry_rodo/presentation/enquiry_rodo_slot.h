#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QBoxLayout;

namespace tavrik {

// A place in a layout whose widget is replaced as a whole when what it shows changes shape;
// everything else on the screen stays as it is. The old widget goes on the next turn: it may
// be the sender of the signal being handled.
class EnquiryRodoSlot : public QWidget
{
public:
    explicit EnquiryRodoSlot(QBoxLayout *into, int stretch = 0);

    QWidget *child() const { return m_child; }

    // Shows what `make` builds unless the slot already shows what was made for `key`.
    template<typename Make> void present(const QString &key, Make make)
    {
        if (m_made && key == m_key)
            return;
        m_made = true;
        m_key = key;
        set(make());
    }

    void clear();

private:
    void set(QWidget *widget);

    QPointer<QWidget> m_child;
    QString m_key;
    bool m_made = false;
};

} // namespace tavrik
