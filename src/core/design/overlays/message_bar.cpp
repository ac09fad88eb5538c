/*
 * Shows one message as a rounded band over its parent widget, with an optional action button and
 * an optional timer. The timeout, both buttons and dismiss() end in close(), which takes effect
 * once: it hides the bar, emits closed and schedules the deletion. place() works from the parent's
 * size at that moment and the class does not call it itself, so the bar follows a resize only when
 * place() is called again.
 */
#include "core/design/overlays/message_bar.h"

#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace tavrik {

namespace {

constexpr int margin = 16;
constexpr int maxWidth = 672;

} // namespace

MessageBar::MessageBar(const QString &message, std::optional<Action> action,
                       std::optional<std::chrono::milliseconds> displayTime, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
    , m_persistent(!displayTime)
{
    setAccessibleName(message);
    // Its controls' focus ring takes the colours that read on the inverse surface it paints.
    setProperty(design::surface, QStringLiteral("inverse"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 4, 8, 4);
    row->setSpacing(4);
    auto *text = new TextBlock(message, TextRole::bodyMedium);
    text->setColorRole(TextColor::onInverseSurface);
    row->addWidget(text, 1, Qt::AlignVCenter);
    // A bar without an action gets no close button either.
    if (action) {
        m_actionButton = new QPushButton(action->label);
        m_actionButton->setProperty(design::buttonVariant, QStringLiteral("inverse"));
        const std::function<void()> run = action->run;
        connect(m_actionButton, &QPushButton::clicked, this, [this, run] {
            // Closed first, so closed has been emitted before the action runs and perhaps shows a
            // message of its own. The deletion is only scheduled, so the captured function is
            // still there to call.
            close();
            if (run)
                run();
        });
        row->addWidget(m_actionButton, 0, Qt::AlignVCenter);
        // Closing by hand stands in for swiping the bar away.
        auto *dismiss = new IconButton(glyph::close, QString(), 20);
        dismiss->setIconColor(TextColor::onInverseSurface);
        connect(dismiss, &QToolButton::clicked, this, &MessageBar::close);
        row->addWidget(dismiss, 0, Qt::AlignVCenter);
    }
    setMinimumHeight(48);
    if (displayTime) {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &MessageBar::close);
        m_timer.start(*displayTime);
    }
}

void MessageBar::close()
{
    if (m_closing)
        return;
    // Set before the signal, so a slot that calls dismiss() does not close the bar twice.
    m_closing = true;
    m_timer.stop();
    hide();
    Q_EMIT closed();
    deleteLater();
}

void MessageBar::place()
{
    QWidget *window = parentWidget();
    if (!window)
        return;
    // A parent 1000 wide gives min(968, 672) = 672, centred at x = 164; one 400 wide gives 368 at
    // x = 16.
    const int width = std::min(window->width() - 2 * margin, maxWidth);
    // The minimum height of 48 also covers the -1 that heightForWidth() gives when the height does
    // not depend on the width. A taller bar grows upwards, as its bottom edge stays 16 above the
    // parent's.
    const int height = std::max(minimumHeight(), heightForWidth(width));
    setGeometry((window->width() - width) / 2, window->height() - margin - height, width, height);
    raise();
}

void MessageBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeHost::current().colors().inverseSurface);
    painter.drawRoundedRect(QRectF(rect()), tokens::controlRadius, tokens::controlRadius);
}

} // namespace tavrik
