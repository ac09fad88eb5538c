#pragma once

#include "features/enquiry_rodo/presentation/enquiry_rodo_section.h"

#include <QHash>
#include <QPixmap>
#include <QStringList>

namespace tavrik {

class ImagePickerService;

// Step 2: what was measured (dimensions, notes, the place) and the photos taken, recorded for
// the enquiry; the photos go up one by one before the measurement is recorded.
class EnquiryRodoMeasurementSection : public EnquiryRodoSection
{
public:
    explicit EnquiryRodoMeasurementSection(EnquiryRodoSectionHost &host);

    QString shapeKey() const override;
    QWidget *build(std::function<void()> &refresh) override;

private:
    QWidget *photoStrip();
    void decodeNextThumbnail();
    void pickPhotos(bool camera);
    static QCoro::Task<> pick(QPointer<EnquiryRodoMeasurementSection> self,
                              std::shared_ptr<EnquiryRodoFormState> form,
                              std::shared_ptr<ImagePickerService> picker,
                              std::shared_ptr<const AppLocalizations> l10n, bool camera);
    void recordMeasurement();

    // Decoded thumbnails of picked photos by path (empty when one could not be read).
    QHash<QString, QPixmap> m_thumbnails;
    QStringList m_toDecode;
    bool m_decoding = false;
};

} // namespace tavrik
