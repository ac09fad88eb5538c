#include "core/design/screen/catalogue_frame.h"

#include "core/design/screen/app_screen.h"

#include <QVBoxLayout>

namespace tavrik {

AppScreen *catalogueFrame(const QString &title, const QString &subtitle, QWidget *search,
                          QWidget *chips, QWidget *list, QList<QWidget *> actions)
{
    auto *body = new QWidget;
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(search);
    column->addWidget(chips);
    column->addSpacing(4);
    column->addWidget(list, 1);

    AppScreen::Content content;
    content.title = title;
    content.subtitle = subtitle;
    content.body = body;
    content.actions = std::move(actions);
    auto *screen = new AppScreen(std::move(content));
    // The list's keys (F5 reads it again) work from anywhere on the screen, its search field
    // too.
    screen->addActions(list->actions());
    return screen;
}

} // namespace tavrik
