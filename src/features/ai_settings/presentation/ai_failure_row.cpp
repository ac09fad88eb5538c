/*
 * Shows a failure message with a retry button, and turns an exception into text fit for such a
 * row. The constructor lays out the icon, message and button and ties the callback to the click.
 * textOf uses no field of the row, so the message can be worked out before a row exists.
 */
#include "features/ai_settings/presentation/ai_failure_row.h"

#include "core/api/frappe_exception.h"
#include "core/design/controls/app_icon.h"
#include "core/design/controls/glyph_icon.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/design_properties.h"
#include "core/design/theme/design_strings.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace tavrik {

AiFailureRow::AiFailureRow(const QString &message, const QString &retryLabel,
                           std::function<void()> retry, QWidget *parent)
    : QWidget(parent)
    , m_message(new TextBlock(message, TextRole::bodyMedium))
    , m_retry(new QPushButton(retryLabel))
{
    setObjectName(QStringLiteral("aiFailureRow"));
    const AppTheme &theme = ThemeHost::current();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *icon = new AppIcon(glyph::error, 20);
    icon->setColorRole(TextColor::error);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    m_message->setColorRole(TextColor::error);
    row->addWidget(m_message, 1, Qt::AlignVCenter);
    m_retry->setObjectName(QStringLiteral("aiFailureRetry"));
    m_retry->setProperty(design::buttonVariant, QStringLiteral("text"));
    m_retry->setIcon(glyphIcon(glyph::refresh, 18, theme.colors().primary));
    m_retry->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_retry, 0, Qt::AlignVCenter);
    // The callback is moved into the connection and lives as long as it does; with an empty one
    // the click does nothing.
    connect(m_retry, &QPushButton::clicked, this, [retry = std::move(retry)] {
        if (retry)
            retry();
    });
}

QString AiFailureRow::message() const
{
    return m_message->text();
}

QString AiFailureRow::textOf(std::exception_ptr failure, const QString &fallback)
{
    if (!failure)
        return fallback;
    try {
        // Rethrowing is how the type behind an exception_ptr is found. The handlers are tried in
        // order, so an unconfirmed write is matched before the broader types.
        std::rethrow_exception(failure);
    } catch (const UnconfirmedWriteFailure &) {
        return DesignStrings::current().writeUnconfirmed;
    } catch (const FrappeException &e) {
        return e.message();
    } catch (const std::exception &e) {
        // An empty what() gives the fallback instead of a blank message.
        const QString text = QString::fromUtf8(e.what());
        return text.isEmpty() ? fallback : text;
    } catch (...) {
        return fallback;
    }
}

} // namespace tavrik
