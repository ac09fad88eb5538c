#pragma once

#include "core/design/layout/keyed_widgets.h"
#include "core/state/container.h"
#include "features/outbox/presentation/outbox_list_look.h"

#include <QWidget>

#include <memory>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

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
// refused, the empty view "All commands sent". Drawn from every snapshot the queue publishes: a
// card whose command looks as it did stays as it is (with the focus and a send under way in it),
// one that changed is drawn anew, and a page hidden under another draws nothing until it shows.
class OutboxScreen : public QWidget
{
    Q_OBJECT
public:
    explicit OutboxScreen(Container &container, QWidget *parent = nullptr);

private:
    void render();
    void build(const AppLocalizations &l10n);
    void fill(const OutboxSnapshot &snapshot, const AppLocalizations &l10n);
    // The list's widgets for the snapshot, in order: those that look as they did, kept.
    QList<QWidget *> listItems(const OutboxSnapshot &snapshot, const AppLocalizations &l10n);
    QWidget *sectionTitle(const QString &key, const QString &text, bool removeAll,
                          const AppLocalizations &l10n);
    QWidget *sectionGap(const QString &key);

    Container &m_container;
    WatchScope *m_scope;
    std::shared_ptr<const AppLocalizations> m_builtFor;
    AppScreen *m_screen = nullptr;
    GlyphButton *m_sendNow = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_empty = nullptr;
    QScrollArea *m_list = nullptr;
    QVBoxLayout *m_column = nullptr;
    KeyedWidgets<OutboxListLook> m_items;
};

} // namespace tavrik
