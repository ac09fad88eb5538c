/*
 * Draws the result of the server's last check as up to three lines on a rounded box, in error
 * colours when there is an error text. The constructor settles the lines and the tint once; a new
 * status needs a new box, and only the theme colours are looked up again at each paint.
 */
#include "features/integration_settings/presentation/integration_status_box.h"

#include "core/design/controls/text_block.h"
#include "core/design/theme/theme_host.h"
#include "l10n/app_localizations.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tavrik {

// An empty error counts as none: "" gives no error line and no tint, while "timeout" gives both.
IntegrationStatusBox::IntegrationStatusBox(const AppLocalizations &l10n,
                                           const std::optional<QString> &status,
                                           const std::optional<QString> &error,
                                           const std::optional<QString> &checkedOn, QWidget *parent)
    : QWidget(parent)
    , m_tinted(error && !error->isEmpty())
{
    setObjectName(QStringLiteral("integrationStatusBox"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    if (status) {
        auto *line = new TextBlock(l10n.integrationLastStatusLabel(*status), TextRole::bodySmall);
        line->setObjectName(QStringLiteral("integrationStatus"));
        line->setWeight(600);
        column->addWidget(line);
    }
    // m_tinted is true only when error holds a value, so reading *error here is valid.
    if (m_tinted) {
        auto *line = new TextBlock(l10n.integrationLastErrorLabel(*error), TextRole::bodySmall);
        line->setObjectName(QStringLiteral("integrationError"));
        line->setColorRole(TextColor::error);
        column->addWidget(line);
    }
    if (checkedOn) {
        auto *line =
            new TextBlock(l10n.integrationLastCheckedLabel(*checkedOn), TextRole::bodySmall);
        line->setObjectName(QStringLiteral("integrationChecked"));
        line->setColorRole(TextColor::onSurfaceVariant);
        column->addWidget(line);
    }
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, qOverload<>(&QWidget::update));
}

void IntegrationStatusBox::paintEvent(QPaintEvent *)
{
    const ColorScheme &colors = ThemeHost::current().colors();
    QColor fill = colors.surfaceContainerHighest;
    QColor border = colors.outlineVariant;
    if (m_tinted) {
        fill = colors.errorContainer;
        // The alpha is set on a copy, so the shared scheme keeps its colour; at 0.12 the
        // background shows through.
        fill.setAlphaF(0.12);
        border = colors.error;
        border.setAlphaF(0.24);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill);
    painter.setPen(QPen(border, 1));
    // The half-unit inset keeps the whole border within the widget, where it would otherwise be
    // cut at the edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace tavrik
