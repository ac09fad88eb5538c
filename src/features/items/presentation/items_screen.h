#pragma once

#include "core/design/overlays/kept_value_notice.h"
#include "core/design/screen/app_screen_host.h"
#include "core/state/container.h"
#include "features/items/domain/item.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class FormField;
class RecordWriteRuns;
class WatchScope;
class WriteRun;

// The item catalogue ("/items"): a search over the items with their units, descriptions and
// prices, adding an item and changing a price. Every change of the search reads the list again
// at once and shows the placeholder meanwhile; F5, the refresh action, Try again and a save read
// it again keeping the rows on screen, also when that reading fails (told in the message bar).
// The route's query (such as ?filter=deficit) is not read:
// the screen always opens on the whole catalogue.
class ItemsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ItemsScreen(Container &container, QWidget *parent = nullptr);

    FormField *searchField() const { return m_search; }
    // The widget of the list area of the moment (placeholder, error, empty view or rows).
    QWidget *listArea() const { return m_listArea; }

    // Each does nothing while its write (and the reload after it) runs.
    void openCreateDialog();
    void openSetPriceDialog(const Item &item);
    void refresh();

private:
    struct ListView
    {
        enum class State { loading, failed, empty, rows } state = State::loading;
        std::exception_ptr failure;
        QList<Item> items;
        friend bool operator==(const ListView &, const ListView &) = default;
    };

    void render();
    void buildScreen();
    void showList(const ListView &view);
    QWidget *listWidget(const ListView &view);

    Container &m_container;
    WatchScope *m_scope;
    AppScreenHost m_host;
    // Adding, and each item's price change, once at a time; they outlive the rebuilt controls.
    WriteRun *m_creating;
    RecordWriteRuns *m_pricing;
    std::shared_ptr<const AppLocalizations> m_l10n;
    FormField *m_search = nullptr;
    QWidget *m_listSlot = nullptr;
    QPointer<QWidget> m_listArea;
    std::optional<ListView> m_shown;
    KeptValueNotice m_keptNotice;
    // The search the rows on screen were read for: a reload for another search shows the
    // placeholder, a reload for the same one keeps the rows.
    std::optional<QString> m_rowsQuery;
};

} // namespace tavrik
