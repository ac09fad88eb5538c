#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// The tabs of the sales hub, in their order.
enum class SalesTab { deals, leads, customers, quotes };

QString salesTabName(SalesTab tab);
// The tab whose name equals the text exactly; deals for none or any other text.
SalesTab salesTabFromName(const std::optional<QString> &name);

} // namespace tavrik
