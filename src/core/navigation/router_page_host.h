#pragma once

#include "core/design/layout/page_host.h"

namespace tavrik {

class RouterView;

// Tells the pages shown by a router view whether they can go back and whether they stand in the
// narrow shell (where their app bar offers the drawer).
class RouterPageHost : public PageHost
{
    Q_OBJECT
public:
    explicit RouterPageHost(RouterView &view);

    bool isDrawerLayout() const override;
    bool canGoBack(const QWidget *page) const override;
    void goBack(QWidget *page) override;
    void openDrawer() override;

    // The shell's layout or drawer changed: pages look again.
    void watchShell(QObject *shell);

private:
    RouterView &m_view;
};

} // namespace tavrik
