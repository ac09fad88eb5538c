#pragma once

#include "core/design/overlays/modal_panel.h"
#include "features/memory/domain/memory_fact.h"

#include <QCoro/QCoroTask>

#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace tavrik {

class AppLocalizations;

// A fact as a whole: titled by whom it is about, its text, its status chip with the icon and
// its source. "Close", Esc or a click beside it closes it.
class MemoryFactViewDialog : public ModalPanel
{
    Q_OBJECT
public:
    MemoryFactViewDialog(QWidget *parent, const MemoryFact &fact, const AppLocalizations &l10n);

    QPushButton *closeButton() const { return m_close; }

private:
    QPushButton *m_close;
};

// The correction of a fact: a field of two to four lines holding the fact's text, focused at
// once; Enter starts a new line. "Save" answers with the text trimmed; "Cancel", Esc or a click
// beside the dialog answer with none.
class EditFactDialog : public ModalPanel
{
    Q_OBJECT
public:
    EditFactDialog(QWidget *parent, const QString &text, const AppLocalizations &l10n);
    ~EditFactDialog() override;

    QPlainTextEdit *field() const { return m_field; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void answered(std::optional<QString> text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void answer(std::optional<QString> text);
    void fitField();

    QPlainTextEdit *m_field;
    QPushButton *m_cancel;
    QPushButton *m_save;
    bool m_answered = false;
};

void showMemoryFact(QWidget *parent, const MemoryFact &fact, const AppLocalizations &l10n);
// The corrected text, trimmed, or none when the user cancelled.
QCoro::Task<std::optional<QString>> askFactCorrection(QWidget *parent, QString text,
                                                      const AppLocalizations &l10n);

} // namespace tavrik
