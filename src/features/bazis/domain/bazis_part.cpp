/*
 * Reads one part, taking its dimensions as sent, without converting units or checking ranges.
 */
#include "features/bazis/domain/bazis_part.h"

#include "features/bazis/domain/bazis_reading.h"

namespace tavrik {

BazisPart BazisPart::fromJson(const QJsonObject &object)
{
    BazisPart read;
    read.block = bazis::optionalText(object.value(QLatin1String("block")));
    read.name = bazis::requiredText(object.value(QLatin1String("name")));
    read.code = bazis::optionalText(object.value(QLatin1String("code")));
    read.kind = bazis::optionalText(object.value(QLatin1String("kind")));
    read.length = bazis::decimal(object.value(QLatin1String("length")));
    read.width = bazis::decimal(object.value(QLatin1String("width")));
    read.thickness = bazis::decimal(object.value(QLatin1String("thickness")));
    read.qty = bazis::decimal(object.value(QLatin1String("qty")));
    // Blank and null entries are dropped, so ["A", null, " "] gives just "A" and positions in the
    // list do not match the reply's.
    read.edges = bazis::textList(object.value(QLatin1String("edges")));
    return read;
}

} // namespace tavrik
