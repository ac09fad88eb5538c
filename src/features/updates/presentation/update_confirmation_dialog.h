#pragma once

#include "core/design/overlays/modal_panel.h"
#include "core/state/container.h"

#include <QCoro/QCoroTask>

class QProgressBar;
class QPushButton;
class QScrollArea;

namespace tavrik {

class AppIcon;
class CircularProgress;
class TextBlock;
class UpdateController;
class WatchScope;

// The offer of an update: its version, release notes, the download's progress or failure, and
// "Later", "Open in browser" and "Update Now". A click beside it never closes it; Esc closes it
// unless the update is mandatory, which leaves no way to close it but installing. It closes
// itself when a later check withdraws the update.
class UpdateConfirmationDialog : public ModalPanel
{
    Q_OBJECT
public:
    UpdateConfirmationDialog(Container &container, QWidget *parent);
    ~UpdateConfirmationDialog() override;

    QPushButton *laterButton() const { return m_later; }
    QPushButton *browserButton() const { return m_browser; }
    QPushButton *updateNowButton() const { return m_updateNow; }

public Q_SLOTS:
    void reject() override;

Q_SIGNALS:
    // Emitted once, when the dialog closes or is destroyed.
    void closed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTitle();
    QWidget *buildContent();
    QLayout *buildActions();
    void render();
    void fitContent();
    UpdateController &controller();
    void announceClosed();

    Container &m_container;
    WatchScope *m_scope;
    bool m_mandatory = false;
    bool m_closeScheduled = false;
    bool m_announced = false;
    TextBlock *m_title = nullptr;
    TextBlock *m_versionLine = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_notesSection = nullptr;
    TextBlock *m_notesHeading = nullptr;
    TextBlock *m_notes = nullptr;
    QWidget *m_downloadSection = nullptr;
    TextBlock *m_downloading = nullptr;
    QProgressBar *m_progressBar = nullptr;
    TextBlock *m_percentage = nullptr;
    QWidget *m_failureBox = nullptr;
    AppIcon *m_failureIcon = nullptr;
    TextBlock *m_failure = nullptr;
    QPushButton *m_later = nullptr;
    QPushButton *m_browser = nullptr;
    QPushButton *m_updateNow = nullptr;
    CircularProgress *m_updateNowBusy = nullptr;
};

// Shows the update dialog over the window of `parent`; completes when it has closed.
QCoro::Task<> showUpdateConfirmationDialog(Container &container, QWidget *parent);

} // namespace tavrik
