#pragma once

#include "core/state/container.h"
#include "features/ai_settings/domain/prompt_breakdown_report.h"

#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class WatchScope;

// What the assistant's requests cost, in one card: the last prompt's tokens by part with the
// heaviest part marked, and the past week's turns by model with the average duration. Loading
// shows a progress ring; a failure its message and "Try again", which asks again.
class PromptBreakdownSection : public QWidget
{
    Q_OBJECT
public:
    explicit PromptBreakdownSection(Container &container, QWidget *parent = nullptr);

private:
    struct View
    {
        std::shared_ptr<const AppLocalizations> l10n;
        enum class State { loading, failed, data } state = State::loading;
        std::exception_ptr failure;
        PromptBreakdownReport report;

        friend bool operator==(const View &, const View &) = default;
    };

    void render();
    QWidget *content(const View &view);
    QWidget *loaded(const AppLocalizations &l10n, const PromptBreakdownReport &report);
    QWidget *empty(const AppLocalizations &l10n);

    Container &m_container;
    WatchScope *m_scope;
    QVBoxLayout *m_column;
    QWidget *m_card = nullptr;
    std::optional<View> m_shown;
};

} // namespace tavrik
