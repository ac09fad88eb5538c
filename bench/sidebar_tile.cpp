// One paint of a sidebar tile, as each frame of its selection's fill repaints it (the fill, the
// icon and the label), unselected and selected: the CPU of the whole process, the threads Qt's
// raster engine may hand a fill to included.
#include "core/navigation/sidebar_tile.h"
#include "screen_bench_main.h"

#include <QImage>

namespace tavrik {
namespace {

void tilePaint(benchmark::State &state)
{
    SidebarTile tile(std::optional<char32_t>(0xE88A), 0.12);
    tile.setLabel(QStringLiteral("Заказы"));
    tile.resize(232, 44);
    const bool selected = state.range(0) == 1;
    tile.setSelected(selected);
    QImage image(tile.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        tile.render(&image);
    }
    state.SetLabel(selected ? "selected" : "unselected");
}

BENCHMARK(tilePaint)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
