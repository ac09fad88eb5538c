#pragma once

class QVBoxLayout;
class QWidget;

namespace tavrik {

class TextBlock;

// Lays out the column of a sign-in form: the logo, and the tagline centred under it in the
// muted text colour. The form goes on below, in the returned layout.
QVBoxLayout *brandedColumn(QWidget *column, TextBlock *tagline);

} // namespace tavrik
