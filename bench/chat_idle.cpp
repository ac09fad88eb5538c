// The chat left alone in the running window, its composer focused and its caret blinking: the
// CPU the process spends over 20 s of nothing happening, and per blink of the caret what is
// painted for it (the widgets and the pixels) and the CPU it costs.
#include "running_window.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

constexpr int idleMs = 20000;

// Every paint of a widget while it is installed: how many, and how many pixels they asked for.
class PaintTally : public QObject
{
public:
    explicit PaintTally(const QWidget *blinking)
        : m_blinking(blinking)
    {
        qApp->installEventFilter(this);
    }
    ~PaintTally() override { qApp->removeEventFilter(this); }

    int paints = 0;
    double pixels = 0;
    int blinks = 0; // paints of the field's own text area

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        ++paints;
        for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
            pixels += double(rect.width()) * rect.height();
        if (watched == m_blinking)
            ++blinks;
        return false;
    }

private:
    const QWidget *m_blinking;
};

void idleChat(benchmark::State &state)
{
    for (auto _ : state) {
        RunningWindow app;
        if (!test::waitUntil([&] { return app.router().hasShell(); })) {
            state.SkipWithError("the shell did not show");
            return;
        }
        const QString chat = QStringLiteral("/chat");
        app.running.locations->open(chat);
        if (!test::waitUntil([&] { return app.showing(chat); }, 20000)) {
            state.SkipWithError("the chat did not show");
            return;
        }
        runFor(2000); // the entrance played, the replies in
        auto *field = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
        if (!field || field->objectName() != QStringLiteral("chatComposerField")) {
            state.SkipWithError("the composer has not the focus");
            return;
        }
        PaintTally tally(field->viewport());
        const double before = bench::cpuMs();
        runFor(idleMs);
        const double cpu = bench::cpuMs() - before;
        const int blinks = std::max(tally.blinks, 1);
        state.counters["idle_cpu_percent"] = 100.0 * cpu / idleMs;
        state.counters["blinks"] = tally.blinks;
        state.counters["cpu_ms_per_blink"] = cpu / blinks;
        state.counters["paints_per_blink"] = double(tally.paints) / blinks;
        state.counters["pixels_per_blink"] = tally.pixels / blinks;
    }
}

BENCHMARK(idleChat)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
