#pragma once

#include "core/design/controls/icon_button.h"
#include "core/design/screen/app_screen.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>
#include <QWidget>

namespace tavrik {

// The page of one record whose view (a RecordView with a `refresh()`) is the body: titled with
// the record's name, a line under it that the page sets once the record is known, and a refresh
// action in the app bar that runs the view's refresh. The page watches through its own scope
// and sets the line again whenever what it watched changes.
template<typename View> class RecordViewScreen : public QWidget
{
public:
    AppScreen *screen() const { return m_screen; }
    View *view() const { return m_view; }

protected:
    // `refreshName` names the refresh action (tests find it by it).
    RecordViewScreen(Container &container, const QString &title, View *view,
                     const QString &refreshName, QWidget *parent)
        : QWidget(parent)
        , m_scope(new WatchScope(container, this, [this] { render(); }))
        , m_view(view)
    {
        const auto l10n = container.read(appLocalizationsProvider);
        auto *refresh = new IconButton(glyph::refresh, l10n->listRefresh());
        refresh->setObjectName(refreshName);
        connect(refresh, &IconButton::clicked, m_view, &View::refresh);
        AppScreen::Content content;
        content.title = title;
        content.body = m_view;
        content.actions = {refresh};
        m_screen = new AppScreen(std::move(content));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_screen);
    }

    // Sets the line under the title the first time; the last step of a page's constructor.
    void start() { m_scope->render(); }
    // Watches the record and sets the line under the title.
    virtual void render() = 0;

    WatchScope &scope() const { return *m_scope; }

private:
    WatchScope *m_scope;
    View *m_view;
    AppScreen *m_screen;
};

} // namespace tavrik
