#pragma once

#include "frames.h"

#include <QImage>
#include <QScrollBar>
#include <QSize>

#include <benchmark/benchmark.h>

#include <string>

// The three steps every paged list is measured by. `makeList` makes a shown list of `size`;
// `rows` and `longer` give its states, made inside the timed part where a screen makes them
// on each change.
namespace tavrik {

// The first frame of a new list: the state handed over, the rows laid out and drawn.
template<typename MakeList, typename Rows>
void measureListBuild(benchmark::State &state, QSize size, MakeList makeList, Rows rows)
{
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto list = makeList();
        list->setState(rows());
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        list.reset();
        settle();
        state.ResumeTiming();
    }
}

// One frame of scrolling by 120 px, back to the top after the end.
template<typename MakeList, typename Rows>
void measureListScroll(benchmark::State &state, QSize size, MakeList makeList, Rows rows)
{
    auto list = makeList();
    list->setState(rows());
    settle();
    QScrollBar &bar = *list->rowsView()->verticalScrollBar();
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bar.setValue(bar.value() + 120 > bar.maximum() ? 0 : bar.value() + 120);
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
    state.SetLabel(std::to_string(bar.maximum()) + " px of rows");
}

// A page arriving while the list is scrolled to its end: the longer state laid out and drawn.
template<typename MakeList, typename Rows, typename Longer>
void measureListAppend(benchmark::State &state, QSize size, MakeList makeList, Rows rows,
                       Longer longer)
{
    auto list = makeList();
    list->setState(rows());
    QScrollBar &bar = *list->rowsView()->verticalScrollBar();
    bar.setValue(bar.maximum());
    settle();
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        list->setState(longer());
        drawFrame(*list, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        list->setState(rows());
        state.ResumeTiming();
    }
}

} // namespace tavrik
