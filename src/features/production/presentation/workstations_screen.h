#pragma once

#include "features/production/domain/workstation_item.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class AppScreenHost;
class Container;
class MasterDetailFrame;
class WatchScope;

// The shop floor's view ("/workstations", "/workstations/:workstation"): the workstations with
// the number of operations waiting at each, and the queue of the selected one. The route's
// workstation is selected from the start (even one the list does not hold); a wide window
// selects the first workstation once the list has arrived; on a narrow window the queue stands
// in place of the list, titled with the workstation, and "Close" goes back to the list.
class WorkstationsScreen : public QWidget
{
    Q_OBJECT
public:
    WorkstationsScreen(Container &container, std::optional<QString> workstation,
                       QWidget *parent = nullptr);
    ~WorkstationsScreen() override;

    MasterDetailFrame *frame() const { return m_frame; }
    // The list pane's view now: progress, error view, empty view or the list.
    QWidget *listView() const { return m_listView; }
    QWidget *closeButton() const { return m_close; }

private:
    void render();
    void renderList(const std::shared_ptr<const AppLocalizations> &l10n);
    void showScreen();
    QWidget *placeholder() const;
    QWidget *stationCard(const WorkstationItem &item, const AppLocalizations &l10n);

    Container &m_container;
    WatchScope *m_scope;
    std::unique_ptr<AppScreenHost> m_host;
    QWidget *m_listPane;
    QPointer<QWidget> m_listView;
    MasterDetailFrame *m_frame = nullptr;
    QPointer<QWidget> m_close;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QString m_shownTitle;
    bool m_shownClose = false;
    bool m_screenShown = false;
};

} // namespace tavrik
