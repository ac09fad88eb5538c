/*
 * Text and visibility change together in setText. The colours of the text and icon are pushed to
 * them by followTheme, once at construction and again on each theme change, while the background
 * is read from the theme at every paint.
 */
#include "core/design/controls/error_box.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/theme_host.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace tavrik {

ErrorBox::ErrorBox(QWidget *parent)
    : QWidget(parent)
    , m_text(new TextBlock({}, TextRole::bodySmall))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addWidget(m_text, 1);
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, &ErrorBox::followTheme);
    followTheme();
    hide();
}

void ErrorBox::setText(const std::optional<QString> &text)
{
    m_shown = text;
    m_text->setText(text.value_or(QString()));
    setAccessibleName(text.value_or(QString()));
    // Only an absent value hides the box; a present but empty string still shows it.
    setVisible(text.has_value());
}

void ErrorBox::setIcon(char32_t icon)
{
    // Made on first use and placed before the text. It was not there for the colouring done at
    // construction, so followTheme runs again.
    if (!m_icon) {
        m_icon = new AppIcon(icon, 20);
        static_cast<QHBoxLayout *>(layout())->insertWidget(0, m_icon, 0, Qt::AlignTop);
        followTheme();
    }
    m_icon->setIcon(icon);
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
    if (m_icon)
        m_icon->setColor(ThemeHost::current().colors().onErrorContainer);
    update();
}

} // namespace tavrik
