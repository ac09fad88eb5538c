// The chat's message list, offscreen in the light theme at the readable width: opening a thread
// of 500 messages (to its first frame), one frame of scrolling, one frame of a 20,000-character
// answer streaming in 20-character deltas near its end (median and worst), a width change, and
// one frame of scrolling through local answers that each carry a context card whose figure is
// counting up. The goal of each is one 16 ms frame.
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "features/assistant/presentation/chat_message_list.h"
#include "frames.h"
#include "l10n/lookup_app_localizations.h"
#include "screen_bench_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace tavrik {
namespace {

const QSize listSize(720, 800);

// An answer as the assistant writes them: a heading, paragraphs with bold and code, a list and
// now and then a table.
QString answerText(int i)
{
    QString text =
        QStringLiteral("### Stock of order SO-%1\n\nThe **oak boards** for this order are "
                       "reserved; `OAK-18` has 12 left in the main warehouse.\n\n"
                       "- Birch ply: 8 sheets\n- Edge band: 40 m\n- Hinges: 24\n\n")
            .arg(i);
    if (i % 5 == 0)
        text += QStringLiteral("| Item | Needed | Free |\n|---|---|---|\n| Oak | 24 | 12 |\n"
                               "| Birch | 10 | 8 |\n\n");
    text +=
        QStringLiteral("Delivery is planned for Friday; the workshop starts cutting on Monday.");
    return text;
}

QList<ChatMessage> thread(int count)
{
    QList<ChatMessage> messages;
    for (int i = 0; i < count; ++i) {
        ChatMessage m;
        m.id = QString::number(i);
        m.role = i % 2 ? ChatRole::assistant : ChatRole::user;
        m.body = i % 2 ? answerText(i) : QStringLiteral("What about order SO-%1?").arg(i);
        messages.append(m);
    }
    return messages;
}

ChatRowStyle rowStyle()
{
    ChatRowStyle style;
    style.theme = &ThemeHost::current();
    style.l10n = lookupAppLocalizations(QStringLiteral("en"));
    style.look = MarkdownLook::of(ThemeHost::current());
    style.windowWidth = 1200;
    return style;
}

std::unique_ptr<ChatMessageList> makeList()
{
    auto list = std::make_unique<ChatMessageList>();
    list->resize(listSize);
    list->show();
    list->setStyle(rowStyle());
    return list;
}

// A 500-message thread opened: its rows, the layout of what shows at its end, the first frame.
void openThread(benchmark::State &state)
{
    const QList<ChatMessage> messages = thread(500);
    QImage frame(listSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto list = makeList();
        list->setMessages(QStringLiteral("t"), messages);
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        list.reset();
        settle();
        state.ResumeTiming();
    }
}

// One frame of scrolling up through the thread, 120 px at a time (from the end again at the
// top): rows met for the first time are measured then.
void scrollFrame(benchmark::State &state)
{
    auto list = makeList();
    list->setMessages(QStringLiteral("t"), thread(500));
    settle();
    QScrollBar &bar = *list->verticalScrollBar();
    QImage frame(listSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bar.setValue(bar.value() < 120 ? bar.maximum() : bar.value() - 120);
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}

// One frame of a 20,000-character answer growing by 20 characters, over its last 1,000
// characters: the merged change taken, the answer laid out again, the frame drawn.
void streamingFrame(benchmark::State &state)
{
    QString full;
    for (int i = 1; full.size() < 20'000; i += 2)
        full += answerText(i) + QStringLiteral("\n\n");
    full.truncate(20'000);
    QList<ChatMessage> messages = thread(20);
    ChatMessage answer;
    answer.id = QStringLiteral("reply");
    answer.role = ChatRole::assistant;
    messages.append(answer);
    auto list = makeList();
    QImage frame(listSize, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frames;
    int length = 19'000;
    auto restart = [&] {
        length = 19'000;
        messages.last().body = full.left(length);
        list->setMessages(QStringLiteral("t"), messages);
        list->takePendingFrame();
        list->scrollToEnd();
        settle();
    };
    list->setMessages(QStringLiteral("t"), messages);
    restart();
    for (auto _ : state) {
        if (length >= full.size()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        QElapsedTimer timer;
        timer.start();
        length += 20;
        messages.last().body = full.left(length);
        list->setMessages(QStringLiteral("t"), messages);
        list->takePendingFrame();
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
        frames.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["worst_ms"] = frames.back();
    }
}

// One frame of scrolling through 500 messages whose answers each carry a dashboard card, the
// figures set anew before every frame so that the counters are running while it scrolls.
void scrollCardFrame(benchmark::State &state)
{
    QList<ChatMessage> messages = thread(500);
    for (qsizetype i = 1; i < messages.size(); i += 2) {
        messages[i].body = i % 4 == 1 ? QString() : QStringLiteral("Here is what I found.");
        messages[i].card = ContextCardKind(i / 2 % 4);
        messages[i].fromFallback = true;
    }
    auto list = makeList();
    list->setMessages(QStringLiteral("t"), messages);
    settle();
    QScrollBar &bar = *list->verticalScrollBar();
    QImage frame(listSize, QImage::Format_ARGB32_Premultiplied);
    qint64 figure = 0;
    for (auto _ : state) {
        figure = figure == 0 ? 1000 : 0;
        list->setSummary(DashboardSummary({{QStringLiteral("open_deals"), figure},
                                           {QStringLiteral("my_open_tasks"), figure},
                                           {QStringLiteral("overdue_tasks"), figure},
                                           {QStringLiteral("work_orders_in_progress"), figure}},
                                          {}));
        bar.setValue(bar.value() < 120 ? bar.maximum() : bar.value() - 120);
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}

// The list made narrower and wider again: the rows on screen laid out at the new width, the
// others keep the height they had there.
void widthChange(benchmark::State &state)
{
    auto list = makeList();
    list->setMessages(QStringLiteral("t"), thread(500));
    settle();
    QImage frame(listSize, QImage::Format_ARGB32_Premultiplied);
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        list->resize(narrow ? 600 : listSize.width(), listSize.height());
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}

BENCHMARK(openThread)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(streamingFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(widthChange)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollCardFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
