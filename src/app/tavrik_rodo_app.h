#pragma once

#include "app/toolkit_language.h"
#include "core/state/container.h"

#include <QWidget>

class QStackedLayout;

namespace tavrik {

class WatchScope;

// The application's window: the routed pages in the user's theme, language and text size.
class TavrikRodoApp : public QWidget
{
    Q_OBJECT
public:
    explicit TavrikRodoApp(Container &container, QWidget *parent = nullptr);

    Container &container() const { return m_container; }

private:
    void render();

    Container &m_container;
    WatchScope *m_scope;
    QStackedLayout *m_pages;
    QWidget *m_emptyPage;
    ToolkitLanguage m_toolkitLanguage;
};

} // namespace tavrik
