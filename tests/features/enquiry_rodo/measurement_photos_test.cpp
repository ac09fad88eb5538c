/*
 * Follows picked photos from files on disk through the enquiry actions and the photo repository to
 * a fake site, and looks at what was sent and what came back. Photos go up one by one, and the
 * record call follows with the names the server stored them under. A callback reports each
 * accepted photo as it happens, which is what makes a retry after a failed upload possible. The
 * fixture keeps those reports in one list and reads the order of the calls back from the POST
 * requests the fake site logged.
 */
#include "features/enquiry_rodo/application/enquiry_rodo_actions_controller.h"
#include "features/enquiry_rodo/data/measurement_photo_repository.h"
#include "features/enquiry_rodo/domain/photo_upload_name.h"
#include "features/enquiry_rodo/domain/unreadable_photo_exception.h"

#include "features/enquiry_rodo/enquiry_rodo_test_support.h"
#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/requests_settled.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

TEST(PhotoUploadName, IsTheLastComponentOfThePathWhateverItsSeparator)
{
    // Both slashes count as separators whatever the platform, and the last of either kind wins, so
    // "folder\with\backslashes.jpg" under a Unix path is sent as "backslashes.jpg". Where nothing
    // follows the last separator, or the path is empty, the fixed name "замер.jpg" stands in.
    const std::pair<QString, QString> cases[] = {
        {R"(C:\Users\Aigerim\Pictures\kitchen.jpg)", "kitchen.jpg"},
        {"/home/aigerim/Pictures/замер 1.jpg", "замер 1.jpg"},
        {"C:/Users/Aigerim/photo.PNG", "photo.PNG"},
        {R"(C:\Users\Aigerim/Pictures\mixed.jpg)", "mixed.jpg"},
        {R"(/home/aigerim/folder\with\backslashes.jpg)", "backslashes.jpg"},
        {"IMG_0001.HEIC", "IMG_0001.HEIC"},
        {R"(C:\Users\Aigerim\)", "замер.jpg"},
        {"/home/aigerim/", "замер.jpg"},
        {"", "замер.jpg"},
    };
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(photoUploadName(path), expected) << path.toStdString();
}

namespace {

// The tests share one flow: photo() makes a file, record() runs the action, and writes(), sent()
// and accepted show the outcome.
class MeasurementPhotosTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    FakeSite site;
    // Both repositories are built on site, so site has to be declared above the container: members
    // are constructed in that order and destroyed in reverse.
    Container container{
        {enquiryRodoRepositoryProvider.overrideWithValue(enquiryRepositoryOf(site)),
         measurementPhotoRepositoryProvider.overrideWithValue(photoRepositoryOf(site, "ru"))}};
    // Filled by the callback that record() passes. It keeps growing over several record() calls in
    // one test, which the retry test relies on.
    QList<AcceptedPhoto> accepted;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        site.on("POST", recordRoute, FakeReply::message(QJsonObject{{"enquiry", "CRM-OPP-7"}}));
        // The server stores each photo under a name of its own.
        site.on("POST", attachRoute, [](const RecordedRequest &request) {
            // The file is the last part of the form, after the enquiry, so "a.jpg" comes back as
            // "stored-a.jpg".
            return FakeReply::message(
                QJsonObject{{"file_name", "stored-" + formParts(request).last().fileName}});
        });
    }

    // The bytes reach the disk when file goes out of scope on return, so the photo can be read as
    // soon as the caller has it.
    PickedPhoto photo(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return {folder.filePath(name)};
    }

    // Names in earlier belong to photos stored by a previous try; they go into the measurement and
    // come before the new names in the result. The callback holds this, so the task must end
    // before the fixture does.
    QCoro::Task<MeasurementResult> record(QList<PickedPhoto> photos, QStringList earlier = {})
    {
        return container.read(enquiryRodoActionsProvider)
            .recordMeasurement(
                "CAP-1",
                {.dimensions = "3200x600", .enquiry = "CRM-OPP-7", .photoFileNames = earlier},
                std::move(photos), [this](const AcceptedPhoto &photo) { accepted.append(photo); });
    }

    // What was sent to the server, without the reads of the pipeline that follow each action.
    QList<RecordedRequest> writes() const
    {
        QList<RecordedRequest> writes;
        for (const RecordedRequest &request : site.requests())
            if (request.method == "POST")
                writes.append(request);
        return writes;
    }

    // The file name of every upload, and "record" for the record call, in the order sent.
    QStringList sent() const
    {
        QStringList sent;
        // A POST to a path other than the record route is taken for an upload and parsed as a
        // form.
        for (const RecordedRequest &request : writes())
            sent.append(request.path == recordRoute ? "record"
                                                    : formParts(request).last().fileName);
        return sent;
    }
};

} // namespace

TEST_F(MeasurementPhotosTest, UploadsEachPhotoAloneToTheEnquiryBeforeTheRecord)
{
    const QList<PickedPhoto> photos{photo("a.jpg", "AAAA"), photo("b.png", QByteArray("B\0B", 3)),
                                    photo("c.jpg", "CC")};
    // Takes the place of the reply from SetUp, so each upload hangs until the test answers it.
    site.on("POST", attachRoute, FakeReply::stall());

    // The test has to answer the uploads while the task is still running, so it cannot simply
    // await it. The lambda captures nothing and takes the task and the shared outcome as
    // parameters, which live in the coroutine's frame after the lambda itself is gone.
    auto outcome = std::make_shared<std::optional<MeasurementResult>>();
    [](QCoro::Task<MeasurementResult> task,
       std::shared_ptr<std::optional<MeasurementResult>> outcome) -> QCoro::Task<> {
        *outcome = co_await std::move(task);
    }(record(photos), outcome);

    // Each upload waits for the previous reply.
    for (int upload = 1; upload <= 3; ++upload) {
        ASSERT_TRUE(waitUntil([&] { return site.stalledCount() >= 1; })) << upload;
        // Gives a second upload sent too early the time to show up. In round 2 the log must hold
        // exactly 2 POSTs, the answered one and the stalled one.
        ASSERT_TRUE(waitUntilSettled(site));
        EXPECT_EQ(writes().size(), upload) << "one upload at a time";
        site.answerStalled(FakeReply::message(
            QJsonObject{{"file_name", "stored-" + QString::number(upload) + ".jpg"}}));
    }
    ASSERT_TRUE(waitUntil([&] { return outcome->has_value(); }));

    EXPECT_EQ(sent(), (QStringList{"a.jpg", "b.png", "c.jpg", "record"}));
    // Stops at the three uploads; the fourth write is the record call.
    for (int i = 0; i < 3; ++i) {
        const QList<FormPart> parts = formParts(writes()[i]);
        ASSERT_EQ(parts.size(), 2);
        EXPECT_EQ(parts[0].name, "enquiry");
        EXPECT_EQ(parts[0].bytes, "CRM-OPP-7");
        EXPECT_EQ(parts[1].name, "file");
    }
    // The length is given because a plain literal would end at the zero byte. All 3 bytes must
    // arrive.
    EXPECT_EQ(formParts(writes()[1])[1].bytes, QByteArray("B\0B", 3));
    EXPECT_EQ((*outcome)->photoFileNames,
              (QStringList{"stored-1.jpg", "stored-2.jpg", "stored-3.jpg"}));
    EXPECT_EQ(accepted.size(), 3);
    EXPECT_EQ(accepted[1], (AcceptedPhoto{photos[1], "stored-2.jpg"}));
}

TEST_F(MeasurementPhotosTest, AFailedUploadStopsEverythingAfterItAndTheRetrySendsOnlyTheRest)
{
    const QList<PickedPhoto> photos{photo("a.jpg", "A"), photo("b.jpg", "B"), photo("c.jpg", "C")};
    // Fails the middle photo, so there is one before it that succeeded and one after it that must
    // not be tried.
    site.on("POST", attachRoute, [](const RecordedRequest &request) {
        const QString name = formParts(request).last().fileName;
        if (name == "b.jpg")
            return FakeReply::failure(500, "InternalServerError");
        return FakeReply::message(QJsonObject{{"file_name", "stored-" + name}});
    });

    EXPECT_EQ(failureOf(record(photos)).kind, "ServerFailure") << "the failure as it came";
    EXPECT_EQ(sent(), (QStringList{"a.jpg", "b.jpg"})) << "no third upload, no record";
    // Acceptance is reported after each upload rather than at the end, so the failure of photo 2
    // does not lose photo 1.
    ASSERT_EQ(accepted, (QList<AcceptedPhoto>{{photos[0], "stored-a.jpg"}}))
        << "photo 1 stays on the server and is reported";

    // The user tries again with what was not accepted; the server takes photo 2 this time.
    site.clearRequests();
    // With the log cleared, sent() shows the second try alone, while accepted still holds photo 1.
    site.on("POST", attachRoute, [](const RecordedRequest &request) {
        return FakeReply::message(
            QJsonObject{{"file_name", "stored-" + formParts(request).last().fileName}});
    });
    QStringList earlier;
    for (const AcceptedPhoto &photo : accepted)
        earlier.append(photo.storedName.value_or(QString()));
    // Uploads run in order, so the accepted photos are the first ones of the list: with 1
    // accepted, mid(1) leaves b.jpg and c.jpg.
    const MeasurementResult result = awaitTask(record(photos.mid(accepted.size()), earlier));

    EXPECT_EQ(sent(), (QStringList{"b.jpg", "c.jpg", "record"}));
    EXPECT_EQ(result.photoFileNames, (QStringList{"stored-a.jpg", "stored-b.jpg", "stored-c.jpg"}));
}

TEST_F(MeasurementPhotosTest, AnUnreadablePhotoStopsTheRecordingBeforeAnythingIsSent)
{
    const QList<PickedPhoto> photos{photo("a.jpg", "A"), photo("b.jpg", "B"), photo("c.jpg", "C")};
    // The photo before it is still readable, so an empty log shows that all photos are read before
    // the first is sent.
    ASSERT_TRUE(QFile::remove(photos[1].path)); // moved away after it was picked

    try {
        awaitTask(record(photos));
        FAIL() << "recorded without photo 2";
    } catch (const UnreadablePhotoException &error) {
        EXPECT_EQ(error.fileName(), "b.jpg");
        EXPECT_EQ(error.message(), "Не удалось прочитать фото b.jpg.");
        EXPECT_STREQ(error.what(), "Не удалось прочитать фото b.jpg.");
    }
    // A request sent late would otherwise be missed by the checks below.
    drainEvents(5);
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_TRUE(accepted.isEmpty());
}

TEST_F(MeasurementPhotosTest, AReplyWithoutAnObjectAcceptsThePhotoWithoutAName)
{
    // The reply succeeds but carries a text where the object with file_name would be. The photo
    // counts as accepted with no stored name, and the returned list leaves it out, so that list
    // can be shorter than the photos.
    site.on("POST", attachRoute, FakeReply::message("ok"));
    const QList<PickedPhoto> photos{photo("a.jpg", "A")};
    const QStringList names = awaitTask(photoRepositoryOf(site).attach(
        "CRM-OPP-7", photos, [this](const auto &photo) { accepted.append(photo); }));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(accepted, (QList<AcceptedPhoto>{{photos[0], std::nullopt}}));
}

TEST_F(MeasurementPhotosTest, WithoutPhotosOnlyTheRecordIsSent)
{
    const MeasurementResult result = awaitTask(record({}));
    EXPECT_EQ(sent(), QStringList{"record"});
    // The dimensions come from what was passed in, as the reply to the record call holds just the
    // enquiry.
    EXPECT_EQ(result, (MeasurementResult{"3200x600", {}}));
}
