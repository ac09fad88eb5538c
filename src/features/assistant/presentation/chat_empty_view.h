#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace tavrik {

class AppLocalizations;
class TextBlock;

// The brand mark of the empty chat; in a view at least 600 wide it sits in a soft glow of the
// primary colour, 2.4 times its size across.
class ChatBrandMark : public QWidget
{
    Q_OBJECT
public:
    explicit ChatBrandMark(QWidget *parent = nullptr);

    void setWide(bool wide);
    bool isWide() const { return m_wide; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_logo;
    bool m_wide = false;
};

// One ready question: a rounded tile tinted with the primary colour, its text centred. A click,
// Enter or Space sends it.
class ChatSuggestion : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ChatSuggestion(QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
};

// What an empty conversation shows: the brand mark, "How can I help?" and the four ready
// questions, entering one after another in a scrolling column centred vertically. A question
// is sent through the send action exactly like typed text.
class ChatEmptyView : public QWidget
{
    Q_OBJECT
public:
    using SendAction = std::function<void(const QString &)>;

    explicit ChatEmptyView(SendAction send, QWidget *parent = nullptr);

    void setTexts(const AppLocalizations &l10n);
    // Off while the assistant answers: one turn runs at a time.
    void setSuggestionsEnabled(bool enabled);

    ChatBrandMark *brandMark() const { return m_mark; }
    TextBlock *title() const { return m_title; }
    const QList<ChatSuggestion *> &suggestions() const { return m_suggestions; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    SendAction m_send;
    ChatBrandMark *m_mark;
    TextBlock *m_title;
    QList<ChatSuggestion *> m_suggestions;
};

} // namespace tavrik
