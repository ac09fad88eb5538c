#pragma once

#include <QComboBox>

namespace tavrik {

// A drop-down whose chosen text, when longer than the field, is cut in the middle: its start and
// its end (a code in brackets, say) both stay in view, and its tool tip carries the whole text.
// The open list shows every entry whole.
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
    void followText();
};

} // namespace tavrik
