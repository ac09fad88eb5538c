#include "features/warehouses/presentation/warehouse_dialogs.h"

#include "core/design/controls/form_field.h"
#include "core/design/controls/text_block.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/container.h"
#include "features/warehouses/application/warehouses_list_provider.h"
#include "features/warehouses/data/warehouses_repository.h"
#include "l10n/app_localizations.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int createWidth = 600;
constexpr int confirmWidth = 480;
constexpr char32_t warehouseIcon = 0xEBB8;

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
    m_name->setLeadingIcon(warehouseIcon);
    m_name->setValidator([required = l10n.warehousesNameRequired()](const QString &text) {
        return text.trimmed().isEmpty() ? std::optional<QString>(required) : std::nullopt;
    });
    lines->addWidget(m_name);
    column()->addWidget(scrolling(form));
    column()->addWidget(actionRow(l10n.warehousesCancel(), l10n.warehousesNew()));
}

void CreateWarehouseDialog::openFocused()
{
    open();
    m_name->edit()->setFocus(Qt::OtherFocusReason);
}

void CreateWarehouseDialog::submit()
{
    if (!m_name->validate())
        return;
    setSubmitting(true);
    auto run = [](QPointer<CreateWarehouseDialog> self, Container *container, QString name,
                  std::shared_ptr<const AppLocalizations> l10n) -> QCoro::Task<> {
        try {
            const WarehousesRepository repository = container->read(warehousesRepositoryProvider);
            auto creating = repository.createWarehouse(name);
            const WarehouseEntry created = co_await std::move(creating);
            container->invalidate(warehousesListProvider);
            if (self)
                self->closeAfterSuccess(l10n->warehousesCreateSuccess(created.name));
        } catch (...) {
            if (self)
                self->showFailure(std::current_exception());
        }
    };
    run(this, &m_container, m_name->text().trimmed(), m_l10n);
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
    setSubmitting(true);
    auto run = [](QPointer<WarehouseStateDialog> self, Container *container, QString id,
                  bool disable, std::shared_ptr<const AppLocalizations> l10n) -> QCoro::Task<> {
        try {
            const WarehousesRepository repository = container->read(warehousesRepositoryProvider);
            auto changing = repository.setDisabled(id, disable);
            const WarehouseEntry changed = co_await std::move(changing);
            container->invalidate(warehousesListProvider);
            if (self)
                self->closeAfterSuccess(disable ? l10n->warehousesDisableSuccess(changed.name)
                                                : l10n->warehousesEnableSuccess(changed.name));
        } catch (...) {
            if (self)
                self->showFailure(std::current_exception());
        }
    };
    run(this, &m_container, m_entry.id, m_disable, m_l10n);
}

} // namespace tavrik
