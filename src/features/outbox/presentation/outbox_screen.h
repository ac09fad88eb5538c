#pragma once

#include "core/state/container.h"

#include <QWidget>

#include <memory>

class QScrollArea;
class QStackedWidget;

namespace tavrik {

class AppLocalizations;
class AppScreen;
class GlyphButton;
class WatchScope;
struct OutboxSnapshot;

// The command queue ("/outbox"): a notice of a saved queue set aside as unreadable, with what
// could be read back of it, until the user dismisses it; every waiting command as a numbered card,
// oldest first, then every refused command with what the server said and buttons to send it again
// or remove it; "Send now" in the app bar while commands wait. With nothing set aside, waiting or
// refused, the empty view "All commands sent". Rebuilt from every snapshot the queue publishes.
class OutboxScreen : public QWidget
{
    Q_OBJECT
public:
    explicit OutboxScreen(Container &container, QWidget *parent = nullptr);

private:
    void render();
    void build(const AppLocalizations &l10n);
    void fill(const OutboxSnapshot &snapshot, const AppLocalizations &l10n);
    QWidget *list(const OutboxSnapshot &snapshot, const AppLocalizations &l10n);

    Container &m_container;
    WatchScope *m_scope;
    std::shared_ptr<const AppLocalizations> m_builtFor;
    AppScreen *m_screen = nullptr;
    GlyphButton *m_sendNow = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_empty = nullptr;
    QScrollArea *m_list = nullptr;
};

} // namespace tavrik
