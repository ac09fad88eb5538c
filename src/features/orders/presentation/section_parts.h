#pragma once

#include "core/design/theme/theme_color.h"
#include "core/status/status_intent.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace tavrik {

class ErrorBox;

// The small pieces the order's sections are made of, one copy for all of them.
namespace section {

// A box with rounded corners (radius 8) filled with a theme colour at an opacity, with an
// optional border; it holds a layout like any widget.
class TintedBox : public QWidget
{
    Q_OBJECT
public:
    TintedBox(ThemeColor fill, double fillOpacity, std::optional<ThemeColor> border = {},
              double borderOpacity = 1, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ThemeColor m_fill;
    double m_fillOpacity;
    std::optional<ThemeColor> m_border;
    double m_borderOpacity;
};

// The title of a section's card (bold, one line) and its status chip at the end.
QWidget *headerRow(const QString &title, QWidget *chip);

// A 14 px icon, 8 px and the text in semi-bold body type; both in the error colour for the
// danger intent, else a muted icon and the default text colour.
QWidget *fieldRow(char32_t icon, const QString &text, StatusIntent intent = StatusIntent::neutral);

// A failed command's message above the card's content; hidden while there is none.
ErrorBox *errorNotice(const std::optional<QString> &message);

// An explanation on a lightly tinted box: the information icon and muted text.
QWidget *noticeBox(const QString &text);

// A step done: a primary-tinted box with a check icon and the text in bold.
QWidget *doneBox(const QString &text);

// A command's success: a primary-tinted box with a check icon and the text in bold primary.
QWidget *successLine(const QString &text);

// One attached file: an attachment icon and its name, cut with an ellipsis; no action.
QWidget *attachmentTile(const QString &fileName);

// A muted line of explanation.
QWidget *mutedText(const QString &text);

// A vertical column without margins.
QWidget *column(int spacing);

} // namespace section

} // namespace tavrik
