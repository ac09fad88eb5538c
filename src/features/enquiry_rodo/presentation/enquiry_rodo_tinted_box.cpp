/*
 * Chooses a box's colours by its tone. The base is given a function of the scheme instead of
 * finished colours, so the tint is worked out from whichever scheme is passed in.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_tinted_box.h"

#include "core/design/theme/color_scheme.h"

namespace tavrik {

namespace {

TintedBox::Tint enquiryTint(EnquiryRodoTintedBox::Tone tone, const ColorScheme &c)
{
    // Takes the colour by value, so the scheme's own entry keeps its alpha.
    const auto translucent = [](QColor colour, double alpha) {
        colour.setAlphaF(alpha);
        return colour;
    };
    switch (tone) {
    case EnquiryRodoTintedBox::Tone::primary:
        return {translucent(c.primaryContainer, 0.35), translucent(c.primary, 0.3)};
    case EnquiryRodoTintedBox::Tone::warning:
        return {translucent(c.errorContainer, 0.5), translucent(c.error, 0.3)};
    case EnquiryRodoTintedBox::Tone::done:
        break;
    }
    return {c.surfaceContainerHighest};
}

} // namespace

EnquiryRodoTintedBox::EnquiryRodoTintedBox(Tone tone, QWidget *parent)
    : TintedBox([tone](const ColorScheme &c) { return enquiryTint(tone, c); }, parent)
{
}

} // namespace tavrik
