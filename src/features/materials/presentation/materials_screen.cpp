/*
 * Shows the materials catalogue as a search field, filter chips and a paged list, drawn from the
 * providers. What the user does goes to the filter notifier or the controller; render(), run by
 * the watch scope, then passes the language, the filter and the list's state back to the widgets.
 * m_l10n and m_filter hold the values of the latest render, which the chips and the empty view
 * read. A creation runs in m_creating, which belongs to the screen and not to the sheet, so it can
 * go on after the sheet has closed and ends with the list read again.
 */
#include "features/materials/presentation/materials_screen.h"

#include "core/design/controls/app_search_field.h"
#include "core/design/controls/filter_chip_row.h"
#include "core/design/controls/icon_button.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/write_run.h"
#include "core/design/screen/app_screen.h"
#include "core/design/screen/catalogue_frame.h"
#include "core/design/screen/fill_with_screen.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/materials/application/materials_controller.h"
#include "features/materials/application/materials_filter_notifier.h"
#include "features/materials/presentation/material_card.h"
#include "features/materials/presentation/material_create_sheet.h"

#include <QVBoxLayout>

namespace tavrik {

namespace {

const QString materialsSearchKey = QStringLiteral("materials");
// The offcuts chip searches for this word, in every language.
const QString offcutsQuery = QStringLiteral("остаток");

} // namespace

MaterialsScreen::MaterialsScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_creating(new WriteRun(this))
{
    setObjectName(QStringLiteral("materialsScreen"));
    m_l10n = container.read(appLocalizationsProvider);
    m_filter = container.read(materialsFilterProvider);

    AppSearchField::Options options;
    options.hint = m_l10n->materialsSearchHint();
    options.initialValue = m_filter.query.value_or(QString());
    options.recentKey = materialsSearchKey;
    // The callbacks here and below hold the container by reference, so it must outlive the screen.
    m_search = new AppSearchField(
        container,
        [&container](const QString &text) {
            container.notifier(materialsFilterProvider).setQuery(text);
        },
        std::move(options));
    m_search->setObjectName(QStringLiteral("materialsSearch"));

    m_chips = new FilterChipRow(8, 12);

    auto painter = std::make_unique<MaterialCard>();
    // The plain pointer is taken before the painter is moved into the list, which owns it from
    // then on; m_card must not be used once the list is gone. The localizations are set before the
    // move, so the list starts with a card that can be measured.
    m_card = painter.get();
    m_card->setLocalizations(m_l10n);
    m_list = new PagedListView<MaterialItem>(
        container, std::move(painter),
        [&container] { return container.notifier(materialsControllerProvider).refresh(); },
        [&container] { return container.notifier(materialsControllerProvider).loadMore(); },
        [this] { return emptyView(); });
    m_list->setObjectName(QStringLiteral("materialsList"));

    m_add = new IconButton(glyph::add, m_l10n->materialsAdd());
    m_add->setObjectName(QStringLiteral("materialsAdd"));
    connect(m_add, &IconButton::clicked, this, &MaterialsScreen::openCreateSheet);
    // The button follows the run and not the sheet, because the run still reads the catalogue
    // again after the sheet has closed.
    m_creating->bind(m_add, [this](bool busy) { m_add->setEnabled(!busy); });
    m_refresh = new IconButton(glyph::refresh, m_l10n->materialsRefresh());
    m_refresh->setObjectName(QStringLiteral("materialsRefresh"));
    connect(m_refresh, &IconButton::clicked, this, [&container] {
        runUnawaited(
            [&container] { return container.notifier(materialsControllerProvider).refresh(); });
    });

    fillWithScreen(this, catalogueFrame(m_l10n->materialsTitle(), m_l10n->materialsSubtitle(),
                                        m_search, m_chips, m_list, {m_add, m_refresh}));
    // Comes last because render() uses the search field, the chips, the card and the list without
    // testing for them. It also replaces the language and filter read above, which served to build
    // the widgets.
    m_scope->render();
}

void MaterialsScreen::render()
{
    m_l10n = m_scope->watch(appLocalizationsProvider);
    m_filter = m_scope->watch(materialsFilterProvider);
    // The offcuts chip searches without the field: the field shows only searches typed there.
    if (m_filter.query.value_or(QString()) != offcutsQuery)
        m_search->showSearchInForce(m_filter.query.value_or(QString()));
    const AsyncValue<PagedList<MaterialItem>> state = m_scope->watch(materialsControllerProvider);
    m_card->setLocalizations(m_l10n);
    renderChips();
    // Set after m_l10n, m_filter and the card's localizations, so an empty view or a card made for
    // this state finds the values of the same render.
    m_list->setState(state);
}

// Describes the whole chip row anew on each render, checked marks included. A chip's callback
// changes the filter through its notifier, and the marks follow from m_filter at the next render.
void MaterialsScreen::renderChips()
{
    const AppLocalizations &l10n = *m_l10n;
    using Chip = FilterChipRow::Chip;
    Container &container = m_container;
    // Copied into the chips' callbacks, so the notifier is looked up at the click. It refers to
    // the container itself and not to this function's local name, and so stays valid after the
    // function returns.
    auto filter = [&container]() -> MaterialsFilterNotifier & {
        return container.notifier(materialsFilterProvider);
    };
    // The three chip builders may capture locals by reference, as they are called only within this
    // function. The callbacks inside them outlive it and therefore copy filter, kind, mm and
    // family.
    auto kindChip = [&](const QString &key, const QString &label, char32_t icon,
                        MaterialKind kind) {
        return Chip{key, label, icon, m_filter.kind == kind, [filter, kind](bool on) {
                        filter().setKind(on ? std::optional(kind) : std::nullopt);
                    }};
    };
    // The filter holds one thickness, so at most one of these chips is checked: with 18 in force
    // the chip for 16 is off and the one for 18 on. Switching the checked one off removes the
    // thickness from the filter.
    auto thicknessChip = [&](int mm) {
        return Chip{QStringLiteral("filter:thickness:%1").arg(mm),
                    l10n.materialsMillimetres(QString::number(mm)), std::nullopt,
                    m_filter.thickness == mm, [filter, mm](bool on) {
                        filter().setThickness(on ? std::optional(mm) : std::nullopt);
                    }};
    };
    auto colourChip = [&](const QString &family, const QString &label) {
        return Chip{QStringLiteral("filter:color:") + family, label, std::nullopt,
                    m_filter.colorFamily == family, [filter, family](bool on) {
                        filter().setColorFamily(on ? std::optional(family) : std::nullopt);
                    }};
    };
    // A search of spaces alone does not count as a filter, so "All" stays checked for it and a
    // click on it refreshes the list.
    const bool filtered = m_filter.isFiltered();
    // The offcuts chip tests with contains, so it is also checked when a longer typed search holds
    // its word; switching it off empties the whole search.
    FilterChipRow::Group kinds{
        Chip{QStringLiteral("filter:all"), l10n.materialsAll(), std::nullopt, !filtered,
             [filter, filtered, &container](bool) {
                 // "All" on the empty filter changes nothing, so it reads the list afresh.
                 if (filtered)
                     filter().clear();
                 else
                     runUnawaited([&container] {
                         return container.notifier(materialsControllerProvider).refresh();
                     });
             }},
        kindChip(QStringLiteral("filter:board"), l10n.materialsBoards(), glyph::rectangle,
                 MaterialKind::board),
        kindChip(QStringLiteral("filter:edge"), l10n.materialsEdges(), glyph::borderOuter,
                 MaterialKind::edge),
        Chip{QStringLiteral("filter:offcuts"), l10n.materialsOffcuts(), glyph::straighten,
             m_filter.query.value_or(QString()).contains(offcutsQuery),
             [filter](bool on) { filter().setQuery(on ? offcutsQuery : QString()); }},
    };
    FilterChipRow::Group thicknesses{thicknessChip(16), thicknessChip(18)};
    // The family words go into the filter the same in every language; only the labels are
    // translated.
    FilterChipRow::Group colours{
        colourChip(QStringLiteral("white"), l10n.materialsColorWhite()),
        colourChip(QStringLiteral("wood"), l10n.materialsColorWood()),
        colourChip(QStringLiteral("grey"), l10n.materialsColorGrey()),
        colourChip(QStringLiteral("black"), l10n.materialsColorBlack()),
    };
    m_chips->setGroups({kinds, thicknesses, colours});
}

// Makes a new view without a parent, so the caller has to take it over. With 16 mm chosen and no
// rows found it shows the filtered texts and offers to clear the filter; with no filter in force
// clearFilter is left unset.
QWidget *MaterialsScreen::emptyView() const
{
    Container &container = m_container;
    ListEmptyView::Content content;
    content.icon = glyph::categoryLegacy;
    content.refresh = [&container] {
        return container.notifier(materialsControllerProvider).refresh();
    };
    if (m_filter.isFiltered()) {
        content.title = m_l10n->materialsEmptyFilteredTitle();
        content.message = m_l10n->materialsEmptyFilteredMessage();
        content.clearFilter = [&container] { container.notifier(materialsFilterProvider).clear(); };
    } else {
        content.title = m_l10n->materialsEmptyTitle();
        content.message = m_l10n->materialsEmptyMessage();
    }
    content.tone = StateTone::neutral;
    auto *view = new ListEmptyView(*m_l10n, std::move(content));
    view->setObjectName(QStringLiteral("materialsEmpty"));
    return view;
}

MaterialCreateSheet *MaterialsScreen::createSheet() const
{
    return m_sheet;
}

void MaterialsScreen::openCreateSheet()
{
    // One sheet at a time, and no new one while the last creation is still reading the catalogue
    // again after its sheet has closed.
    if (m_sheet || m_creating->isBusy())
        return;
    QPointer self(this);
    m_sheet = new MaterialCreateSheet(m_container, this, m_creating,
                                      [self](bool created) { return reloadAfter(self, created); });
    // The sheet is deleted when it closes, so each opening starts with an empty form.
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet->open();
}

// Works on a guarded pointer instead of this, as the screen can be deleted while the refresh is
// awaited. The pointer is taken by value, so the coroutine keeps its own copy across that wait.
QCoro::Task<> MaterialsScreen::reloadAfter(QPointer<MaterialsScreen> self, bool created)
{
    if (!self)
        co_return;
    Container &container = self->m_container;
    // A new material is shown on the first page of the whole catalogue.
    if (created)
        container.notifier(materialsFilterProvider).clear();
    // After a creation the filter has been cleared first, so this reads the whole catalogue. With
    // created false the filter stays as the user set it, and no message follows.
    auto refresh = container.notifier(materialsControllerProvider).refresh();
    co_await std::move(refresh);
    // The screen is tested again after the wait, and the message comes once the list has been
    // read.
    if (self && created)
        AppFeedback::showDone(self, self->m_l10n->materialsAdded());
}

} // namespace tavrik
