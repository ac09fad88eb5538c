#pragma once

#include <QPlainTextEdit>

namespace tavrik {

// The composer's text field: plain text only (pasted text too), starting with one line and
// growing with its content up to six, then scrolling. Enter adds a line break; Ctrl+Enter
// submits (the desktop's stand-in for an input method's send action).
class ComposerField : public QPlainTextEdit
{
    Q_OBJECT
public:
    static constexpr int maxLines = 6;

    explicit ComposerField(QWidget *parent = nullptr);

    // The lines the text takes at the field's width (at least one).
    int visualLines() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitHeight();
    int heightFor(int lines) const;
};

} // namespace tavrik
