#include "features/auth/presentation/press_on_enter.h"

#include "core/design/controls/form_field.h"
#include "core/design/controls/press_guard.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace tavrik {

void pressOnEnter(const QList<FormField *> &fields, QAbstractButton *button)
{
    // QLineEdit says returnPressed for both Enter keys.
    for (FormField *field : fields)
        QObject::connect(field->edit(), &QLineEdit::returnPressed, button, [button] {
            // Noted as a press of the button also when it takes none (hidden, disabled while its
            // write runs): Enter pressed twice, or held down, is one press.
            const bool ownPress = PressGuard::admits(button);
            if (ownPress && button->isVisible() && button->isEnabled())
                button->click();
        });
}

} // namespace tavrik
