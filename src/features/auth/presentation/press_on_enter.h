#pragma once

#include <QList>

class QAbstractButton;

namespace tavrik {

class FormField;

// Enter (Return or the keypad's) in any of the fields presses the button, as a click on it
// would: the page's main action of the moment, under the press rules the button already keeps
// (nothing while it is hidden or disabled, a second Enter while its write runs sends nothing,
// nor one within the double-click interval of the press before, which is part of it).
void pressOnEnter(const QList<FormField *> &fields, QAbstractButton *button);

} // namespace tavrik
