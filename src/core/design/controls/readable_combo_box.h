#pragma once

#include <QComboBox>

namespace tavrik {

// A drop-down whose chosen text, when longer than the field, is cut so that what identifies it
// stays in view: a code in brackets at its end stays whole and the name before it is cut; any
// other text is cut in the middle. Its tool tip carries the whole text; the open list shows every
// entry whole.
class ReadableComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ReadableComboBox(QWidget *parent = nullptr);

    // Whether the chosen text is cut to fit the field now.
    bool isTextCut() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The room for the chosen text inside the field.
    int textRoom() const;
    // The chosen text as it fits the field.
    QString shownText(const QString &text) const;
    void followText();
};

} // namespace tavrik
