#pragma once

#include "features/ai_settings/domain/ai_provider_config.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class Container;
class WatchScope;

// The order in which the server asks the providers, top down. Shows nothing at all while the
// steps load, when they failed to load and when there are none: it has no failure view of its
// own.
class AiCascadeCard : public QWidget
{
    Q_OBJECT
public:
    explicit AiCascadeCard(Container &container, QWidget *parent = nullptr);

    // The steps shown; empty while the card is hidden.
    const QList<AiCascadeStep> &steps() const { return m_steps; }

private:
    void render();
    void build(const AppLocalizations &l10n);

    WatchScope *m_scope;
    QVBoxLayout *m_layout;
    QWidget *m_card = nullptr;
    QList<AiCascadeStep> m_steps;
    std::shared_ptr<const AppLocalizations> m_l10n;
};

} // namespace tavrik
