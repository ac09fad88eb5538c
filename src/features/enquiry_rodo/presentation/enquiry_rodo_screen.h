#pragma once

#include "core/state/container.h"
#include "features/enquiry_rodo/domain/customer_candidate.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_step.h"
#include "features/enquiry_rodo/domain/picked_photo.h"

#include <QDate>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

#include <memory>
#include <optional>

class QComboBox;
class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class AppScreenHost;
class DatePickerPanel;
class Router;
class WatchScope;
class WriteRun;
struct EnquiryRodoPipelineData;
struct TeamMember;

// What the user typed and chose in the four sections of one capture. It lives while that
// capture is chosen, so a reload of the pipeline shows the sections again with it. Whether a
// step's write runs is not part of it: that belongs to the capture for as long as the screen
// lives (EnquiryRodoScreen::isWriting).
struct EnquiryRodoFormState
{
    // Enquiry.
    QString customerName;
    std::optional<QString> measurer;
    std::optional<QList<CustomerCandidate>> candidates; // the last ambiguity's
    std::optional<QString> enquiryError;
    // Measurement.
    QString dimensions, notes, address, city;
    QList<PickedPhoto> photos;
    QStringList acceptedPhotoNames; // stored names of photos the server already took
    QList<PickedPhoto> acceptedPhotos;
    std::optional<QString> measurementError, photoError;
    // Proposal.
    QString itemName, description, quantity = QStringLiteral("1"), unitPrice;
    std::optional<QString> proposalError;
    // Order.
    std::optional<QDate> deliveryDate;
    std::optional<QString> orderError;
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

    // Whether the write of that step runs for the capture shown: from the press until it ended
    // and the pipeline it changed was read again.
    bool isWriting(EnquiryRodoStep step) const;

    // A decoded thumbnail of a picked photo, once read (empty when it could not be read).
    std::optional<QPixmap> thumbnail(const QString &path) const;
    // Reads a picture at thumbnail size without loading the whole image.
    static QPixmap decodeThumbnail(const QString &path, int side);

    static constexpr int thumbnailSide = 88;

private:
    enum class FrameKind { loading, failed, empty, list };
    struct Frame;

    void render();
    void update();
    void buildFrame(FrameKind kind);
    QWidget *frameBody(FrameKind kind);
    void buildSelector();
    void updateSelector();
    void updatePipeline();
    void updatePipelinePieces();
    QWidget *pipelineBody();
    QWidget *unreadNotice(const QString &message);
    int unreadStep() const;
    // Each section's builder also sets how its changing parts follow the form.
    QWidget *enquirySection(std::function<void()> &refresh);
    QWidget *ambiguityCard(const QList<CustomerCandidate> &candidates);
    QWidget *measurerPicker(const QList<TeamMember> &offered);
    QWidget *measurementSection(std::function<void()> &refresh);
    QWidget *photoStrip();
    QWidget *proposalSection(std::function<void()> &refresh);
    QWidget *orderSection(std::function<void()> &refresh);
    void convert(std::optional<QString> customer, std::optional<QString> newName);
    void pickPhotos(bool camera);
    void recordMeasurement();
    void draftProposal();
    void acceptOrder();
    void chooseDate();
    void decodeNextThumbnail();
    void formChanged(); // an action ended: show the form state again
    void reloadPipeline();
    // The run of that step's write for the capture shown, made at its first use. Each capture
    // has its own: one chosen again while its write runs still shows it busy.
    WriteRun *writesFor(EnquiryRodoStep step);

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
    bool m_prefilled = false;
    QPointer<DatePickerPanel> m_datePanel;
    QHash<QString, WriteRun *> m_writes; // by capture and step
    struct Shown;
    std::unique_ptr<Shown> m_shown;
    std::unique_ptr<Frame> m_frame;
};

} // namespace tavrik
