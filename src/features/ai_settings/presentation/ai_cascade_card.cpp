/*
 * Shows the order in which the server asks the providers as a card with one row per step, and
 * hides itself when there are no steps. render() reads the texts and the steps through the watch
 * scope and stores them; build() then makes the whole card anew from the stored steps. A theme
 * change goes straight to build(), since the data is the same and only the look differs. m_card is
 * null exactly while nothing is shown after a build, and the theme handler relies on that.
 */
#include "features/ai_settings/presentation/ai_cascade_card.h"

#include "core/design/cards/app_card.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/text_room.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/watch_scope.h"
#include "features/ai_settings/application/ai_settings_providers.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrik {

AiCascadeCard::AiCascadeCard(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("aiCascade"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The error text's colour is fixed when the card is built, so a new theme needs a rebuild.
    // Without a card there is nothing to recolour.
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, [this] {
        if (m_l10n && m_card)
            build(*m_l10n);
    });
    // The first render comes after the layout is set up, because build() adds the card to
    // m_layout.
    m_scope->render();
}

void AiCascadeCard::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const AsyncValue<QList<AiCascadeStep>> cascade = m_scope->watch(aiCascadeProvider);
    QList<AiCascadeStep> steps;
    // While loading or after an error the steps count as empty, even if an earlier value is still
    // held, so the card hides instead of showing an outdated order.
    if (const QList<AiCascadeStep> *value = cascade.valueOrNull();
        value && !cascade.isLoading() && !cascade.hasError())
        steps = *value;
    // Rebuilding destroys and recreates every row, so it is skipped when neither the steps nor the
    // texts changed.
    if (steps == m_steps && l10n == m_l10n)
        return;
    m_steps = steps;
    m_l10n = l10n;
    build(*l10n);
}

void AiCascadeCard::build(const AppLocalizations &l10n)
{
    // Deleting the card also takes it out of m_layout. The pointer is cleared at once because the
    // empty case below returns without a new card, and the next build would otherwise delete the
    // old one twice.
    delete m_card;
    m_card = nullptr;
    if (m_steps.isEmpty()) {
        hide();
        return;
    }
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new TextBlock(l10n.aiSettingsCascadeTitle(), TextRole::titleSmall));
    auto *explanation = new TextBlock(l10n.aiSettingsCascadeExplanation(), TextRole::bodySmall);
    explanation->setColorRole(TextColor::onSurfaceVariant);
    column->addWidget(explanation);
    column->addSpacing(8);

    const AppTheme &theme = ThemeHost::current();
    for (const AiCascadeStep &step : m_steps) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("aiCascadeStep"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 6, 0, 6);
        line->setSpacing(12);
        auto *position = new TextBlock(QString::number(step.position), TextRole::labelLarge);
        position->setObjectName(QStringLiteral("aiCascadePosition"));
        position->setColorRole(TextColor::primary);
        position->setMinimumWidth(20);
        line->addWidget(position, 0, Qt::AlignTop);

        // This layout starts without a parent; addLayout below places it in the row, which then
        // becomes the parent of the texts.
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *provider = new TextBlock(step.provider, TextRole::bodyMedium);
        provider->setMaxLines(textRoom::nameLines);
        texts->addWidget(provider);
        auto *model = new TextBlock(step.model, TextRole::bodySmall);
        model->setColorRole(TextColor::onSurfaceVariant);
        model->setMaxLines(textRoom::nameLines);
        texts->addWidget(model);
        // An error text left on a step whose last call succeeded is not shown.
        if (!step.lastOk && !step.lastError.isEmpty()) {
            auto *error = new TextBlock(step.lastError, TextRole::bodySmall);
            error->setObjectName(QStringLiteral("aiCascadeError"));
            error->setColor(theme.statusColors().danger);
            error->setMaxLines(textRoom::titleLines);
            texts->addWidget(error);
        }
        // The stretch of 1 gives the texts the spare width, which keeps the position at the left
        // and the chip at the right edge.
        line->addLayout(texts, 1);
        if (step.free)
            line->addWidget(new StatusChip(l10n.aiSettingsFree(), StatusIntent::success, true), 0,
                            Qt::AlignVCenter);
        column->addWidget(row);
    }
    m_card = new AppCard(inner);
    m_layout->addWidget(m_card);
    // Undoes the hide() of an earlier build that had no steps.
    show();
}

} // namespace tavrik
