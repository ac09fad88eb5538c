/*
 * Tests how a WatchScope ties a widget's render function to the providers it uses. The render
 * reads through the scope, a change to something it read queues one new render on the event loop,
 * and what the latest render did not read is released. GreetingLabel is the widget, and counters
 * of renders and greeting builds show how much work was done.
 */
#include "core/state/state.h"

#include "support/wait_for.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tavrik::test::watch_scope_test {

using tavrik::test::drainEvents;

class NameNotifier : public Notifier<QString>
{
public:
    QString build(Ref &) override { return QStringLiteral("Aigerim"); }
    void rename(const QString &name) { setState(name); }
};
NotifierProvider<NameNotifier> nameProvider("name");

class FlagNotifier : public Notifier<bool>
{
public:
    bool build(Ref &) override { return true; }
    void set(bool value) { setState(value); }
};
NotifierProvider<FlagNotifier> showGreetingProvider("showGreeting");

int greetingBuilds = 0;
Provider<QString> greetingProvider(
    "greeting",
    [](Ref &ref) {
        ++greetingBuilds;
        return QStringLiteral("Hello, ") + ref.watch(nameProvider);
    },
    Lifetime::AutoDispose);

// A small screen in the way every screen of the application watches its providers.
class GreetingLabel : public QLabel
{
public:
    explicit GreetingLabel(Container &container)
        : m_scope(new WatchScope(container, this, [this] { render(); }))
    {
        // render() reads through m_scope, so the first render has to wait until the pointer has
        // been assigned.
        m_scope->render();
    }
    int renders = 0;

private:
    void render()
    {
        ++renders;
        // The greeting is watched in one branch alone: a render with the flag false leaves it
        // without a watcher.
        setText(m_scope->watch(showGreetingProvider) ? m_scope->watch(greetingProvider)
                                                     : QString());
    }
    WatchScope *m_scope;
};

TEST(WatchScope, RerendersOncePerTurnWhateverChanged)
{
    Container container;
    GreetingLabel label(container);
    EXPECT_EQ(label.text(), QStringLiteral("Hello, Aigerim"));

    container.notifier(nameProvider).rename(QStringLiteral("Oleg"));
    container.notifier(nameProvider).rename(QStringLiteral("Dana"));
    EXPECT_EQ(label.renders, 1) << "renders wait for the event loop";
    drainEvents();
    EXPECT_EQ(label.renders, 2);
    EXPECT_EQ(label.text(), QStringLiteral("Hello, Dana"));
}

TEST(WatchScope, ReleasesWhatTheLastRenderNoLongerWatched)
{
    Container container;
    GreetingLabel label(container);
    container.notifier(showGreetingProvider).set(false);
    drainEvents();
    EXPECT_EQ(label.text(), QString());
    // The greeting is released by the render in the first drain, and its disposal waits for a
    // later turn.
    drainEvents();
    EXPECT_FALSE(container.exists(greetingProvider));

    // The constructor's render has already built the greeting once, so the count restarts here.
    greetingBuilds = 0;
    container.notifier(nameProvider).rename(QStringLiteral("Oleg"));
    drainEvents();
    EXPECT_EQ(greetingBuilds, 0);
}

TEST(WatchScope, AClosedScreenReleasesItsProviders)
{
    Container container;
    {
        GreetingLabel label(container);
        EXPECT_TRUE(container.exists(greetingProvider));
    }
    drainEvents();
    EXPECT_FALSE(container.exists(greetingProvider));
    EXPECT_TRUE(container.exists(nameProvider)) << "kept-alive providers stay";
}

TEST(WatchScope, AScreenOutlivingItsContainerDoesNotCrash)
{
    auto container = std::make_unique<Container>();
    GreetingLabel label(*container);
    // The label is destroyed after this, at the end of the test, so its scope has to let go of
    // providers whose container no longer exists.
    container.reset();
}

} // namespace tavrik::test::watch_scope_test
