#pragma once

#include "core/design/lists/paged_list_view.h"
#include "core/design/screen/app_screen_host.h"
#include "core/state/container.h"
#include "features/memory/domain/memory_fact.h"
#include "features/memory/presentation/memory_row.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrik {

class MemoryController;

class AppLocalizations;
class MemoryFactMenu;
class MemoryRowPainter;
class WatchScope;
class WriteRun;

// What the assistant remembers ("/settings/memory"): the facts about the company and about the
// user as painted rows of one list, each fact to view (a click or Enter on its row), confirm,
// correct or delete (its menu). F5 and the refresh action read the list again. A fact whose
// action runs has its buttons off until the server has answered; the busy marks belong to the
// screen, by the fact's name, so a row drawn again after another fact's change keeps its mark.
class MemoryScreen : public QWidget
{
    Q_OBJECT
public:
    explicit MemoryScreen(Container &container, QWidget *parent = nullptr);

    PagedListView<MemoryRow> *list() const { return m_list; }
    bool isBusy(const QString &name) const;
    // The menu on screen, or null.
    MemoryFactMenu *menu() const;

    void refresh();
    void viewFact(const MemoryFact &fact);
    // Opens the fact's menu under its button; nothing while the fact is busy or not shown.
    MemoryFactMenu *openMenu(const MemoryFact &fact);
    QCoro::Task<> confirmFact(MemoryFact fact);
    QCoro::Task<> editFact(MemoryFact fact);
    QCoro::Task<> deleteFact(MemoryFact fact);
    // Runs one change of a fact with its row busy, then says how it went: `done` or the failure.
    using FactChange = std::function<QCoro::Task<>(MemoryController &)>;
    QCoro::Task<> changeFact(QString name, FactChange change, QString done);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void build(const AppLocalizations &l10n);
    void pressPart(const MemoryRow &row, int index);
    void runChosen(const QString &name, const QString &entry);
    int rowOf(const QString &name) const;
    QRect menuButtonOf(int row) const;
    // The fact's own run, made at its first change.
    WriteRun *runFor(const QString &name);
    void showBusy(const QString &name);

    Container &m_container;
    WatchScope *m_scope;
    AppScreenHost m_host;
    std::shared_ptr<const AppLocalizations> m_builtFor;
    PagedListView<MemoryRow> *m_list = nullptr;
    const MemoryRowPainter *m_painter = nullptr; // the list's
    QHash<QString, WriteRun *> m_runs;           // by fact
    QPointer<MemoryFactMenu> m_menu;
    QString m_menuFact;
};

} // namespace tavrik
