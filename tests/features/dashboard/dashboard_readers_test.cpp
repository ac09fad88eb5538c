/*
 * Checks the dashboard's readers and small calculations without a window or a site. JSON texts go
 * through DashboardRepository::parse into a DashboardSummary, whose metrics and attention items
 * are compared with tables of cases. The headline, workload share, company setup and bell badge
 * are then computed from plain figures. Two kinds of bad input are kept apart: an unreadable
 * metric or attention element costs just itself, while a field of the wrong JSON type throws and
 * fails the whole reading.
 */
#include "core/api/json_type_error.h"
#include "core/design/controls/icon_button.h"
#include "features/dashboard/data/dashboard_repository.h"
#include "features/dashboard/domain/attention_headline.h"
#include "features/dashboard/domain/company_setup.h"
#include "features/dashboard/domain/workload_share.h"

#include "support/qt_printers.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik::test::dashboard_readers_test {

// Text that is not a JSON object gives an empty object here and no error, so a typing slip in a
// case would look like an empty reply.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The metrics text is put into the reply as it stands, which lets a case send a list where an
// object belongs. An expected nullopt covers both a key that was not sent and a value that cannot
// be read.
struct MetricCase
{
    const char *name;
    const char *metrics; // the value of `metrics`
    const char *key;
    std::optional<qint64> expected;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures in place of the
// struct's raw bytes.
void PrintTo(const MetricCase &c, std::ostream *out)
{
    *out << c.name;
}

class MetricsReader : public ::testing::TestWithParam<MetricCase>
{
};

TEST_P(MetricsReader, KeepsWholeNumbersAndNumericTextsOnly)
{
    const MetricCase &c = GetParam();
    const QByteArray reply = QByteArray(R"({"metrics":)") + c.metrics + "}";
    const DashboardSummary summary = DashboardRepository::parse(object(reply.constData()));
    EXPECT_EQ(summary[QString::fromUtf8(c.key)], c.expected);
}

// Texts are trimmed before they are read, so " 7 " gives 7, but a fraction is refused and not
// rounded: 3.5 and "3.5" both give nothing. 1e19 lies above the largest qint64, about 9.22e18, and
// is refused too.
const MetricCase metricCases[] = {
    {"Integer", R"({"overdue_tasks":3})", "overdue_tasks", 3},
    {"Text", R"({"open_deals":"7"})", "open_deals", 7},
    {"TextWithBlanks", R"({"open_deals":" 7 "})", "open_deals", 7},
    {"NegativeText", R"({"open_deals":"-2"})", "open_deals", -2},
    // Qt reads 2.0 as the integer 2: it cannot be told apart.
    {"WholeReal", R"({"open_leads":2.0})", "open_leads", 2},
    {"Fraction", R"({"open_leads":3.5})", "open_leads", std::nullopt},
    {"FractionText", R"({"open_leads":"3.5"})", "open_leads", std::nullopt},
    {"WordText", R"({"open_leads":"many"})", "open_leads", std::nullopt},
    {"Null", R"({"my_open_tasks":null})", "my_open_tasks", std::nullopt},
    {"Boolean", R"({"my_open_tasks":true})", "my_open_tasks", std::nullopt},
    {"List", R"({"my_open_tasks":[1]})", "my_open_tasks", std::nullopt},
    {"Object", R"({"my_open_tasks":{"n":1}})", "my_open_tasks", std::nullopt},
    {"BeyondRange", R"({"my_open_tasks":1e19})", "my_open_tasks", std::nullopt},
    {"NotSent", R"({"open_deals":1})", "work_orders_in_progress", std::nullopt},
    {"MetricsNotAnObject", R"([1,2])", "0", std::nullopt},
};

// The case name becomes part of the test's name, so names must be unique within the table and hold
// just letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, MetricsReader, ::testing::ValuesIn(metricCases),
                         [](const auto &info) { return std::string(info.param.name); });

// An unreadable figure keeps its key: of a and b both are stored, and b has no value. A null user
// is accepted, and a reply with no fields at all reads as a summary without attention items.
TEST(DashboardSummaryReader, KeepsUnreadableFiguresAsAbsentKeys)
{
    const DashboardSummary summary =
        DashboardRepository::parse(object(R"({"metrics":{"a":1,"b":"x"},"user":null})"));
    EXPECT_EQ(summary.metrics().size(), 2);
    EXPECT_TRUE(summary.metrics().contains("b"));
    EXPECT_EQ(summary["b"], std::nullopt);
    EXPECT_TRUE(DashboardRepository::parse(QJsonObject{}).attention().isEmpty());
}

// The defaults describe an element that sends nothing beyond kind and title. A name that was not
// sent is read as the text "null", hence the default of itemName.
struct AttentionCase
{
    const char *name;
    const char *element;
    bool kept;
    AttentionKind kind = AttentionKind::overdueTask;
    const char *title = "";
    std::optional<QString> subtitle = std::nullopt;
    const char *itemName = "null";
    std::optional<QDateTime> due = std::nullopt;
};

void PrintTo(const AttentionCase &c, std::ostream *out)
{
    *out << c.name;
}

class AttentionReader : public ::testing::TestWithParam<AttentionCase>
{
};

TEST_P(AttentionReader, ReadsOrDropsTheElement)
{
    const AttentionCase &c = GetParam();
    const QByteArray reply = QByteArray(R"({"attention":[)") + c.element + "]}";
    const QList<AttentionItem> items =
        DashboardRepository::parse(object(reply.constData())).attention();
    // A dropped element leaves the list empty, and the fields below can be compared just when
    // there is an item.
    ASSERT_EQ(items.size(), c.kept ? 1 : 0);
    if (!c.kept)
        return;
    EXPECT_EQ(items[0].kind, c.kind);
    EXPECT_EQ(items[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(items[0].subtitle, c.subtitle);
    EXPECT_EQ(items[0].name, QString::fromUtf8(c.itemName));
    EXPECT_EQ(items[0].due, c.due);
}

// The title keeps its blanks while the subtitle is trimmed, and a blank subtitle counts as none.
// An unreadable due date loses the date but keeps the item. Kinds are matched exactly, with regard
// to case.
const AttentionCase attentionCases[] = {
    {"Overdue", R"({"kind":"overdue_task","title":"Call Aigerim","name":"T-1"})", true,
     AttentionKind::overdueTask, "Call Aigerim", std::nullopt, "T-1"},
    {"Pending", R"({"kind":"pending_action","title":" Approve ","subtitle":" Quote Q-7 "})", true,
     AttentionKind::pendingAction, " Approve ", QStringLiteral("Quote Q-7")},
    {"BlankSubtitle", R"({"kind":"overdue_task","title":"T","subtitle":"   "})", true,
     AttentionKind::overdueTask, "T"},
    {"NumericName", R"({"kind":"overdue_task","title":"T","name":42})", true,
     AttentionKind::overdueTask, "T", std::nullopt, "42"},
    {"DueTime", R"({"kind":"overdue_task","title":"T","due":"2026-03-05 14:30:00"})", true,
     AttentionKind::overdueTask, "T", std::nullopt, "null",
     QDateTime(QDate(2026, 3, 5), QTime(14, 30), Qt::LocalTime)},
    {"DueWord", R"({"kind":"overdue_task","title":"T","due":"tomorrow"})", true,
     AttentionKind::overdueTask, "T"},
    {"NoTitle", R"({"kind":"overdue_task"})", false},
    {"NullTitle", R"({"kind":"overdue_task","title":null})", false},
    {"KindInOtherCase", R"({"kind":"Overdue_Task","title":"T"})", false},
    {"OtherKind", R"({"kind":"overdue_tasks","title":"T"})", false},
    {"NoKind", R"({"title":"T"})", false},
    {"NotAnObject", R"("overdue_task")", false},
};

INSTANTIATE_TEST_SUITE_P(Table, AttentionReader, ::testing::ValuesIn(attentionCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DashboardSummaryReader, MistypedFieldsFailTheWholeLoad)
{
    // The last reply has a kind that would be dropped, yet its false subtitle still throws: the
    // field types are checked before an element may be skipped.
    for (const char *reply : {R"({"user":5})", R"({"attention":[{"kind":1,"title":"T"}]})",
                              R"({"attention":[{"kind":"overdue_task","title":2}]})",
                              R"({"attention":[{"kind":"nope","title":"T","subtitle":false}]})"}) {
        SCOPED_TRACE(reply);
        EXPECT_THROW(DashboardRepository::parse(object(reply)), JsonTypeError);
    }
}

// The expected value holds, in order, whether all is clear, the total and where a tap leads.
struct HeadlineCase
{
    const char *name;
    std::optional<qint64> overdue;
    std::optional<qint64> awaiting;
    AttentionHeadline expected;
};

void PrintTo(const HeadlineCase &c, std::ostream *out)
{
    *out << c.name;
}

class Headline : public ::testing::TestWithParam<HeadlineCase>
{
};

TEST_P(Headline, ViewTotalAndTap)
{
    const HeadlineCase &c = GetParam();
    EXPECT_EQ(AttentionHeadline::of(c.overdue, c.awaiting), c.expected);
}

// The total is the sum of the known figures: 4 overdue and 1 awaiting give 5. All is clear when
// that sum is absent, zero or negative, so -3 and 1 give -2 and still count as clear. A tap leads
// to the approvals once anything awaits a decision, and to the tasks otherwise. A sum beyond
// qint64 stops at the maximum instead of wrapping round.
const HeadlineCase headlineCases[] = {
    {"NothingKnown", std::nullopt, std::nullopt, {true, std::nullopt, HeadlineTarget::tasks}},
    {"ZeroAndAbsent", 0, std::nullopt, {true, 0, HeadlineTarget::tasks}},
    {"BothZero", 0, 0, {true, 0, HeadlineTarget::tasks}},
    {"OverdueOnly", 3, std::nullopt, {false, 3, HeadlineTarget::tasks}},
    {"AwaitingOnly", std::nullopt, 2, {false, 2, HeadlineTarget::approvals}},
    {"AwaitingWithZeroOverdue", 0, 2, {false, 2, HeadlineTarget::approvals}},
    {"Both", 4, 1, {false, 5, HeadlineTarget::approvals}},
    {"NegativeSum", -3, 1, {true, -2, HeadlineTarget::approvals}},
    {"Saturates",
     std::numeric_limits<qint64>::max(),
     5,
     {false, std::numeric_limits<qint64>::max(), HeadlineTarget::approvals}},
};

INSTANTIATE_TEST_SUITE_P(Table, Headline, ::testing::ValuesIn(headlineCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The first argument is the open tasks, the second the overdue ones. 1 of 4 gives 0.25, and 6 of 4
// would be 1.5 but is held at 1. With no open tasks, a negative count or a missing figure there is
// no share at all, which differs from a share of 0.
TEST(WorkloadShare, FullWhenMoreOverdueThanOpenNoneWithoutOpenTasks)
{
    EXPECT_EQ(workloadShareOf(4, 6), 1.0);
    EXPECT_EQ(workloadShareOf(4, 1), 0.25);
    EXPECT_EQ(workloadShareOf(4, 0), 0.0);
    EXPECT_EQ(workloadShareOf(0, 2), std::nullopt);
    EXPECT_EQ(workloadShareOf(std::nullopt, 2), std::nullopt);
    EXPECT_EQ(workloadShareOf(4, std::nullopt), std::nullopt);
    EXPECT_EQ(workloadShareOf(-1, 2), std::nullopt);
}

// Progress stands at 25 percent without an order and at 50 with one. Deals and work orders are
// judged by their sum: -1 and 1 make 0, so there is no order. The largest qint64 plus 1 has to
// count as an order as well, so the sum must not wrap to a negative number.
TEST(CompanySetupProgress, AnOrderDoublesTheProgress)
{
    const CompanySetup none = CompanySetup::of(DashboardSummary({{MetricKey::openDeals, 0}}, {}));
    EXPECT_FALSE(none.hasOrder);
    EXPECT_EQ(none.percent(), 25);
    EXPECT_DOUBLE_EQ(none.progress(), 0.25);
    const CompanySetup deal = CompanySetup::of(DashboardSummary({{MetricKey::openDeals, 1}}, {}));
    EXPECT_TRUE(deal.hasOrder);
    EXPECT_EQ(deal.percent(), 50);
    EXPECT_TRUE(
        CompanySetup::of(DashboardSummary({{MetricKey::workOrdersInProgress, 2}}, {})).hasOrder);
    EXPECT_FALSE(CompanySetup::of(
                     DashboardSummary(
                         {{MetricKey::openDeals, -1}, {MetricKey::workOrdersInProgress, 1}}, {}))
                     .hasOrder);
    EXPECT_TRUE(CompanySetup::of(
                    DashboardSummary({{MetricKey::openDeals, std::numeric_limits<qint64>::max()},
                                      {MetricKey::workOrdersInProgress, 1}},
                                     {}))
                    .hasOrder);
}

// 999 is the last count written out in full, and 1000 becomes "999+". Zero and negative counts
// give no text.
TEST(BellBadge, NothingAtZeroAndAPlusAbove999)
{
    EXPECT_EQ(IconButton::badgeText(0), QString());
    EXPECT_EQ(IconButton::badgeText(-4), QString());
    EXPECT_EQ(IconButton::badgeText(1), QStringLiteral("1"));
    EXPECT_EQ(IconButton::badgeText(999), QStringLiteral("999"));
    EXPECT_EQ(IconButton::badgeText(1000), QStringLiteral("999+"));
}

} // namespace tavrik::test::dashboard_readers_test
