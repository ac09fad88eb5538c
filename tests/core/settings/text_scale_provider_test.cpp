/*
 * Checks that a system text scale is held between 1.0 and 1.6, by overriding the system provider
 * in a fresh container for each case and reading the provider derived from it.
 */
#include "core/settings/text_scale_provider.h"

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

struct ScaleCase
{
    double system;
    double shown;
};

class TextScale : public ::testing::TestWithParam<ScaleCase>
{
};

} // namespace

TEST_P(TextScale, KeepsTheSystemScaleBetweenOneAndOnePointSix)
{
    Container container({systemTextScaleProvider.overrideWithValue(GetParam().system)});
    EXPECT_DOUBLE_EQ(container.read(textScaleProvider), GetParam().shown);
}

// 2.0 is cut to 1.6 and 0.8 is raised to 1.0; both bounds pass unchanged.
INSTANTIATE_TEST_SUITE_P(Table, TextScale,
                         ::testing::Values(ScaleCase{2.0, 1.6}, ScaleCase{0.8, 1.0},
                                           ScaleCase{1.3, 1.3}, ScaleCase{1.0, 1.0},
                                           ScaleCase{1.6, 1.6}));
