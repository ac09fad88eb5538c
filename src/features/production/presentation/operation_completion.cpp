#include "features/production/presentation/operation_completion.h"

#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"
#include "l10n/whole_figure.h"

#include <QLocale>

#include <cmath>

namespace tavrik::operationCompletion {

double initialGoodQuantity(double quantity, double completedQty)
{
    return std::max(0.0, figureDifference(quantity, completedQty));
}

QString quantityText(double quantity, const AppLocalizations &l10n)
{
    // Beyond the range of figures no form of the language holds it: its plain digits stay in
    // the field (never an exponent), where the preview tells that it counts no pay.
    if (!wholeFigure(quantity, FigureRounding::towardZero))
        return QLocale::c().toString(quantity, 'f', QLocale::FloatingPointShortest);
    return lookupDisplayFormats(l10n.localeName())->measure(quantity);
}

NumberPrefill goodQuantityPrefill(double quantity, double completedQty,
                                  const AppLocalizations &l10n)
{
    const double open = initialGoodQuantity(quantity, completedQty);
    return {open, quantityText(open, l10n)};
}

TypedNumber readQuantity(const QString &text, const AppLocalizations &l10n)
{
    return TypedNumber::read(text, l10n, NumberBound::zeroOrMore);
}

std::optional<QString> piecePreview(const QString &goodText, const AppLocalizations &l10n)
{
    const TypedNumber typed = readQuantity(goodText, l10n);
    // A quantity with more digits than a figure keeps has no pay the preview could count.
    if (typed.refusal() == NumberRefusal::tooLarge)
        return QStringLiteral("Сдельно: ") + noFigure;
    const std::optional<double> good = typed.value();
    if (!good || *good <= 0)
        return std::nullopt;
    // The money form of the preview's language: tenge as they stand, grouped.
    const double amount = *good * pieceRate;
    if (!wholeFigure(amount, FigureRounding::halfAwayFromZero))
        return QStringLiteral("Сдельно: ") + noFigure;
    return QStringLiteral("Сдельно: ~") + lookupDisplayFormats(QStringLiteral("ru"))->tenge(amount);
}

Outcome outcomeOf(const CompleteOperationResult &result, const QString &title,
                  const AppLocalizations &l10n)
{
    if (result.status == QLatin1String("completed") || result.status == QLatin1String("ok"))
        return {l10n.operationCompleted(title), true};
    if (result.alreadyComplete())
        return {l10n.operationAlreadyComplete(), true};
    const QString message = result.message.value_or(QString());
    return {message.isEmpty() ? l10n.operationCannotComplete() : message, false};
}

} // namespace tavrik::operationCompletion
