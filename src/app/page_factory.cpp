#include "app/page_factory.h"

#include "core/navigation/not_found_page.h"
#include "core/navigation/router.h"
#include "features/profile/presentation/profile_screen.h"
#include "features/settings/presentation/settings_screen.h"

namespace tavrik {

QWidget *createPage(Container &container, Router &router, const MatchedPage &page)
{
    if (page.name == RouteName::settings)
        return new SettingsScreen(container, router);
    if (page.name == RouteName::profile)
        return new ProfileScreen(container, router);
    return new NotFoundPage(container, page.location);
}

} // namespace tavrik
