#pragma once

#include "core/design/theme/app_fonts.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_host.h"
#include "run_benchmarks.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace tavrik {

// The program of every screen benchmark: an offscreen application with the fonts and the light
// theme the screens are measured in, then the benchmarks the command line names.
inline int runScreenBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::load();
    ThemeHost::instance().install(AppTheme::light());
    return runBenchmarks(argc, argv);
}

} // namespace tavrik
