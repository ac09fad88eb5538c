#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrik {

// A picked photo's square: the picture once read (a placeholder until then), and a remove
// button unless the server already took it.
class EnquiryRodoPhotoThumbnail : public QWidget
{
public:
    static constexpr int side = 88;

    // Reads a picture at thumbnail size without loading the whole image (empty when it could
    // not be read).
    static QPixmap decode(const QString &path, int edge);

    EnquiryRodoPhotoThumbnail(std::optional<QPixmap> picture, bool accepted,
                              std::function<void()> remove, const QString &removeTip);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int removeSide = 24;
    QRectF removeSpot() const;

    std::optional<QPixmap> m_picture;
    bool m_accepted;
};

} // namespace tavrik
