/*
 * Builds the top of a sign-in form: the logo, a 16 px gap and the tagline. The returned layout has
 * no margins or spacing, so the caller adds every gap below itself. The column must not have a
 * layout yet.
 */
#include "features/auth/presentation/branded_column.h"

#include "core/design/controls/app_logo.h"
#include "core/design/controls/text_block.h"

#include <QVBoxLayout>

namespace tavrik {

QVBoxLayout *brandedColumn(QWidget *column, TextBlock *tagline)
{
    tagline->setColorRole(TextColor::onSurfaceVariant);
    tagline->setAlignment(Qt::AlignHCenter);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AppLogo(LogoLayout::lockup, 240), 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(tagline);
    return layout;
}

} // namespace tavrik
