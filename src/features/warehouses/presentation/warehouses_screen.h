#pragma once

#include "core/state/async_value.h"
#include "features/warehouses/domain/warehouse_entry.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class AppScreen;
class CreateWarehouseDialog;
class Container;
class WatchScope;
class WriteRun;

// The company's warehouses: the tip on names in documents, then the active and the disabled
// warehouses. New warehouses are created, others disabled or enabled after a confirmation, and
// one made the shipping default at once. F5 and "Retry" read the list again; while they do,
// the list or failure on screen stays.
class WarehousesScreen : public QWidget
{
    Q_OBJECT
public:
    explicit WarehousesScreen(Container &container, QWidget *parent = nullptr);

    QAction *retryAction() const { return m_retryAction; }
    // The state part under the tip: the placeholder, the error view or the content.
    QWidget *stateView() const { return m_view; }

    // Opens the new-warehouse dialog; from the page's header, the warehouse created then takes the
    // focus (its card's control) as the list shows it.
    CreateWarehouseDialog *openCreateDialog();
    void openStateDialog(const WarehouseEntry &entry, bool disable);
    // Makes it the shipping default; a press while one runs (until the list has been read
    // again) does nothing.
    void setShippingDefault(const WarehouseEntry &entry);

private:
    static QCoro::Task<> runSetShippingDefault(QPointer<WarehousesScreen> self,
                                               WarehouseEntry entry);
    void render();
    void build(const AppLocalizations &l10n);
    QWidget *tip(const AppLocalizations &l10n);
    QWidget *loading();
    QWidget *content(const AppLocalizations &l10n, const QList<WarehouseEntry> &entries);
    QWidget *emptyState(const AppLocalizations &l10n);
    void addCards(QVBoxLayout *column, const AppLocalizations &l10n,
                  const QList<WarehouseEntry> &entries);
    void showView(QWidget *view);
    void createFromHeader();
    // The card of the warehouse just created takes the focus, once the list read again shows it.
    void focusCreated(const QString &id);

    Container &m_container;
    WatchScope *m_scope;
    std::shared_ptr<const AppLocalizations> m_builtFor;
    AppScreen *m_screen = nullptr;
    QVBoxLayout *m_stateColumn = nullptr;
    QPointer<QWidget> m_view;
    QAction *m_retryAction;
    WriteRun *m_shippingDefault;
};

} // namespace tavrik
