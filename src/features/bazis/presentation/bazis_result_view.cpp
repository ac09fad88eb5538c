/*
 * Builds the view shown after an import: a banner, one card per imported product in the order of
 * the result, and a button that calls back to start over. Each card comes from
 * importedProductCard, which uses listBox for the entries that need attention. The view is built
 * once and has no update path, so a different result needs a new view. With no products, just the
 * banner and the button remain.
 */
#include "features/bazis/presentation/bazis_result_view.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/glyphs.h"
#include "features/bazis/presentation/bazis_column.h"
#include "features/bazis/presentation/bazis_fact_row.h"
#include "features/bazis/presentation/bazis_tone_box.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// A box with a heading and one "• " line per entry.
QWidget *listBox(BazisToneBox::Tone tone, char32_t icon, const QString &heading,
                 const QStringList &entries, const QString &name)
{
    // The warning tone colours the icon, heading and entries alike as errors; with any other tone
    // the three get separate roles.
    const bool warning = tone == BazisToneBox::Tone::warning;
    auto *box = new BazisToneBox(tone);
    box->setObjectName(name);
    auto *column = bazisColumn(box, 4, {12, 10, 12, 10});
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *mark = new AppIcon(icon, 18);
    mark->setColorRole(warning ? TextColor::error : TextColor::primary);
    // Held at the top, the icon stays beside the heading's first line when a long heading wraps.
    head->addWidget(mark, 0, Qt::AlignTop);
    head->addWidget(TextBlock::styled(heading, TextRole::bodySmall,
                                      warning ? TextColor::error : TextColor::normal, 700),
                    1);
    column->addLayout(head);
    for (const QString &entry : entries) {
        auto *line = TextBlock::styled(QStringLiteral("• ") + entry, TextRole::bodySmall,
                                       warning ? TextColor::error : TextColor::onSurfaceVariant);
        // The indent lines the entries up with the heading: 18 for the icon plus 8 for the row's
        // spacing makes 26.
        line->setContentsMargins(26, 0, 0, 0);
        column->addWidget(line);
    }
    return box;
}

// Puts the names and the status chip side by side, then the optional boxes, then the counts. The
// product is read only while the card is built.
QWidget *importedProductCard(const BazisImportedProduct &product, const AppLocalizations &l10n)
{
    auto *inner = new QWidget;
    auto *column = bazisColumn(inner, 10);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    // This nested layout has no widget of its own: the texts added to it get inner as their parent
    // once head, which holds it, joins the column.
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(
        TextBlock::styled(product.product, TextRole::titleMedium, TextColor::normal, 700));
    names->addWidget(TextBlock::styled(l10n.bazisItemDocLabel(product.item), TextRole::bodySmall,
                                       TextColor::onSurfaceVariant));
    names->addWidget(TextBlock::styled(l10n.bazisBomDocLabel(product.bom), TextRole::bodySmall,
                                       TextColor::onSurfaceVariant, 600));
    // The stretch gives the names all the width the chip leaves, which keeps the chip at the right
    // edge.
    head->addLayout(names, 1);
    auto *chip = new StatusChip(product.isUpdated() ? l10n.bazisSpecificationDraftUpdated()
                                                    : l10n.bazisSpecificationCreated(),
                                product.isUpdated() ? StatusIntent::info : StatusIntent::success);
    chip->setObjectName(QStringLiteral("bazisBomStatus"));
    head->addWidget(chip, 0, Qt::AlignTop);
    column->addLayout(head);
    // Each box is added only when it has entries, so a product with nothing outstanding shows no
    // empty heading. The two checks are independent, and a card can carry both boxes.
    if (!product.materialsWithoutQuantity.isEmpty())
        column->addWidget(
            listBox(BazisToneBox::Tone::warning, glyph::error, l10n.bazisMaterialsWithoutQuantity(),
                    product.materialsWithoutQuantity, QStringLiteral("bazisWithoutQuantity")));
    if (!product.operationsAwaitingWorkstation.isEmpty())
        column->addWidget(listBox(
            BazisToneBox::Tone::neutral, glyph::info, l10n.bazisOperationsAwaitingWorkstation(),
            product.operationsAwaitingWorkstation, QStringLiteral("bazisAwaitingWorkstation")));
    // Each count is used twice, as the argument of the label and as the digits after the colon, so
    // it is taken once here and the two cannot differ.
    const qint64 materials = product.materials.size();
    const qint64 operations = product.operations.size();
    column->addWidget(bazisFactRow(
        {l10n.bazisMaterialsTab(materials) + QStringLiteral(": ") + QString::number(materials),
         l10n.bazisOperationsTab(operations) + QStringLiteral(": ") + QString::number(operations)},
        QStringLiteral("bazisImportedCounts")));
    auto *card = new AppCard(inner);
    card->setObjectName(QStringLiteral("bazisImportedProduct"));
    return card;
}

} // namespace

QWidget *bazisResultView(const BazisImportResult &result, const AppLocalizations &l10n,
                         std::function<void()> uploadAnother)
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("bazisResult"));
    auto *column = bazisColumn(view, 12);
    auto *banner = new BazisToneBox(BazisToneBox::Tone::primary);
    banner->setObjectName(QStringLiteral("bazisPrepared"));
    // The banner is a single row, so it sets up its own horizontal layout, margins included, where
    // the other boxes use bazisColumn.
    auto *bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(14, 12, 14, 12);
    bannerRow->setSpacing(10);
    auto *icon = new AppIcon(glyph::checkCircle, 22);
    icon->setColorRole(TextColor::primary);
    bannerRow->addWidget(icon);
    bannerRow->addWidget(TextBlock::styled(l10n.bazisSpecificationPrepared(), TextRole::titleSmall,
                                           TextColor::normal, 700),
                         1);
    column->addWidget(banner);
    for (const BazisImportedProduct &product : result.products)
        column->addWidget(importedProductCard(product, l10n));
    auto *again = new QPushButton(l10n.bazisUploadAnotherExport());
    again->setObjectName(QStringLiteral("bazisUploadAnother"));
    again->setProperty(design::buttonVariant, QStringLiteral("outlined"));
    again->setAutoDefault(true);
    // The callback is moved into the connection and lives as long as the button, which is both
    // sender and context. It must hold a callable, because a click invokes it without a check, and
    // whatever it captures has to outlive the button.
    QObject::connect(again, &QPushButton::clicked, again, std::move(uploadAnother));
    column->addWidget(again, 0, Qt::AlignLeft);
    return view;
}

} // namespace tavrik
