#include "features/auth/presentation/press_on_enter.h"

#include "core/design/controls/form_field.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace tavrik {

void pressOnEnter(const QList<FormField *> &fields, QAbstractButton *button)
{
    // QLineEdit says returnPressed for both Enter keys.
    for (FormField *field : fields)
        QObject::connect(field->edit(), &QLineEdit::returnPressed, button, [button] {
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
}

} // namespace tavrik
