#pragma once

#include <QPointer>
#include <QWidget>

class QStackedLayout;

namespace tavrik {

class ChannelTile;
class Container;
class IdentityList;
class WatchScope;

// The messaging channels ("/settings/channels"): the security note, the Telegram and WhatsApp
// tiles, and who writes in. The tiles are made once the status first arrives and keep their
// inputs through every reload (also through a failed one, which shows the error view over
// them until its retry succeeds).
class ChannelSettingsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ChannelSettingsScreen(Container &container, QWidget *parent = nullptr);

    ChannelTile *telegramTile() const { return m_telegram; }
    ChannelTile *whatsappTile() const { return m_whatsapp; }
    IdentityList *identityList() const { return m_identities; }

private:
    void render();
    void buildContent();

    Container &m_container;
    WatchScope *m_scope;
    QStackedLayout *m_stack;
    QPointer<QWidget> m_state; // the skeleton or the error view
    QWidget *m_content = nullptr;
    ChannelTile *m_telegram = nullptr;
    ChannelTile *m_whatsapp = nullptr;
    IdentityList *m_identities = nullptr;
};

} // namespace tavrik
