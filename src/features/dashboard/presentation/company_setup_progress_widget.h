#pragma once

#include <QWidget>

#include <functional>

namespace tavrik {

class IconButton;

// The first steps of setting up the company, in Russian in every language: a card with the
// progress ("Настройка компании: 25%"), a bar, and four steps, the open ones with an action
// tappable (click, Enter or Space). "Скрыть" hides the card; the flag lives in the card only,
// so a card made anew (every reload of the dashboard, every start) shows again.
class CompanySetupProgressWidget : public QWidget
{
    Q_OBJECT
public:
    using Navigate = std::function<void(const QString &location)>;

    CompanySetupProgressWidget(bool hasOrder, Navigate navigate, QWidget *parent = nullptr);

    static QString titleFor(int percent);

    IconButton *hideButton() const { return m_hide; }

Q_SIGNALS:
    void hideRequested();

private:
    IconButton *m_hide;
};

} // namespace tavrik
