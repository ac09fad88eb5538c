#pragma once

#include "core/design/cards/app_card.h"
#include "core/status/status_intent.h"

#include <optional>

namespace tavrik {

class KpiBody;

// A key figure on a card: the icon and label in a row, and below it the number counting up in
// displaySmall, "—" for a missing value, or a placeholder box while loading. Coloured by its
// intent, else primary. Read by assistive technology as one node.
class KpiTile : public AppCard
{
    Q_OBJECT
public:
    struct Content
    {
        QString label;
        std::optional<long long> value;
        char32_t icon = 0;
        std::optional<StatusIntent> intent;
        Action onTap;
        bool loading = false;
    };

    explicit KpiTile(Content content, QWidget *parent = nullptr);

    // The height a tile needs at a text scale (the installed theme's when not given) when its label
    // stands on one line; a longer label makes the tile taller (heightForWidth).
    static double heightFor(double textScale);
    static double heightFor();

    void setValue(std::optional<long long> value);
    void setLoading(bool loading);
    // What the tile shows as its figure: the number so far, "—", or nothing while loading.
    QString figureText() const;
    QString label() const;

private:
    KpiBody *m_body;
};

} // namespace tavrik
