/*
 * Paints a rounded box in the error colours around one text and shows itself only while a text is
 * set. The theme signal recolours the text and asks for a repaint, and painting reads the
 * background from the current theme.
 */
#include "features/auth/presentation/error_box.h"

#include "core/design/controls/text_block.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrik {

ErrorBox::ErrorBox(QWidget *parent)
    : QWidget(parent)
    , m_text(new TextBlock({}, TextRole::bodySmall))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(m_text);
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, &ErrorBox::followTheme);
    // The signal reports later changes only, so the first colours are set by hand.
    followTheme();
    hide();
}

// Visibility depends on whether a value is present, not on its length: an empty string still shows
// the box, and only std::nullopt hides it. The accessible name follows the text for screen
// readers.
void ErrorBox::setText(const std::optional<QString> &text)
{
    m_shown = text;
    m_text->setText(text.value_or(QString()));
    setAccessibleName(text.value_or(QString()));
    setVisible(text.has_value());
}

void ErrorBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), tokens::controlRadius, tokens::controlRadius);
    painter.fillPath(shape, ThemeHost::current().colors().errorContainer);
}

void ErrorBox::followTheme()
{
    m_text->setColor(ThemeHost::current().colors().onErrorContainer);
    update();
}

} // namespace tavrik
