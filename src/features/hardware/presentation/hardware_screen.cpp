/*
 * Builds the hardware catalogue screen and keeps it in step with the filter, the localisation and
 * the loaded pages. User input goes one way: the search field and the chips write to the filter
 * notifier, while refreshing and loading more go to the controller. Changes come back through
 * render(), which watches the three providers, copies the texts and the filter into members and
 * passes them on to the child widgets. The chips and the empty view are made from those copies, so
 * they show the state of the latest render.
 */
#include "features/hardware/presentation/hardware_screen.h"

#include "core/design/controls/app_search_field.h"
#include "core/design/controls/filter_chip_row.h"
#include "core/design/controls/icon_button.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/screen/app_screen.h"
#include "core/design/screen/catalogue_frame.h"
#include "core/design/screen/fill_with_screen.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/hardware/application/hardware_controller.h"
#include "features/hardware/application/hardware_filter_notifier.h"
#include "features/hardware/presentation/hardware_card.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrik {

namespace {

const QString hardwareSearchKey = QStringLiteral("hardware");

// The gap between the kind chips and the overlay chips.
constexpr int groupGap = 16;

} // namespace

HardwareScreen::HardwareScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
{
    setObjectName(QStringLiteral("hardwareScreen"));
    // Read once to build the widgets with their first texts and query; the watching is done in
    // render().
    m_l10n = container.read(appLocalizationsProvider);
    m_filter = container.read(hardwareFilterProvider);

    AppSearchField::Options options;
    options.hint = m_l10n->hardwareSearchHint();
    options.initialValue = m_filter.query.value_or(QString());
    options.recentKey = hardwareSearchKey;
    m_search = new AppSearchField(
        container,
        [&container](const QString &text) {
            // The text goes to the filter notifier and not to the list; m_filter takes it over at
            // the next render(). The callback holds the container by reference, so the container
            // must outlive the field.
            container.notifier(hardwareFilterProvider).setQuery(text);
        },
        std::move(options));
    m_search->setObjectName(QStringLiteral("hardwareSearch"));

    m_chips = new FilterChipRow(8, groupGap);

    auto painter = std::make_unique<HardwareCard>();
    // The raw pointer is taken before the move, which leaves `painter` empty. The list owns the
    // card from then on, so m_card may be used only as long as the list exists.
    m_card = painter.get();
    m_card->setLocalizations(m_l10n);
    m_list = new PagedListView<HardwareItem>(
        container, std::move(painter),
        [&container] { return container.notifier(hardwareControllerProvider).refresh(); },
        [&container] { return container.notifier(hardwareControllerProvider).loadMore(); },
        [this] { return emptyView(); });
    m_list->setObjectName(QStringLiteral("hardwareList"));

    m_refresh = new IconButton(glyph::refresh, m_l10n->hardwareRefresh());
    m_refresh->setObjectName(QStringLiteral("hardwareRefresh"));
    connect(m_refresh, &IconButton::clicked, this, [&container] {
        // A click handler cannot await the refresh task, so it is started here without waiting for
        // its end.
        runUnawaited(
            [&container] { return container.notifier(hardwareControllerProvider).refresh(); });
    });

    fillWithScreen(this, catalogueFrame(m_l10n->hardwareTitle(), m_l10n->hardwareSubtitle(),
                                        m_search, m_chips, m_list, {m_refresh}));
    // Must stay last: render() uses the search field, the card, the chips and the list without
    // null checks.
    m_scope->render();
}

void HardwareScreen::render()
{
    // The members are renewed before anything else, because renderChips() and emptyView() read
    // them.
    m_l10n = m_scope->watch(appLocalizationsProvider);
    m_filter = m_scope->watch(hardwareFilterProvider);
    m_search->showSearchInForce(m_filter.query.value_or(QString()));
    const AsyncValue<PagedList<HardwareItem>> state = m_scope->watch(hardwareControllerProvider);
    m_card->setLocalizations(m_l10n);
    renderChips();
    // Comes after the card has its localisation and m_filter is current, so rows and an empty view
    // made for this state use the same language and filter.
    m_list->setState(state);
}

void HardwareScreen::renderChips()
{
    const AppLocalizations &l10n = *m_l10n;
    using Chip = FilterChipRow::Chip;
    // An absent filter value equals no type, so without a chosen kind none of these chips is on
    // and the "all" chip is. The click handlers capture the type by value, as they run long after
    // this function has returned.
    auto typeChip = [this](const QString &key, const QString &label, std::optional<char32_t> icon,
                           HardwareType type) {
        return Chip{key, label, icon, m_filter.hardwareType == type,
                    [this, type](bool on) { chooseType(type, on); }};
    };
    FilterChipRow::Group types{
        Chip{QStringLiteral("filter:type:all"), l10n.hardwareAllTypes(), std::nullopt,
             !m_filter.hardwareType, [this](bool) { chooseType(std::nullopt, true); }},
        typeChip(QStringLiteral("filter:type:hinge"), l10n.hardwareHinges(), glyph::sensorDoor,
                 HardwareType::hinge),
        typeChip(QStringLiteral("filter:type:runner"), l10n.hardwareRunners(), glyph::tableRows,
                 HardwareType::runner),
        typeChip(QStringLiteral("filter:type:handle"), l10n.hardwareHandles(),
                 glyph::horizontalRule, HardwareType::handle),
        typeChip(QStringLiteral("filter:type:leg"), l10n.hardwareLegs(), glyph::chair,
                 HardwareType::leg),
        typeChip(QStringLiteral("filter:type:shelf_support"), l10n.hardwareShelfSupports(),
                 glyph::chair, HardwareType::shelfSupport),
    };
    QList<FilterChipRow::Group> groups{types};
    // The overlay group exists only while hinges are chosen. With hinge and half chosen, the row
    // has six kind chips with hinge on, then four overlay chips with half on; choosing the runner
    // leaves the six kind chips alone.
    if (m_filter.hardwareType == HardwareType::hinge) {
        FilterChipRow::Group overlays{
            Chip{QStringLiteral("filter:overlay:all"), l10n.hardwareAnyOverlay(), std::nullopt,
                 !m_filter.overlay, [this](bool) { chooseOverlay(std::nullopt, true); }}};
        // The key is made from the wire string, for example "filter:overlay:half", so it stays the
        // same when the label changes with the language.
        for (HingeOverlay overlay : allHingeOverlays())
            overlays.append(Chip{QStringLiteral("filter:overlay:") + wireOf(overlay),
                                 localizedLabel(overlay, l10n), std::nullopt,
                                 m_filter.overlay == overlay,
                                 [this, overlay](bool on) { chooseOverlay(overlay, on); }});
        groups.append(overlays);
    }
    m_chips->setGroups(groups);
}

void HardwareScreen::chooseType(std::optional<HardwareType> type, bool on)
{
    HardwareFilterNotifier &filter = m_container.notifier(hardwareFilterProvider);
    // Both sides must be empty for this path. Choosing "all" while hinges are chosen has no type
    // but a set filter, so it goes on and clears the kind.
    if (!type && !m_filter.hardwareType) {
        // "All types" again: nothing changes but the list is read afresh.
        runUnawaited([this] { return m_container.notifier(hardwareControllerProvider).refresh(); });
        return;
    }
    // Switching off the chosen chip arrives with `on` false and clears the kind: tapping hinge a
    // second time sets no value, the same as choosing "all".
    filter.setHardwareType(on ? type : std::nullopt);
}

void HardwareScreen::chooseOverlay(std::optional<HingeOverlay> overlay, bool on)
{
    m_container.notifier(hardwareFilterProvider).setOverlay(on ? overlay : std::nullopt);
}

QWidget *HardwareScreen::emptyView() const
{
    // The callbacks below capture this reference and not the screen, so they do not depend on the
    // screen's lifetime.
    Container &container = m_container;
    ListEmptyView::Content content;
    content.icon = glyph::hardware;
    content.refresh = [&container] {
        return container.notifier(hardwareControllerProvider).refresh();
    };
    // Tells a search or filter without matches from an empty catalogue; clearFilter is set only in
    // the first case.
    if (m_filter.isFiltered()) {
        content.title = m_l10n->hardwareEmptyFilteredTitle();
        content.message = m_l10n->hardwareEmptyFilteredMessage();
        // The search goes with the rest, so the field never shows a search that is not applied.
        QPointer<AppSearchField> search = m_search;
        content.clearFilter = [&container, search] {
            container.notifier(hardwareFilterProvider).clear();
            // The guarded pointer turns null when the field is destroyed, so a late call clears
            // just the filter.
            if (search)
                search->edit()->clear();
        };
    } else {
        content.title = m_l10n->hardwareEmptyTitle();
        content.message = m_l10n->hardwareEmptyMessage();
    }
    content.tone = StateTone::neutral;
    // Made without a parent, so the caller has to take ownership of it.
    auto *view = new ListEmptyView(*m_l10n, std::move(content));
    view->setObjectName(QStringLiteral("hardwareEmpty"));
    return view;
}

} // namespace tavrik
