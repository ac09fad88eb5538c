// The team screen with a company of 1,000 members (900 active, 100 revoked), offscreen, in the
// light theme, as the owner sees it (every card but the own with its control): the cost of
// building the screen up to its first frame, and of one frame while scrolling.
#include "core/auth/session_controller.h"
#include "core/design/theme/app_fonts.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/team/application/team_providers.h"
#include "features/team/presentation/member_card_list.h"
#include "features/team/presentation/team_content.h"
#include "features/team/presentation/team_screen.h"
#include "frames.h"
#include "l10n/lookup_app_localizations.h"
#include "screen_bench_main.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace tavrik {
namespace {

constexpr int memberCount = 1'000;
const QSize windowSize(720, 800);

QList<TeamMember> company()
{
    QList<TeamMember> members;
    members.reserve(memberCount);
    for (int i = 0; i < memberCount; ++i) {
        TeamMember member;
        member.email = QStringLiteral("employee%1@tavrik.kz").arg(i);
        member.firstName = QStringLiteral("Employee");
        member.displayName = QStringLiteral("Employee %1 Nurlanovna").arg(i);
        member.position = EmployeePosition::values().at(i % EmployeePosition::count);
        member.enabled = i % 10 != 9;
        member.isOwner = i == 0;
        members.append(member);
    }
    return members;
}

Container &container()
{
    static Container c({
        appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en")),
        teamMembersProvider.overrideWithValue(company()),
        canInviteProvider.overrideWithValue(true),
        sessionValueProvider.overrideWithValue(Session{
            QStringLiteral("https://erp.tavrik.kz"),
            SessionCredentials{QStringLiteral("employee0@tavrik.kz"), QStringLiteral("s")}}),
    });
    return c;
}

std::unique_ptr<TeamScreen> showScreen()
{
    auto screen = std::make_unique<TeamScreen>(container());
    screen->resize(windowSize);
    screen->show();
    return screen;
}

// From nothing to the first frame of the list (the cards on screen).
void buildTeam(benchmark::State &state)
{
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    int cards = 0;
    for (auto _ : state) {
        auto screen = showScreen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        cards = screen->content()->activeList()->builtCount();
        settle(); // the cards around the visible ones follow on the next turn
        screen.reset();
        settle();
        state.ResumeTiming();
    }
    state.SetLabel(QStringLiteral("%1 cards made").arg(cards).toStdString());
}

// One frame of scrolling: 120 px further down (from the top again at the end), then drawn.
void scrollTeam(benchmark::State &state)
{
    auto screen = showScreen();
    settle();
    QScrollBar &bar = *screen->findChild<QScrollArea *>()->verticalScrollBar();
    QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bar.setValue(bar.value() + 120 > bar.maximum() ? 0 : bar.value() + 120);
        drawFrame(*screen, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
    state.SetLabel(QStringLiteral("%1 px of cards").arg(bar.maximum()).toStdString());
}

BENCHMARK(buildTeam)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollTeam)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrik

int main(int argc, char **argv)
{
    return tavrik::runScreenBenchmarks(argc, argv);
}
