#include "core/design/layout/focus_return.h"

#include "core/design/design_fixture.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <string>

namespace tavrik {
namespace {

using test::drainEvents;

// A page (the root) with a button above a card and one below it; the card holds the noted
// control and a second button. Controls marked as another record's are never allowed.
class FocusReturnTest : public test::ThemedTest
{
protected:
    QWidget window;

    void SetUp() override
    {
        test::ThemedTest::SetUp();
        new QVBoxLayout(&window);
        window.resize(400, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    static QPushButton *button(const char *name, QWidget *parent)
    {
        auto *made = new QPushButton(QString::fromLatin1(name));
        made->setObjectName(QString::fromLatin1(name));
        parent->layout()->addWidget(made);
        made->show();
        return made;
    }

    static QWidget *block(const char *name, QWidget *parent)
    {
        auto *made = new QWidget;
        made->setObjectName(QString::fromLatin1(name));
        new QVBoxLayout(made);
        parent->layout()->addWidget(made);
        return made;
    }

    static bool isAnotherRecords(const QWidget *widget)
    {
        for (const QWidget *at = widget; at; at = at->parentWidget())
            if (at->property("anotherRecord").toBool())
                return true;
        return false;
    }
};

// Where the focus goes once its control has gone or is hidden: the control drawn in its place
// only when it alone of the allowed ones has its name; never one not allowed; else, by the
// caller's fallback, the nearest block's first allowed Tab stop (in the root, the first at or
// below where it stood) or the root's first.
TEST_F(FocusReturnTest, ResolvesToTheControlItsPlaceOrItsBlock)
{
    using Fallback = FocusReturn::Fallback;
    struct Case
    {
        const char *name;
        Fallback fallback;
        std::function<void(QWidget *root, QWidget *card, QWidget *control)> meanwhile;
        const char *resolved; // the object name; "" for none
    };
    const auto drawAnew = [](QWidget *card, QWidget *control, int copies) {
        delete control;
        for (int i = 0; i < copies; ++i)
            button("control", card);
    };
    const QList<Case> cases{
        {"still there", Fallback::nearestBlock, [](QWidget *, QWidget *, QWidget *) {}, "control"},
        {"drawn anew", Fallback::nearestBlock,
         [&](QWidget *, QWidget *card, QWidget *c) { drawAnew(card, c, 1); }, "control"},
        {"drawn anew twice", Fallback::nearestBlock,
         [&](QWidget *, QWidget *card, QWidget *c) { drawAnew(card, c, 2); }, "more"},
        {"another record's of its name", Fallback::nearestBlock,
         [&](QWidget *root, QWidget *card, QWidget *c) {
             drawAnew(card, c, 0);
             QWidget *other = block("other", root);
             other->setProperty("anotherRecord", true);
             button("control", other);
             other->show();
         },
         "more"},
        {"disabled", Fallback::nearestBlock,
         [](QWidget *, QWidget *, QWidget *c) { c->setEnabled(false); }, "more"},
        {"gone with its block", Fallback::nearestBlock,
         [](QWidget *, QWidget *card, QWidget *) { delete card; }, "below"},
        {"gone with its block, from the root's start", Fallback::rootStart,
         [](QWidget *, QWidget *card, QWidget *) { delete card; }, "above"},
        {"root hidden", Fallback::nearestBlock,
         [](QWidget *root, QWidget *, QWidget *) { root->hide(); }, ""},
    };
    const FocusReturn::Allowed allowed = [](const QWidget *w) { return !isAnotherRecords(w); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *root = new QWidget;
        new QVBoxLayout(root);
        window.layout()->addWidget(root);
        button("above", root);
        QWidget *card = block("card", root);
        QPushButton *control = button("control", card);
        button("more", card);
        button("below", root);
        root->show();
        drainEvents();

        const FocusReturn noted(control, root, allowed);
        c.meanwhile(root, card, control);
        QWidget *resolved = noted.resolve(allowed, c.fallback);

        EXPECT_EQ(resolved ? resolved->objectName().toStdString() : std::string(), c.resolved);
        EXPECT_FALSE(isAnotherRecords(resolved));
        delete root;
    }
}

} // namespace
} // namespace tavrik
