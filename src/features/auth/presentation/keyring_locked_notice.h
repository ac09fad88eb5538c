#pragma once

#include "core/state/container.h"

#include <QColor>
#include <QWidget>

class QPushButton;

namespace tavrik {

class TextBlock;
class WatchScope;

// On the splash page while the stored session cannot be read because the protected storage (the
// system keyring) failed, most often because it is locked: says so and offers to read it again.
// The session is neither signed out nor asked for anew: once the keyring opens, it comes back as
// it was. Hidden otherwise.
class KeyringLockedNotice : public QWidget
{
    Q_OBJECT
public:
    KeyringLockedNotice(Container &container, const QColor &color, QWidget *parent = nullptr);

private:
    void render();
    void tryAgain();

    Container &m_container;
    WatchScope *m_scope;
    TextBlock *m_title;
    TextBlock *m_message;
    QPushButton *m_tryAgain;
};

} // namespace tavrik
