#pragma once

#include <QColor>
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
    // The colour of the box the field stands in, which its text area is filled with (none by
    // default: the text area shows what is behind it).
    void setFill(const QColor &fill);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitHeight();
    int heightFor(int lines) const;

    QColor m_fill = Qt::transparent;
};

} // namespace tavrik
