/*
 * Builds the card of the measurement step and carries out its actions: picking photos, decoding
 * their thumbnails and recording the result. Once there is a measurement or a proposal the card
 * only shows what was recorded; before that it lays out the input fields and hands back a refresh
 * closure that brings the widgets in line with the form and the running write. Typed text, picked
 * photos and accepted photos live in the shared form, while the thumbnail cache and its queue
 * belong to the section. Picking and uploading may outlast the section, so they hold the form by
 * shared pointer and the section by QPointer.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_measurement_section.h"

#include "core/design/controls/app_icon.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/glyph_icon.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/theme/design_properties.h"
#include "features/enquiry_rodo/data/image_picker_service_impl.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_pipeline_data.h"
#include "features/enquiry_rodo/domain/image_picker_permission_exception.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_parts.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_photo_thumbnail.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_slot.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrik {

namespace {

// Stands in the done box when there is no content to quote, which includes the case of a proposal
// without a measurement.
const QString measurementDone = QStringLiteral("Выполнен");

} // namespace

EnquiryRodoMeasurementSection::EnquiryRodoMeasurementSection(EnquiryRodoSectionHost &host)
    : EnquiryRodoSection(EnquiryRodoStep::Measurement, host)
{
}

// The key follows the same three cases as build: inactive, open and done. Typed text and picked
// photos are left out, since refresh and the fields handle those without a new card.
QString EnquiryRodoMeasurementSection::shapeKey() const
{
    const EnquiryRodoPipelineData &pipeline = this->pipeline();
    if (!pipeline.isEnquiryCreated())
        return QStringLiteral("inactive");
    // A proposal alone also closes this step, so a measurement that was skipped can no longer be
    // entered here.
    if (!pipeline.measurement && !pipeline.proposal)
        return QStringLiteral("open");
    // The separator keeps content and photo count apart: without it, content "a1" with 2 photos
    // and content "a" with 12 would both end in "a12". With only a proposal the key is plain
    // "done".
    return QStringLiteral("done") +
           (pipeline.measurement ? pipeline.measurement->content.value_or(QString()) + QChar(0x1f) +
                                       QString::number(pipeline.measurement->photoFileNames.size())
                                 : QString());
}

// The inactive and done cards return early and leave refresh untouched, because they show pipeline
// data alone. The order of the checks has to match shapeKey, or a key would stand for the wrong
// card.
QWidget *EnquiryRodoMeasurementSection::build(std::function<void()> &refresh)
{
    const AppLocalizations &l10n = this->l10n();
    const EnquiryRodoPipelineData &pipeline = this->pipeline();
    if (!pipeline.isEnquiryCreated())
        return enquiryRodo::inactiveSection(l10n, EnquiryRodoStep::Measurement);
    EnquiryRodoFormState &form = shownForm();
    const QString title = enquiryRodo::stepTitle(l10n, EnquiryRodoStep::Measurement);
    auto *content = new QWidget;
    auto *column = enquiryRodo::columnOf(content, 12);
    if (pipeline.measurement || pipeline.proposal) {
        // Missing content and empty content both become an empty string here, so the done box
        // needs one check for the two cases.
        const QString said = pipeline.measurement && pipeline.measurement->content
                                 ? *pipeline.measurement->content
                                 : QString();
        QWidget *below = nullptr;
        // The photo line is added only for a count above zero; otherwise below stays null, which
        // doneBox accepts.
        if (pipeline.measurement && !pipeline.measurement->photoFileNames.isEmpty()) {
            below = enquiryRodo::iconRow(
                new AppIcon(glyph::photoCamera, 16),
                TextBlock::styled(
                    l10n.enquiryRodoPhotosCount(int(pipeline.measurement->photoFileNames.size())),
                    TextRole::bodySmall, TextColor::onSurfaceVariant));
        }
        column->addWidget(enquiryRodo::doneBox(said.isEmpty() ? measurementDone
                                                              : l10n.enquiryRodoStepMeasurement() +
                                                                    QStringLiteral(": ") + said,
                                               std::nullopt, below));
        return activeCard(title, nullptr,
                          enquiryRodo::chipOf(EnquiryRodoStep::Measurement,
                                              l10n.enquiryRodoReplied(), StatusIntent::success),
                          content);
    }

    ErrorBox *error =
        enquiryRodo::errorBanner(form.measurementError, QStringLiteral("enquiryRodoError2"));
    column->addWidget(error);
    // The fields write each edit straight into the form's strings through the reference that
    // field() keeps. That is why refresh never sets their text, and why saving reads the form and
    // not the widgets.
    column->addWidget(enquiryRodo::field(l10n.enquiryRodoDimensions(),
                                         l10n.enquiryRodoDimensionsHint(), form.dimensions,
                                         QStringLiteral("enquiryRodoDimensions")));
    column->addWidget(enquiryRodo::field(l10n.enquiryRodoNotes(), l10n.enquiryRodoNotesHint(),
                                         form.notes, QStringLiteral("enquiryRodoNotes")));
    auto *address = enquiryRodo::field(l10n.enquiryRodoAddress(), l10n.enquiryRodoAddressHint(),
                                       form.address, QStringLiteral("enquiryRodoAddress"));
    auto *city = enquiryRodo::field(l10n.enquiryRodoCity(), l10n.enquiryRodoCityHint(), form.city,
                                    QStringLiteral("enquiryRodoCity"));
    column->addWidget(enquiryRodo::pairRow(address, 2, city, 1));
    auto *photosTitle = new QWidget;
    auto *photosRow = new QHBoxLayout(photosTitle);
    photosRow->setContentsMargins(0, 0, 0, 0);
    photosRow->addWidget(TextBlock::styled(l10n.enquiryRodoPhotos(), TextRole::titleSmall), 1);
    // Only the place is reserved here; refresh fills it with the number of photos.
    auto *count = new EnquiryRodoSlot(photosRow);
    column->addWidget(photosTitle);
    ErrorBox *photoError =
        enquiryRodo::errorBanner(form.photoError, QStringLiteral("enquiryRodoPhotoError"));
    column->addWidget(photoError);
    auto *take = new QPushButton(l10n.enquiryRodoTakePhoto());
    take->setObjectName(QStringLiteral("enquiryRodoTakePhoto"));
    take->setProperty(design::buttonVariant, QStringLiteral("tonal"));
    auto *gallery = new QPushButton(l10n.enquiryRodoFromGallery());
    gallery->setObjectName(QStringLiteral("enquiryRodoFromGallery"));
    gallery->setProperty(design::buttonVariant, QStringLiteral("outlined"));
    // Outside a dialog Qt leaves autoDefault off, and then Enter does nothing on a focused push
    // button.
    for (QPushButton *button : {take, gallery})
        button->setAutoDefault(true);
    setButtonGlyph(take, glyph::photoCamera);
    setButtonGlyph(gallery, glyph::photoLibrary);
    connect(take, &QPushButton::clicked, this, [this] { pickPhotos(true); });
    connect(gallery, &QPushButton::clicked, this, [this] { pickPhotos(false); });
    column->addWidget(enquiryRodo::pairRow(take, 1, gallery, 1));
    auto *strip = new EnquiryRodoSlot(column);
    auto *record =
        enquiryRodo::mainButton(l10n.enquiryRodoRecordMeasurement(),
                                QStringLiteral("enquiryRodoRecord"), isWriting(), glyph::done);
    connect(record, &QPushButton::clicked, this, [this] { recordMeasurement(); });
    column->addWidget(record);

    // The closure holds plain pointers to the widgets of this build, so it must not be called once
    // they are deleted. It asks for the shown form on each call instead of keeping the reference
    // taken above.
    refresh = [this, content, error, count, photoError, take, gallery, strip, record] {
        const EnquiryRodoFormState &form = shownForm();
        // The step can be used only while unreadStep is above its own number: 3 leaves it enabled,
        // 2 or less disables the whole content.
        const bool enabled = host().unreadStep() > 2;
        content->setEnabled(enabled);
        error->setText(form.measurementError);
        photoError->setText(form.photoError);
        const QString photos =
            form.photos.isEmpty() ? QString() : QString::number(form.photos.size());
        count->present(photos, [&]() -> QWidget * {
            return photos.isEmpty() ? nullptr : new StatusChip(photos, StatusIntent::info, true);
        });
        const bool recording = isWriting();
        // Picking is blocked during a write because recordMeasurement copies the photos to send at
        // its start; one added later would miss that attempt.
        take->setEnabled(!recording && enabled);
        gallery->setEnabled(!recording && enabled);
        // The key names whatever the strip draws, in order: each path, "+" once accepted and "*"
        // once decoded. With a.jpg accepted and decoded and b.jpg new, it holds a.jpg+* and then
        // b.jpg, each after a separator. Adding, removing, accepting or decoding a photo therefore
        // changes it.
        QString stripKey;
        for (const PickedPhoto &photo : form.photos)
            stripKey += QChar(0x1e) + photo.path +
                        (form.acceptedPhotos.contains(photo) ? QStringLiteral("+") : QString()) +
                        (m_thumbnails.contains(photo.path) ? QStringLiteral("*") : QString());
        strip->present(stripKey, [this]() -> QWidget * {
            return shownForm().photos.isEmpty() ? nullptr : photoStrip();
        });
        record->setBusy(recording);
        record->setEnabled(!recording && enabled);
    };
    return activeCard(title, nullptr,
                      enquiryRodo::chipOf(EnquiryRodoStep::Measurement, l10n.enquiryRodoOpen(),
                                          StatusIntent::warning),
                      content);
}

// Draws the form's photos from the thumbnail cache and queues the paths that are not in it yet.
// Since the cache outlives the strip, a rebuilt strip doesn't decode the same pictures again.
QWidget *EnquiryRodoMeasurementSection::photoStrip()
{
    const AppLocalizations &l10n = this->l10n();
    const EnquiryRodoFormState &form = shownForm();
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("enquiryRodoPhotoStrip"));
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(8);
    for (const PickedPhoto &photo : form.photos) {
        // No entry means not decoded yet, while an empty pixmap means decoding was tried and
        // failed. The failed one counts as found, so it is not queued again on each rebuild.
        const auto found = m_thumbnails.constFind(photo.path);
        const std::optional<QPixmap> picture =
            found == m_thumbnails.constEnd() ? std::nullopt : std::optional<QPixmap>(*found);
        // The strip can be rebuilt while a path still waits, and the same file can be picked
        // twice; the check keeps it in the queue once.
        if (!picture && !m_toDecode.contains(photo.path))
            m_toDecode.append(photo.path);
        stripRow->addWidget(new EnquiryRodoPhotoThumbnail(
            picture, form.acceptedPhotos.contains(photo),
            [this, photo] {
                // The position is looked up at the click, as earlier removals may have shifted it.
                // If the photo is already gone, indexOf gives -1 and nothing is removed.
                const qsizetype at = shownForm().photos.indexOf(photo);
                if (at >= 0)
                    shownForm().photos.removeAt(at);
                // Redrawing may replace the strip together with the thumbnail whose callback is
                // still running, so it waits for the next event-loop turn.
                QTimer::singleShot(0, this, [this] { host().formChanged(); });
            },
            l10n.enquiryRodoRemovePhoto()));
    }
    stripRow->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidget(strip);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFixedHeight(EnquiryRodoPhotoThumbnail::side + 14);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The flag allows one decoding chain at a time. A strip built while the chain runs only adds
    // to the queue, and the chain picks the new paths up.
    if (!m_decoding && !m_toDecode.isEmpty()) {
        m_decoding = true;
        QTimer::singleShot(0, this, [this] { decodeNextThumbnail(); });
    }
    return scroll;
}

// Decodes the head of the queue and schedules itself again until the queue is empty, then asks for
// a single redraw. Three new photos take four turns: three decode and the fourth redraws.
void EnquiryRodoMeasurementSection::decodeNextThumbnail()
{
    // One picture per event-loop turn, so picking many never freezes the window.
    if (m_toDecode.isEmpty()) {
        // Cleared before the redraw, because a strip built by it may queue new paths and must be
        // able to start a new chain.
        m_decoding = false;
        host().formChanged();
        return;
    }
    const QString path = m_toDecode.takeFirst();
    m_thumbnails.insert(path,
                        EnquiryRodoPhotoThumbnail::decode(path, EnquiryRodoPhotoThumbnail::side));
    QTimer::singleShot(0, this, [this] { decodeNextThumbnail(); });
}

// Takes the form, picker and texts now, so the photos go to the capture that was shown at the
// click even if the user moves to another one while picking.
void EnquiryRodoMeasurementSection::pickPhotos(bool camera)
{
    const QPointer<EnquiryRodoMeasurementSection> self(this);
    auto form = host().form();
    auto picker = host().container().read(imagePickerServiceProvider);
    auto l10n = host().l10n();
    runUnawaited(
        [self, form, picker, l10n, camera] { return pick(self, form, picker, l10n, camera); });
}

// Static, with its arguments by value, so the coroutine frame owns all it needs across a co_await
// and never relies on the section being alive.
QCoro::Task<> EnquiryRodoMeasurementSection::pick(QPointer<EnquiryRodoMeasurementSection> self,
                                                  std::shared_ptr<EnquiryRodoFormState> form,
                                                  std::shared_ptr<ImagePickerService> picker,
                                                  std::shared_ptr<const AppLocalizations> l10n,
                                                  bool camera)
{
    try {
        QList<PickedPhoto> picked;
        if (camera) {
            QCoro::Task<std::optional<PickedPhoto>> task = picker->pickImageFromCamera();
            if (std::optional<PickedPhoto> photo = co_await std::move(task))
                picked.append(*photo);
        } else {
            QCoro::Task<QList<PickedPhoto>> task = picker->pickMultiImage();
            picked = co_await std::move(task);
        }
        // Nothing picked changes nothing: an earlier photo error stays and no redraw is asked for.
        if (picked.isEmpty())
            co_return;
        // New photos join those picked before; only a pick that brought photos clears the old
        // error.
        form->photos.append(picked);
        form->photoError.reset();
    } catch (const ImagePickerPermissionException &) {
        // A denied permission has a text of its own, while other failures go through
        // failureMessage.
        form->photoError = l10n->enquiryRodoPickerDenied();
    } catch (...) {
        form->photoError = enquiryRodo::failureMessage(std::current_exception());
    }
    // The form has its photos or error by now in any case; only the redraw depends on the section.
    if (self)
        self->showAgainIfShown(form);
}

// Checks the form, then starts a write that sends the photos not yet accepted along with the
// measurement.
void EnquiryRodoMeasurementSection::recordMeasurement()
{
    EnquiryRodoFormState &form = shownForm();
    // These checks come before pipeline() is read and shownCapture() is dereferenced further down.
    // The isWriting check stops a second write from starting over a running one.
    if (isWriting() || !host().shownCapture() || !host().pipeline())
        return;
    const EnquiryRodoPipelineData &pipeline = this->pipeline();
    const QString dimensions = form.dimensions.trimmed();
    const QString notes = form.notes.trimmed();
    // Dimensions, notes or one photo is enough, but an address or city alone is not. Text of
    // spaces counts as empty because it was trimmed. No write starts here, so the redraw has to be
    // asked for directly.
    if (dimensions.isEmpty() && notes.isEmpty() && form.photos.isEmpty()) {
        form.measurementError = l10n().enquiryRodoDimensions();
        host().formChanged();
        return;
    }
    form.measurementError.reset();
    form.photoError.reset();
    // Empty dimensions and notes become nullopt, while address and city are passed as strings even
    // when empty. The accepted names are a copy of those known now; names that arrive during this
    // write go to the form.
    MeasurementRecordRequest request{form.address.trimmed(),
                                     form.city.trimmed(),
                                     enquiryRodo::nonEmpty(dimensions),
                                     pipeline.enquiry.value_or(QString()),
                                     enquiryRodo::nonEmpty(notes),
                                     form.acceptedPhotoNames};
    // Photos an earlier attempt got accepted are not sent again.
    QList<PickedPhoto> toSend;
    // With three photos picked and one accepted before, two are sent.
    for (const PickedPhoto &photo : form.photos)
        if (!form.acceptedPhotos.contains(photo))
            toSend.append(photo);
    const QString capture = *host().shownCapture();
    const QPointer<EnquiryRodoMeasurementSection> self(this);
    const std::shared_ptr<EnquiryRodoFormState> shown = host().form();
    // Each photo the server took is kept at once, also when a later one fails.
    const MeasurementPhotoRepository::AcceptedCallback accepted =
        [self, shown](const AcceptedPhoto &photo) {
            // The photo is marked as accepted even without a stored name, so it is not sent again.
            // The list of names can therefore be shorter than the list of photos.
            shown->acceptedPhotos.append(photo.photo);
            if (photo.storedName)
                shown->acceptedPhotoNames.append(*photo.storedName);
            if (self)
                self->showAgainIfShown(shown);
        };
    // The action captures copies only, so later edits to the form or a reload of the pipeline
    // don't alter a write under way.
    startWrite<MeasurementResult>(
        [capture, request, toSend, accepted](const EnquiryRodoActionsController &actions) {
            return actions.recordMeasurement(capture, request, toSend, accepted);
        },
        failureInto(&EnquiryRodoFormState::measurementError));
}

} // namespace tavrik
