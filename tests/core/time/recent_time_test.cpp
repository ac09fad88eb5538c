// The time label of something recent: the time on the same day, the day in the same year, the
// day with its year before that; in each interface language (ICU puts a narrow no-break space
// before the year's abbreviation).
#include "core/time/recent_time.h"
#include "l10n/display_formats.h"

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

struct RecentCase
{
    const char *language;
    QDateTime at;
    const char *label;
};

class RecentTimeTest : public ::testing::TestWithParam<RecentCase>
{
};

const QDateTime now(QDate(2026, 5, 5), QTime(10, 0));
const QDateTime sameDay(QDate(2026, 5, 5), QTime(9, 15));
const QDateTime sameYear(QDate(2026, 5, 4), QTime(23, 50));
const QDateTime lastYear(QDate(2025, 12, 30), QTime(8, 0));

} // namespace

TEST_P(RecentTimeTest, PicksThePatternByDistance)
{
    const RecentCase &c = GetParam();
    const auto formats = lookupDisplayFormats(QString::fromLatin1(c.language));
    EXPECT_EQ(recentTimeLabel(c.at, now, *formats), QString::fromUtf8(c.label));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, RecentTimeTest,
    ::testing::Values(RecentCase{"en", sameDay, "09:15"}, RecentCase{"en", sameYear, "May 4"},
                      RecentCase{"en", lastYear, "Dec 30, 2025"},
                      RecentCase{"ru", sameDay, "09:15"}, RecentCase{"ru", sameYear, "4 мая"},
                      RecentCase{"ru", lastYear, "30 дек. 2025\u202fг."},
                      RecentCase{"kk", sameDay, "09:15"}, RecentCase{"kk", sameYear, "4 мам."},
                      RecentCase{"kk", lastYear, "2025\u202fж. 30 жел."}));
