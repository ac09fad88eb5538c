#pragma once

#include "core/design/theme/app_fonts.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_host.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavrik::test {

// Loads the fonts and installs a theme for one test; the light theme again afterwards.
class ThemedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppFonts::load();
        ThemeHost::instance().install(AppTheme::light());
    }
    void TearDown() override { ThemeHost::instance().install(AppTheme::light()); }
};

// The widget drawn on a transparent picture, without any window background.
inline QImage renderTransparent(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

} // namespace tavrik::test
