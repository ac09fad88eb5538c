#include "core/design/layout/page_host.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace tavrik {

namespace {
constexpr char hostProperty[] = "tavrikPageHost";
}

void PageHost::attach(QWidget *scope, PageHost *host)
{
    scope->setProperty(hostProperty, QVariant::fromValue(static_cast<QObject *>(host)));
    // A host that goes away must not be found again.
    QObject::connect(host, &QObject::destroyed, scope,
                     [scope] { scope->setProperty(hostProperty, QVariant()); });
}

PageHost *PageHost::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(hostProperty);
        if (value.isValid())
            if (auto *host = qobject_cast<PageHost *>(value.value<QObject *>()))
                return host;
    }
    return nullptr;
}

} // namespace tavrik
