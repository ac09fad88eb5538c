#pragma once

class QScrollArea;
class QWidget;

namespace tavrik {

// `page` in a frameless scroll area that scrolls up and down only; the page takes the width.
QScrollArea *verticalScroll(QWidget *page);

} // namespace tavrik
