#pragma once

#include "core/state/container.h"
#include "features/enquiry_rodo/domain/customer_candidate.h"
#include "features/enquiry_rodo/domain/picked_photo.h"

#include <QDate>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class AppScreenHost;
class Router;
class WatchScope;
struct EnquiryRodoPipelineData;

// What the user typed and chose in the four sections of one capture. It lives while that
// capture is chosen, so a reload of the pipeline shows the sections again with it.
struct EnquiryRodoFormState
{
    // Enquiry.
    QString customerName;
    std::optional<QString> measurer;
    std::optional<QList<CustomerCandidate>> candidates; // the last ambiguity's
    std::optional<QString> enquiryError;
    bool converting = false;
    // Measurement.
    QString dimensions, notes, address, city;
    QList<PickedPhoto> photos;
    QStringList acceptedPhotoNames; // stored names of photos the server already took
    QList<PickedPhoto> acceptedPhotos;
    std::optional<QString> measurementError, photoError;
    bool recording = false;
    // Proposal.
    QString itemName, description, quantity = QStringLiteral("1"), unitPrice;
    std::optional<QString> proposalError;
    bool drafting = false;
    // Order.
    std::optional<QDate> deliveryDate;
    std::optional<QString> orderError;
    bool accepting = false;
};

// The enquiry pipeline ("/enquiry-flow"): the newest captured requests, a choice of one, how
// far it has come in a stepper, and a section per step (enquiry, measurement, proposal, order)
// that performs it.
class EnquiryRodoScreen : public QWidget
{
    Q_OBJECT
public:
    EnquiryRodoScreen(Container &container, Router &router,
                      std::optional<QString> capture = std::nullopt, QWidget *parent = nullptr);
    ~EnquiryRodoScreen() override;

    // The capture whose pipeline is shown; none while the list has none.
    std::optional<QString> shownCapture() const { return m_shownCapture; }
    void chooseCapture(const QString &name);
    EnquiryRodoFormState &formState() { return *m_form; }

    // A decoded thumbnail of a picked photo, once read (empty when it could not be read).
    std::optional<QPixmap> thumbnail(const QString &path) const;
    // Reads a picture at thumbnail size without loading the whole image.
    static QPixmap decodeThumbnail(const QString &path, int side);

    static constexpr int thumbnailSide = 88;

private:
    void render();
    void rebuild();
    QWidget *body();
    QWidget *pipelineBody(const EnquiryRodoPipelineData &pipeline);
    QWidget *enquirySection(const EnquiryRodoPipelineData &pipeline);
    QWidget *measurementSection(const EnquiryRodoPipelineData &pipeline, bool enabled);
    QWidget *proposalSection(const EnquiryRodoPipelineData &pipeline, bool enabled);
    QWidget *orderSection(const EnquiryRodoPipelineData &pipeline, bool enabled);
    void convert(std::optional<QString> customer, std::optional<QString> newName);
    void pickPhotos(bool camera);
    void recordMeasurement(const EnquiryRodoPipelineData &pipeline);
    void draftProposal(const EnquiryRodoPipelineData &pipeline);
    void acceptOrder(const EnquiryRodoPipelineData &pipeline);
    void chooseDate();
    void decodeNextThumbnail();
    void formChanged(); // an action ended: show the form state again
    void reloadPipeline();

    friend struct EnquiryRodoActions;

    Container &m_container;
    Router &m_router;
    std::optional<QString> m_routeCapture;
    std::optional<QString> m_chosen;
    std::optional<QString> m_shownCapture;
    WatchScope *m_scope;
    std::unique_ptr<AppScreenHost> m_host;
    std::shared_ptr<EnquiryRodoFormState> m_form;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QHash<QString, QPixmap> m_thumbnails;
    QStringList m_toDecode;
    bool m_decoding = false;
    bool m_entered = false;
    quint64 m_shownKey = 0; // what the last build showed
    struct Shown;
    std::unique_ptr<Shown> m_shown;
};

} // namespace tavrik
