// The chat left alone in the running window, its composer focused and its caret blinking: the
// CPU the process spends over 20 s of nothing happening, and per blink of the caret what is
// painted for it (the widgets and the pixels) and the CPU it costs. Then blinks one after the
// other without waiting for the caret's timer: the CPU of one blink repainted, alone.
#include "running_window.h"

#include <QAbstractEventDispatcher>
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

// The running window on the chat, settled, its composer's field focused; none when it is not so.
QPlainTextEdit *openChat(RunningWindow &app, benchmark::State &state)
{
    if (!test::waitUntil([&] { return app.router().hasShell(); })) {
        state.SkipWithError("the shell did not show");
        return nullptr;
    }
    const QString chat = QStringLiteral("/chat");
    app.running.locations->open(chat);
    if (!test::waitUntil([&] { return app.showing(chat); }, 20000)) {
        state.SkipWithError("the chat did not show");
        return nullptr;
    }
    runFor(2000); // the entrance played, the replies in
    auto *field = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
    if (!field || field->objectName() != QStringLiteral("chatComposerField")) {
        state.SkipWithError("the composer has not the focus");
        return nullptr;
    }
    return field;
}

// The caret's blink timer, as the field's text control runs it: its id, 0 when none runs.
int blinkTimerOf(QPlainTextEdit &field, QObject *&control)
{
    for (QObject *child : field.children())
        if (child->inherits("QWidgetTextControl"))
            control = child;
    if (!control)
        return 0;
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(control);
    return timers.size() == 1 ? timers.constFirst().timerId : 0;
}

void idleChat(benchmark::State &state)
{
    for (auto _ : state) {
        RunningWindow app;
        QPlainTextEdit *field = openChat(app, state);
        if (!field)
            return;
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

// One blink after the other, each repainted before the next: what a blink costs.
void oneBlink(benchmark::State &state)
{
    RunningWindow app;
    QPlainTextEdit *field = openChat(app, state);
    if (!field)
        return;
    QObject *control = nullptr;
    const int timer = blinkTimerOf(*field, control);
    if (!timer) {
        state.SkipWithError("the caret does not blink");
        return;
    }
    PaintTally tally(field->viewport());
    for (auto _ : state) {
        QTimerEvent tick(timer);
        QCoreApplication::sendEvent(control, &tick);
        QCoreApplication::processEvents();
    }
    const double blinks = std::max(tally.blinks, 1);
    state.counters["paints_per_blink"] = tally.paints / blinks;
    state.counters["pixels_per_blink"] = tally.pixels / blinks;
}

BENCHMARK(idleChat)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(oneBlink)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runRunningWindowBenchmarks(argc, argv);
}
