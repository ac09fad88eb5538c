#pragma once

#include "features/channel_settings/domain/channel_config.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <memory>

class QPushButton;
class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class Container;
class FormField;
class TextBlock;
class WatchScope;
class WriteRun;

// One outside identity: who it is, the system user it is linked to (typed, not picked) and
// Link / Unlink. The typed user survives reloads of the list; one action at a time, until the
// list has been read again.
class IdentityTile : public QWidget
{
    Q_OBJECT
public:
    IdentityTile(Container &container, const ChannelIdentity &identity, QWidget *parent = nullptr);

    void setIdentity(const ChannelIdentity &identity);

    FormField *userInput() const { return m_user; }
    QPushButton *linkButton() const { return m_link; }
    QPushButton *unlinkButton() const { return m_unlink; }
    bool isBusy() const;

private:
    void render();
    static QCoro::Task<> run(QPointer<IdentityTile> self, bool link);

    Container &m_container;
    std::shared_ptr<const AppLocalizations> m_l10n;
    ChannelIdentity m_identity;
    TextBlock *m_title;
    TextBlock *m_displayName;
    FormField *m_user;
    QPushButton *m_unlink;
    QPushButton *m_link;
    WriteRun *m_run;
};

// The identities that have written to the bots, one tile each in the server's order; the
// skeleton while loading, the error view with its retry, or a line when there are none.
class IdentityList : public QWidget
{
    Q_OBJECT
public:
    explicit IdentityList(Container &container, QWidget *parent = nullptr);

    QList<IdentityTile *> tiles() const;

private:
    void render();
    void show(QWidget *view);

    Container &m_container;
    WatchScope *m_scope;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_state; // the skeleton, error view or empty line on display
    QWidget *m_tiles;
    QVBoxLayout *m_tilesColumn;
    QMap<QString, IdentityTile *> m_byName;
};

} // namespace tavrik
