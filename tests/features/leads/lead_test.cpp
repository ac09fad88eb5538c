/*
 * Checks how a lead is read from a JSON record and how it behaves as a value. Most tests parse a
 * literal into an object, hand it to Lead::fromJson and compare the resulting fields, the display
 * name or the exception. The reader is lenient with most fields and strict with the type of the
 * status. The last test builds leads directly to check equality and hashing.
 */
#include "features/leads/domain/lead.h"

#include "core/api/json_type_error.h"

#include "support/qt_printers.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik::test::lead_test {

// Malformed text gives an empty object rather than an error, so a typo in a literal shows up as a
// lead with no fields.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

struct ConvertedCase
{
    const char *json;
    bool converted;
};

TEST(Lead, ReadsConvertedAsTheFrameworksFlag)
{
    // Numbers other than zero count as set, so 2 is true. Of the strings, "1" is true and "true"
    // is not; a missing or null value is false.
    const ConvertedCase cases[] = {
        {R"({"name":"L1","converted":2})", true},
        {R"({"name":"L1","converted":true})", true},
        {R"({"name":"L1","converted":"1"})", true},
        {R"({"name":"L1","converted":1})", true},
        {R"({"name":"L1","converted":0})", false},
        {R"({"name":"L1","converted":false})", false},
        {R"({"name":"L1","converted":"true"})", false},
        {R"({"name":"L1","converted":"0"})", false},
        {R"({"name":"L1"})", false},
        {R"({"name":"L1","converted":null})", false},
    };
    for (const ConvertedCase &c : cases)
        EXPECT_EQ(Lead::fromJson(object(c.json)).converted, c.converted) << c.json;
}

TEST(Lead, ReadsLooseFieldsAndNeverRefusesARecord)
{
    const Lead lead = Lead::fromJson(object(R"({
        "name": "CRM-LEAD-2024-00017", "status": "Qualified", "lead_name": "  Aigerim  ",
        "organization": "Tavrik LLP", "mobile_no": "+7 701 555 1234", "email": " ",
        "source": 12, "modified": "2024-03-05 14:30:15.123456", "job_title": "Architect",
        "industry": "Furniture", "territory": "Almaty", "lead_owner": "dana@tavrik.kz",
        "website": "tavrik.kz"})"));
    EXPECT_EQ(lead.name, "CRM-LEAD-2024-00017");
    EXPECT_EQ(lead.status, "Qualified");
    EXPECT_EQ(lead.leadName, "Aigerim");
    EXPECT_EQ(lead.organization, "Tavrik LLP");
    EXPECT_EQ(lead.mobileNo, "+7 701 555 1234");
    // The email was a single blank, which is read as no value.
    EXPECT_EQ(lead.email, std::nullopt);
    EXPECT_EQ(lead.source, std::nullopt); // numbers are not text
    // The microseconds are cut to milliseconds, .123456 to 123, and the time is taken as local.
    EXPECT_EQ(lead.modified, QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15, 123), Qt::LocalTime));
    EXPECT_EQ(lead.jobTitle, "Architect");
    EXPECT_EQ(lead.industry, "Furniture");
    EXPECT_EQ(lead.territory, "Almaty");
    EXPECT_EQ(lead.leadOwner, "dana@tavrik.kz");
    EXPECT_EQ(lead.website, "tavrik.kz");

    const Lead bare = Lead::fromJson(object(R"({"modified": "yesterday", "status": null})"));
    // A missing name becomes the text "null", while a null status becomes empty text and an
    // unreadable date no value.
    EXPECT_EQ(bare.name, "null");
    EXPECT_EQ(bare.status, "");
    EXPECT_EQ(bare.modified, std::nullopt);
    EXPECT_EQ(Lead::fromJson(object(R"({"name": 17})")).name, "17");
}

TEST(Lead, AStatusOfAnotherTypeMakesTheRecordUnreadable)
{
    // A null status is accepted above; a number, an array or a boolean is not, since none of them
    // is text.
    for (const char *json : {R"({"name":"L1","status":3})", R"({"name":"L1","status":["Open"]})",
                             R"({"name":"L1","status":false})"})
        EXPECT_THROW(Lead::fromJson(object(json)), JsonTypeError) << json;
}

struct NameCase
{
    const char *json;
    const char *displayName;
};

TEST(Lead, DisplayNameIsTheFirstThingThatNamesIt)
{
    // The order is lead name, organization, mobile number, email, then the document name. Blank
    // text is passed over, so "  " falls through to "Tavrik".
    const NameCase cases[] = {
        {R"({"name":"L1","lead_name":"Aigerim","organization":"Tavrik","mobile_no":"+7","email":"a@b"})",
         "Aigerim"},
        {R"({"name":"L1","lead_name":"  ","organization":"Tavrik","mobile_no":"+7"})", "Tavrik"},
        {R"({"name":"L1","mobile_no":"+7 701","email":"a@b"})", "+7 701"},
        {R"({"name":"L1","email":"a@b"})", "a@b"},
        {R"({"name":"L1","lead_name":""})", "L1"},
        {R"({})", "null"},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(Lead::fromJson(object(c.json)).displayName(), QString::fromUtf8(c.displayName))
            << c.json;
}

TEST(Lead, LeadsAreTheSameByDocumentName)
{
    Lead a;
    a.name = "L1";
    a.status = "New";
    Lead b = a;
    b.status = "Qualified";
    EXPECT_EQ(a, b);
    // Equal leads must hash alike, or hashed containers would hold the same document twice.
    EXPECT_EQ(qHash(a), qHash(b));
    // The name alone decides: the differing status did not make the two unequal above.
    b.name = "L2";
    EXPECT_NE(a, b);
}

} // namespace tavrik::test::lead_test
