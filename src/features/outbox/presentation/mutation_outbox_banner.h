#pragma once

#include "core/state/container.h"
#include "features/outbox/domain/outbox_snapshot.h"

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tavrik {

class AppIcon;
class IconButton;
class Router;
class WatchScope;

// The strip above the branch pages while commands wait to be sent or were refused: how many of
// each, how many the computer could not save, "Send now" while commands wait, a search button,
// and a chevron. A click anywhere else opens the command queue screen. Hidden while the queue is
// empty. Its background is the accent (danger when commands were refused or are not saved, else
// warning) at 12 % opacity, changing over 200 ms.
class MutationOutboxBanner : public QWidget
{
    Q_OBJECT
public:
    static inline const QString outboxLocation = QStringLiteral("/outbox");
    static inline const QString searchLocation = QStringLiteral("/search");

    MutationOutboxBanner(Container &container, Router &router, QWidget *parent = nullptr);

    QColor accent() const { return m_accent; }
    // The background painted now (it moves towards the accent's tint while it changes).
    QColor background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void render();
    void applyAccent(bool animate);
    void open(const QString &location);
    void sendNow();

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    AppIcon *m_icon;
    QLabel *m_attention;
    QLabel *m_unsaved;
    QLabel *m_unconfirmed;
    QLabel *m_pending;
    QPushButton *m_sendNow;
    IconButton *m_search;
    AppIcon *m_chevron;
    OutboxSnapshot m_snapshot;
    QColor m_accent;
    QColor m_background;
    QVariantAnimation m_backgroundAnimation;
    bool m_accentApplied = false;
};

} // namespace tavrik
