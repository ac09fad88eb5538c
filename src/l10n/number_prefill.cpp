/*
 * Decides whether a field still stands for its prefilled figure or for what was typed, by
 * comparing trimmed texts.
 */
#include "l10n/number_prefill.h"

namespace tavrik {

NumberPrefill::NumberPrefill(double figure, QString text)
    : m_figure(figure)
    , m_text(std::move(text))
{
}

std::optional<double> NumberPrefill::figureOf(const QString &fieldText,
                                              std::optional<double> typed) const
{
    // An empty prefill never matches, so a cleared field yields typed.
    if (m_figure && !m_text.isEmpty() && fieldText.trimmed() == m_text.trimmed())
        return m_figure;
    return typed;
}

} // namespace tavrik
