#pragma once

#include "core/state/container.h"
#include "features/ai_settings/domain/assistant_check_report.h"

#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class CircularProgress;
class WatchScope;
class WriteRun;

// The assistant's quality check in one card: "Run" (or "Running check..." with its progress
// ring, off while busy), a progress bar while the check runs, and the last run's scenarios
// with their results and a footer, or the failure, the explanation that it has not been run,
// or the notice that the application stopped waiting. The controller lives as long as this
// section: leaving the screen stops following the check.
class AssistantCheckSection : public QWidget
{
    Q_OBJECT
public:
    explicit AssistantCheckSection(Container &container, QWidget *parent = nullptr);

    QPushButton *runButton() const { return m_run; }

private:
    struct View
    {
        std::shared_ptr<const AppLocalizations> l10n;
        std::optional<AssistantCheckReport> report;
        std::exception_ptr failure;
        bool loading = true;

        bool running() const { return !failure && report && report->isRunning(); }
        bool busy() const { return running() || loading; }
        friend bool operator==(const View &, const View &) = default;
    };

    void render();
    QWidget *card(const View &view);
    QWidget *header(const View &view);
    QWidget *body(const View &view);
    QWidget *results(const AppLocalizations &l10n, const AssistantCheckReport &report);
    void run();

    Container &m_container;
    WatchScope *m_scope;
    QVBoxLayout *m_column;
    QWidget *m_card = nullptr;
    QPushButton *m_run = nullptr;
    WriteRun *m_starting;
    std::optional<View> m_shown;
};

} // namespace tavrik
