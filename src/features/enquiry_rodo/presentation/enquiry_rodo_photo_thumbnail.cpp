/*
 * Draws a square photo tile and reads the small pixmap it shows. decode() is static and apart from
 * the widget, so a caller can read the picture first and hand the result, or nothing yet, to the
 * constructor. The accepted flag picks what sits in the top right corner: a tick painted by
 * paintEvent(), or a remove button whose place removeSpot() gives to both the constructor and the
 * painting.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_photo_thumbnail.h"

#include "core/design/controls/icon_button.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace tavrik {

QPixmap EnquiryRodoPhotoThumbnail::decode(const QString &path, int edge)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty()) {
        // Decode just enough pixels to cover the square (JPEG scales while decoding).
        const QSize scaled = full.scaled(QSize(edge, edge) * 2, Qt::KeepAspectRatioByExpanding);
        // A 4000×3000 photo with an edge of 88 is read at 234×176, so its smaller side covers
        // twice the edge. The target is square, so a quarter turn by the auto transform still
        // leaves both sides large enough. Smaller pictures are not scaled up, and one of unknown
        // size is read whole.
        if (scaled.width() < full.width())
            reader.setScaledSize(scaled);
    }
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

EnquiryRodoPhotoThumbnail::EnquiryRodoPhotoThumbnail(std::optional<QPixmap> picture, bool accepted,
                                                     std::function<void()> remove,
                                                     const QString &removeTip)
    : m_picture(std::move(picture))
    , m_accepted(accepted)
{
    setObjectName(QStringLiteral("enquiryRodoThumbnail"));
    // The size must be set before removeSpot() is called below, as that works from width().
    setFixedSize(side, side);
    setProperty("accepted", accepted);
    if (!accepted) {
        auto *button = new IconButton(glyph::close, removeTip, 14, this);
        button->setObjectName(QStringLiteral("enquiryRodoRemovePhoto"));
        button->setIconColor(TextColor::normal);
        button->setFixedSize(removeSide, removeSide);
        button->move(removeSpot().topLeft().toPoint());
        connect(button, &IconButton::clicked, this, [remove] { remove(); });
    }
}

void EnquiryRodoPhotoThumbnail::paintEvent(QPaintEvent *)
{
    const ColorScheme &c = ThemeHost::current().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(clip, c.surfaceContainerHighest);
    if (m_picture && !m_picture->isNull()) {
        // The clip is dropped again before the outline is drawn; otherwise the half of the stroke
        // outside the path would be cut off.
        painter.save();
        painter.setClipPath(clip);
        const QSize scaled = m_picture->size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        painter.drawPixmap(
            QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled),
            *m_picture);
        painter.restore();
    } else {
        paintIcon(painter, QRectF(rect()), glyph::image, 28, c.onSurfaceVariant);
    }
    painter.setPen(QPen(c.outlineVariant, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clip);
    if (!m_accepted) {
        // The remove button's own backing: its "×" stays readable on any picture.
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.surface);
        painter.drawEllipse(removeSpot());
    }
    if (m_accepted) {
        const QRectF badge(width() - 24, 4, 20, 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.primary);
        painter.drawEllipse(badge);
        painter.setPen(c.onPrimary);
        painter.drawText(badge, Qt::AlignCenter, QStringLiteral("✓"));
    }
}

QRectF EnquiryRodoPhotoThumbnail::removeSpot() const
{
    // With a side of 88 this spans x 62 to 86 and y 2 to 26.
    return QRectF(width() - removeSide - 2, 2, removeSide, removeSide);
}

} // namespace tavrik
