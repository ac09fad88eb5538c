#pragma once

#include "core/state/container.h"
#include "core/state/subscription.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace tavrik {

// Offers a waiting update once per shell: after the shell's first frame, or when a later check
// finds one, as long as it was not put off. After that the banner and the settings screen offer
// it on request. Lives as a child of its shell.
class ShellUpdateOffer : public QObject
{
    Q_OBJECT
public:
    ShellUpdateOffer(Container &container, QWidget *shell);

    // The shell's first frame is on screen.
    void firstFrameShown();
    bool dialogShown() const { return m_dialogShown; }

private:
    void offerIfWaiting();

    Container &m_container;
    QPointer<QWidget> m_shell;
    Subscription m_subscription;
    bool m_firstFrameShown = false;
    bool m_dialogShown = false;
};

} // namespace tavrik
