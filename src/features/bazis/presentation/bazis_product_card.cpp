/*
 * Assembles one product's preview card from top to bottom: the name, a row of those facts the
 * export has, the segments and the rows they switch. The segments and the BazisRowsView both start
 * on parts and are then tied by a signal, so a later choice changes the kind of the one rows view
 * instead of building another.
 */
#include "features/bazis/presentation/bazis_product_card.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/segmented_choice.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/glyphs.h"
#include "features/bazis/presentation/bazis_column.h"
#include "features/bazis/presentation/bazis_fact_row.h"
#include "features/bazis/presentation/bazis_number_forms.h"
#include "features/bazis/presentation/bazis_rows_view.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QVBoxLayout>

namespace tavrik {

QWidget *bazisProductCard(std::shared_ptr<const BazisProduct> product,
                          const std::shared_ptr<const AppLocalizations> &texts)
{
    const AppLocalizations &l10n = *texts;
    auto *inner = new QWidget;
    auto *column = bazisColumn(inner, 10);
    column->addWidget(
        TextBlock::styled(product->name, TextRole::titleMedium, TextColor::normal, 700));
    QStringList facts;
    if (product->article)
        facts.append(l10n.bazisArticleLabel(*product->article));
    if (product->order)
        facts.append(l10n.bazisOrderLabel(*product->order));
    const std::shared_ptr<const DisplayFormats> formats = lookupDisplayFormats(l10n.localeName());
    if (product->qty)
        facts.append(l10n.bazisQtyLabel(bazis::quantityText(*product->qty, *formats)));
    // A price of zero is left out like a missing one, whereas a quantity of zero is still shown.
    if (product->price && *product->price > 0)
        facts.append(l10n.bazisPriceLabel(formats->tenge(*product->price)));
    if (!facts.isEmpty())
        column->addWidget(bazisFactRow(facts, QStringLiteral("bazisProductFacts")));
    // The ids given here are what valueChanged reports and the handler below compares, so both
    // places must change together. The last argument has to match the kind the rows view is
    // created with.
    auto *segments = new SegmentedChoice(
        {{QStringLiteral("parts"), l10n.bazisPartsTab(product->parts.size()), glyph::viewQuilt},
         {QStringLiteral("materials"), l10n.bazisMaterialsTab(product->materials.size()),
          glyph::colorLens},
         {QStringLiteral("operations"), l10n.bazisOperationsTab(product->operations.size()),
          glyph::build}},
        QStringLiteral("parts"));
    segments->setObjectName(QStringLiteral("bazisSegments"));
    column->addWidget(segments);
    auto *rows = new BazisRowsView(product, BazisRowsView::Kind::parts, texts);
    column->addWidget(rows);
    // The rows view is the connection's context, so the connection ends with it and the captured
    // pointer is not used afterwards. Any id other than the two compared falls back to parts.
    QObject::connect(segments, &SegmentedChoice::valueChanged, rows, [rows](const QString &value) {
        rows->setKind(value == QLatin1String("materials")    ? BazisRowsView::Kind::materials
                      : value == QLatin1String("operations") ? BazisRowsView::Kind::operations
                                                             : BazisRowsView::Kind::parts);
    });
    auto *card = new AppCard(inner);
    card->setObjectName(QStringLiteral("bazisProduct"));
    return card;
}

} // namespace tavrik
