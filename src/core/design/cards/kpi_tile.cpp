/*
 * Puts the painted body into a card and passes value and loading changes on to it, keeping no copy
 * of them. The body takes its own height hint from the static height calculation here, so the two
 * must change together.
 */
#include "core/design/cards/kpi_tile.h"

#include "core/design/cards/kpi_body.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/theme_host.h"

namespace tavrik {

// The body is created inside the base class initialiser, before m_body exists, and is fetched back
// through child(). The static cast relies on the card's child being that same widget.
KpiTile::KpiTile(Content content, QWidget *parent)
    : AppCard(
          new KpiBody(content.label, content.value, content.icon, content.intent, content.loading),
          std::move(content.onTap), {16, 16, 16, 16}, false, parent)
    , m_body(static_cast<KpiBody *>(child()))
{
    // Grows to the height its label needs at its width; a row of tiles takes its tallest.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

double KpiTile::heightFor(double textScale)
{
    const TextTheme styles = AppTypography::textTheme(Brightness::light);
    const double label = styles[TextRole::labelMedium].lineHeight(textScale);
    const double figure = styles[TextRole::displaySmall].lineHeight(textScale);
    // The 8 is the gap between the rows and has to equal rowGap in the body. If the label line is
    // 30 and taller than the icon, a 44 px figure gives 30 + 8 + 44 = 82 plus both paddings.
    return std::max<double>(tokens::iconSize, label) + 8 + figure + 2 * tokens::cardPadding;
}

double KpiTile::heightFor()
{
    return heightFor(ThemeHost::current().textScale());
}

void KpiTile::setValue(std::optional<long long> value)
{
    m_body->setValue(value);
}

void KpiTile::setLoading(bool loading)
{
    m_body->setLoading(loading);
}

QString KpiTile::figureText() const
{
    return m_body->figureText();
}

QString KpiTile::label() const
{
    return m_body->label();
}

} // namespace tavrik
