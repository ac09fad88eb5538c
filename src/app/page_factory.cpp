#include "app/page_factory.h"

#include "core/navigation/not_found_page.h"
#include "core/navigation/router.h"

namespace tavrik {

QWidget *createPage(Container &container, Router &router, const MatchedPage &page)
{
    Q_UNUSED(router);
    return new NotFoundPage(container, page.location);
}

} // namespace tavrik
