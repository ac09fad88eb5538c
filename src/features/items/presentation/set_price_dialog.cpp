/*
 * Lays out the price dialog and turns a confirmed text into a price update. The field is filled
 * from the current price through m_prefill, and the same object later works out which figure to
 * send. Confirming leads through the base class to submit(), which validates the field, works out
 * the figure and hands send() a request that no longer refers to the dialog. The error box and
 * confirming button come from the base class and are only placed here.
 */
#include "features/items/presentation/set_price_dialog.h"

#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "core/settings/app_localizations_provider.h"
#include "features/items/application/items_providers.h"
#include "features/items/data/items_repository.h"
#include "features/items/domain/price_input.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrik {

namespace {
constexpr int setPriceMaxWidth = 440;
}

// Members are initialised in the order the class declares them. m_prefill reads m_item and m_l10n,
// and m_cancel reads m_l10n, so those two must stay declared before them.
SetPriceDialog::SetPriceDialog(Container &container, QWidget *parent, Item item, WriteRun *run)
    : ItemsDialog(parent, setPriceMaxWidth, run)
    , m_container(container)
    , m_l10n(container.read(appLocalizationsProvider))
    , m_item(std::move(item))
    , m_prefill(priceInput::prefill(m_item.price, *m_l10n))
    , m_price(new FormField)
    , m_cancel(new QPushButton(m_l10n->itemsCancel()))
{
    setObjectName(QStringLiteral("setPriceDialog"));
    const AppLocalizations &l10n = *m_l10n;
    setAccessibleName(l10n.itemsChangePrice());

    auto *title = new TextBlock(l10n.itemsChangePrice(), TextRole::titleLarge);
    title->setWeight(700);
    column()->addWidget(title);

    auto *form = new QWidget;
    auto *fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(0);
    auto *name = new TextBlock(m_item.name, TextRole::titleSmall);
    name->setObjectName(QStringLiteral("setPriceItemName"));
    name->setColorRole(TextColor::onSurfaceVariant);
    fields->addWidget(name);
    fields->addSpacing(12);
    // Inside the scrolling form, so a long failure text scrolls with the field while the title and
    // buttons stay in place.
    fields->addWidget(makeErrorBox(std::nullopt));
    fields->addSpacing(8);
    m_price->setObjectName(QStringLiteral("setPriceField"));
    m_price->setLabel(l10n.itemsPrice());
    m_price->setHint(QStringLiteral("0 ₸"));
    m_price->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_price->setText(m_prefill.text());
    // The validator keeps its own shared pointer to the localisations, so it does not depend on
    // the dialog's members. Blank text is caught first to get its own message; other text that
    // gives no figure is refused with the parser's reason.
    m_price->setValidator([l10n = m_l10n](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return l10n->itemsEnterPrice();
        const TypedNumber price = priceInput::parse(text, *l10n);
        if (!price.value())
            return price.refusalText();
        return std::nullopt;
    });
    fields->addWidget(m_price);
    column()->addWidget(scrolling(form));

    auto *actions = new QWidget;
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(8);
    row->addStretch();
    m_cancel->setObjectName(QStringLiteral("setPriceCancel"));
    m_cancel->setProperty(design::buttonVariant, QStringLiteral("text"));
    // Push buttons in a QDialog are auto-default, so without this Enter could press Cancel.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &SetPriceDialog::reject);
    row->addWidget(m_cancel);
    row->addWidget(makeConfirmButton(l10n.itemsSetPrice(), std::nullopt));
    column()->addWidget(actions);

    // The field takes the focus once the dialog is open.
    QTimer::singleShot(0, m_price->edit(), [edit = m_price->edit()] {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    });
}

void SetPriceDialog::submit()
{
    if (!m_price->validate())
        return;
    // The prefill gets both the text and the parsed figure, so an untouched field can send the
    // price it started from instead of a figure read back from its display text. Reading *price
    // below relies on validate() having refused blank and unreadable text.
    const std::optional<double> price =
        m_prefill.figureOf(m_price->text(), priceInput::parse(m_price->text(), *m_l10n).value());
    // The request may still be running after the dialog is deleted, so it captures the container's
    // address and copies of the code and price, never this.
    Container *container = &m_container;
    send(
        m_container,
        [container, code = m_item.code, price = *price]() -> QCoro::Task<> {
            const auto repository = container->read(itemsRepositoryProvider);
            auto setting = repository->setPrice(code, price);
            co_await std::move(setting);
        },
        m_l10n->itemsPriceUpdated());
}

} // namespace tavrik
