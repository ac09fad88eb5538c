/*
 * Runs the two dialogs that write a warehouse: one creates it from a typed name, the other
 * disables or enables an existing one after a question. In both, submit hands the base dialog a
 * function that starts a static coroutine; this sends the write, waits for the list to be read
 * again, then closes the dialog with a success message or shows the failure in it. The dialog may
 * close or be deleted during the wait, so the coroutine holds it by a guarded pointer and checks
 * that before touching it again.
 */
#include "features/warehouses/presentation/warehouse_dialogs.h"

#include "core/design/controls/form_field.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/container.h"
#include "core/state/settle.h"
#include "features/warehouses/application/warehouses_list_provider.h"
#include "features/warehouses/data/warehouses_repository.h"
#include "l10n/app_localizations.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int createWidth = 600;
constexpr int confirmWidth = 480;

} // namespace

CreateWarehouseDialog::CreateWarehouseDialog(Container &container, QWidget *parent)
    : RequestDialog(parent, createWidth)
    , m_container(container)
    , m_l10n(container.read(appLocalizationsProvider))
    , m_name(new FormField)
{
    setObjectName(QStringLiteral("createWarehouseDialog"));
    const AppLocalizations &l10n = *m_l10n;
    column()->addWidget(titleRow(std::nullopt, l10n.warehousesNew(), l10n.warehousesClose()));
    auto *form = new QWidget;
    auto *lines = new QVBoxLayout(form);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(16);
    auto *description = new TextBlock(l10n.warehousesCreateDescription(), TextRole::bodyMedium);
    description->setColorRole(TextColor::onSurfaceVariant);
    lines->addWidget(description);
    lines->addWidget(makeErrorBox(std::nullopt));
    m_name->setObjectName(QStringLiteral("warehouseNameField"));
    m_name->setLabel(l10n.warehousesNameLabel());
    m_name->setHint(l10n.warehousesNameHint());
    m_name->setLeadingIcon(glyph::warehouse);
    // The validator keeps its own copy of the message and captures neither the dialog nor the
    // translations. A name of spaces alone counts as missing, the same rule the repository applies
    // before sending.
    m_name->setValidator([required = l10n.warehousesNameRequired()](const QString &text) {
        return text.trimmed().isEmpty() ? std::optional<QString>(required) : std::nullopt;
    });
    lines->addWidget(m_name);
    // Only the form scrolls; the title row and the buttons are added to the column outside it and
    // stay in view.
    column()->addWidget(scrolling(form));
    column()->addWidget(actionRow(l10n.warehousesCancel(), l10n.warehousesNew()));
}

// The focus is set after opening, so that it has the last word over any focus the opening itself
// gives.
void CreateWarehouseDialog::openFocused()
{
    open();
    m_name->edit()->setFocus(Qt::OtherFocusReason);
}

void CreateWarehouseDialog::submit()
{
    // A name the validator refuses ends here, before a request is started.
    if (!m_name->validate())
        return;
    // What is passed is a function that makes the task, so the request begins when startWrite
    // calls it. The name is read and trimmed now, and later typing cannot change what is sent.
    startWrite(
        [self = QPointer(this), name = m_name->text().trimmed()] { return create(self, name); });
}

// Static, because a member coroutine would carry a bare `this` across the wait. The guarded
// pointer turns null when the dialog is deleted, and the name lives in the coroutine's frame.
QCoro::Task<> CreateWarehouseDialog::create(QPointer<CreateWarehouseDialog> self, QString name)
{
    // These are taken while the dialog still exists, before the first suspension; afterwards
    // `self` may be null. The container is held by reference and must outlive the run.
    Container &container = self->m_container;
    const auto l10n = self->m_l10n;
    const WarehousesRepository repository = container.read(warehousesRepositoryProvider);
    // After the try, `failure` is null exactly when `created` holds a value, so the dereferences
    // further down need no check of their own.
    std::optional<WarehouseEntry> created;
    std::exception_ptr failure;
    try {
        // Whatever the answer, the list is read again before the dialog takes another press: a
        // warehouse the server created shows even when its reply could not be read.
        auto creating =
            rereadAfter(&container, repository.createWarehouse(name), warehousesListProvider);
        created = co_await std::move(creating);
    } catch (...) {
        // The exception is kept instead of being handled on the spot, because where it is shown
        // depends on whether the dialog is still open.
        failure = std::current_exception();
    }
    // Both tests are needed: a deleted dialog leaves `self` null, while one that has closed may
    // still exist, waiting for its deletion.
    if (!self || !self->isOpen()) {
        // Closed meanwhile (its page dropped): the run tells a failure in the window.
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    if (failure) {
        self->showFailure(failure);
        co_return;
    }
    // The message uses the name from the server's answer, which may differ from the one typed.
    self->closeAfterSuccess(l10n->warehousesCreateSuccess(created->name));
    // Tested once more because closing can delete the dialog. The signal comes last, so that its
    // listeners find the dialog closed and may move the focus.
    if (self)
        Q_EMIT self->created(*created);
}

WarehouseStateDialog::WarehouseStateDialog(Container &container, QWidget *parent,
                                           WarehouseEntry entry, bool disable)
    : RequestDialog(parent, confirmWidth)
    , m_container(container)
    , m_l10n(container.read(appLocalizationsProvider))
    , m_entry(std::move(entry))
    , m_disable(disable)
{
    setObjectName(disable ? QStringLiteral("disableWarehouseDialog")
                          : QStringLiteral("enableWarehouseDialog"));
    const AppLocalizations &l10n = *m_l10n;
    column()->addWidget(
        titleRow(std::nullopt,
                 disable ? l10n.warehousesDisableDialogTitle() : l10n.warehousesEnableDialogTitle(),
                 std::nullopt));
    column()->addWidget(makeErrorBox(std::nullopt));
    // The name is read from m_entry: the parameter was moved into it in the initialiser list and
    // can no longer be relied on.
    auto *message = new TextBlock(disable ? l10n.warehousesDisableDialogMessage(m_entry.name)
                                          : l10n.warehousesEnableDialogMessage(m_entry.name),
                                  TextRole::bodyMedium);
    message->setObjectName(QStringLiteral("warehouseStateMessage"));
    message->setColorRole(TextColor::onSurfaceVariant);
    column()->addWidget(message);
    column()->addWidget(actionRow(l10n.warehousesCancel(),
                                  disable ? l10n.warehousesDisable() : l10n.warehousesEnable(),
                                  disable));
}

void WarehouseStateDialog::submit()
{
    // There is nothing to validate, as the warehouse and the direction were fixed at construction.
    startWrite([self = QPointer(this)] { return change(self); });
}

QCoro::Task<> WarehouseStateDialog::change(QPointer<WarehouseStateDialog> self)
{
    Container &container = self->m_container;
    const auto l10n = self->m_l10n;
    // One copy serves both the request and the choice of the success message, so the two cannot
    // disagree.
    const bool disable = self->m_disable;
    const WarehousesRepository repository = container.read(warehousesRepositoryProvider);
    std::optional<WarehouseEntry> changed;
    std::exception_ptr failure;
    try {
        // `self` is read without a check because nothing has suspended yet. The request goes by
        // the identifier; the name is only for the texts.
        auto changing = rereadAfter(&container, repository.setDisabled(self->m_entry.id, disable),
                                    warehousesListProvider);
        changed = co_await std::move(changing);
    } catch (...) {
        failure = std::current_exception();
    }
    // The same split as for creating: with the dialog gone or closed the failure is thrown on to
    // the run, with the dialog open it is shown in place.
    if (!self || !self->isOpen()) {
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    if (failure)
        self->showFailure(failure);
    else
        self->closeAfterSuccess(disable ? l10n->warehousesDisableSuccess(changed->name)
                                        : l10n->warehousesEnableSuccess(changed->name));
}

} // namespace tavrik
