#pragma once

#include "core/design/screen/app_screen_host.h"
#include "core/state/container.h"
#include "features/ai_settings/domain/ai_provider_config.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tavrik {

class AiProviderTile;
class AppLocalizations;
class WatchScope;

// The AI settings ("/settings/ai"): which AI providers the server asks, in which order, and one
// tile per provider to set its model, base address and key, test it and make it the default.
// A reload of the list after an action keeps the tiles, and what was typed in them, on screen.
class AiSettingsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AiSettingsScreen(Container &container, QWidget *parent = nullptr);

    // The tiles in the order shown; empty unless the list is shown.
    QList<AiProviderTile *> tiles() const;

private:
    enum class State { loading, failed, data };

    void render();
    void build();
    QWidget *dataBody();
    void placeTiles(const AiProviderList &list);

    Container &m_container;
    WatchScope *m_scope;
    AppScreenHost m_host;
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::optional<State> m_state;
    std::exception_ptr m_failure;
    QPointer<QWidget> m_tileColumn;
    QList<QPointer<AiProviderTile>> m_tiles;
};

} // namespace tavrik
