/*
 * Builds the form for a new item, checks it and sends it. The constructor fills the column that
 * ItemsDialog provides, and the watch scope hands the units to the unit field. On submit every
 * field is validated, the texts are gathered into an Item, and send gets a coroutine that creates
 * it through the repository. The price validator and submit use the same priceInput::parse, so a
 * text the field accepts is the one that gives the price.
 */
#include "features/items/presentation/create_item_dialog.h"

#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/items/application/items_providers.h"
#include "features/items/data/items_repository.h"
#include "features/items/domain/price_input.h"
#include "features/items/presentation/unit_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int newItemMaxWidth = 600;

// The field is made without a parent; it gets one when the constructor adds it to the form's
// layout.
FormField *textField(const QString &name, const QString &label, const QString &hint)
{
    auto *field = new FormField;
    field->setObjectName(name);
    field->setLabel(label);
    field->setHint(hint);
    return field;
}

} // namespace

// Members are initialised in the order the header declares them, so m_l10n must stay ahead of the
// controls whose labels it supplies. It is read once, so an open dialog keeps the texts it started
// with.
CreateItemDialog::CreateItemDialog(Container &container, QWidget *parent, WriteRun *run)
    : ItemsDialog(parent, newItemMaxWidth, run)
    , m_container(container)
    , m_l10n(container.read(appLocalizationsProvider))
    , m_scope(new WatchScope(container, this,
                             [this] { m_unit->setUnits(m_scope->watch(itemsUnitsProvider)); }))
    , m_close(new IconButton(glyph::close, m_l10n->itemsClose()))
    , m_name(textField(QStringLiteral("itemsNameField"), m_l10n->itemsItemName(),
                       m_l10n->itemsItemNameHint()))
    , m_unit(new UnitField(*m_l10n))
    , m_code(textField(QStringLiteral("itemsCodeField"), m_l10n->itemsCode(),
                       QStringLiteral("CAB-01")))
    , m_description(textField(QStringLiteral("itemsDescriptionField"), m_l10n->itemsDescription(),
                              m_l10n->itemsDescriptionHint()))
    , m_price(textField(QStringLiteral("itemsPriceField"), m_l10n->itemsSalePrice(),
                        QStringLiteral("0 ₸")))
{
    setObjectName(QStringLiteral("createItemDialog"));
    const AppLocalizations &l10n = *m_l10n;
    setAccessibleName(l10n.itemsNewItem());

    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(12);
    auto *title = new TextBlock(l10n.itemsNewItem(), TextRole::titleLarge);
    title->setWeight(700);
    headerRow->addWidget(title, 1);
    m_close->setObjectName(QStringLiteral("createItemClose"));
    connect(m_close, &IconButton::clicked, this, &CreateItemDialog::reject);
    headerRow->addWidget(m_close);
    column()->addWidget(header);

    // The validators hold their own shared pointer to the texts instead of reaching through the
    // dialog. nullopt means accepted; a name of blanks alone is refused, since submit would trim
    // it to nothing.
    m_name->setValidator([l10n = m_l10n](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return l10n->itemsEnterItemName();
        return std::nullopt;
    });
    // This only advises input methods and filters nothing: pasted text can still hold letters, so
    // the validator has to check it.
    m_price->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_price->setValidator([l10n = m_l10n](const QString &text) -> std::optional<QString> {
        // A blank price is allowed, but priceInput::parse refuses empty text, so this case must be
        // settled before parsing.
        if (text.trimmed().isEmpty())
            return std::nullopt;
        const TypedNumber price = priceInput::parse(text, *l10n);
        if (!price.value())
            return price.refusalText();
        return std::nullopt;
    });

    auto *form = new QWidget;
    auto *fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(16);
    fields->addWidget(makeErrorBox(glyph::error));
    for (QWidget *field : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_unit),
                           static_cast<QWidget *>(m_code), static_cast<QWidget *>(m_description),
                           static_cast<QWidget *>(m_price)})
        fields->addWidget(field);
    column()->addWidget(scrolling(form));
    column()->addWidget(makeConfirmButton(l10n.itemsAddItem(), glyph::add));

    // The scope's function uses m_unit, which is initialised after m_scope, so it must not run
    // before the controls exist; rendering here, at the end, keeps that order.
    m_scope->render();
    // Focus waits for the event loop, after construction is done. With the edit as context, the
    // call is dropped if the edit is destroyed first.
    QTimer::singleShot(0, m_name->edit(),
                       [edit = m_name->edit()] { edit->setFocus(Qt::OtherFocusReason); });
}

void CreateItemDialog::submit()
{
    // Every field shows its message at once, not only the first refused one.
    const bool nameValid = m_name->validate();
    const bool unitValid = m_unit->validate();
    const bool priceValid = m_price->validate();
    if (!nameValid || !unitValid || !priceValid) {
        // Scrolls to the topmost refused field: with a good name but a bad unit and price, that is
        // the unit.
        revealInScroll(!nameValid   ? static_cast<QWidget *>(m_name)
                       : !unitValid ? static_cast<QWidget *>(m_unit)
                                    : static_cast<QWidget *>(m_price));
        return;
    }
    Item item;
    item.name = m_name->text().trimmed();
    // Without a chosen unit the text is empty, and create refuses that before anything is sent.
    item.unit = m_unit->chosenUnit().value_or(QString());
    item.code = m_code->text().trimmed();
    item.description = m_description->text().trimmed();
    // A blank field leaves the price unset, so create sends none; a typed 0 is sent as 0.
    if (!m_price->text().trimmed().isEmpty())
        item.price = priceInput::parse(m_price->text(), *m_l10n).value();
    Container *container = &m_container;
    send(
        m_container,
        [container, item]() -> QCoro::Task<> {
            // The captures belong to the lambda object, not to the coroutine's frame, so both are
            // used before the first co_await; keep new uses ahead of it too. The dialog is not
            // captured, but the container is held by pointer and must still exist when this runs.
            const auto repository = container->read(itemsRepositoryProvider);
            auto creating = repository->create(item);
            co_await std::move(creating);
        },
        m_l10n->itemsItemAdded());
}

} // namespace tavrik
