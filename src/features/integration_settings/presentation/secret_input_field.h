#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace tavrik {

class AppLocalizations;
class FormField;
class IconButton;
class StatusChip;

// One write-only key: its label, whether the server stores one ("Configured" or "Not
// configured"), a delete button only when it does, and an empty, obscured input for a new
// value. The stored key is never shown; the input holds only what the user types.
class SecretInputField : public QWidget
{
    Q_OBJECT
public:
    SecretInputField(const AppLocalizations &l10n, const QString &key, const QString &label,
                     const QString &hint, std::function<void()> onDelete,
                     QWidget *parent = nullptr);

    void setConfigured(bool configured);
    bool isConfigured() const { return m_configured; }
    QString typed() const;
    // Empties the input (and its undo history).
    void clear();
    FormField *input() const { return m_input; }
    IconButton *deleteButton() const { return m_delete; }
    StatusChip *chip() const { return m_chip; }

private:
    const AppLocalizations &m_l10n;
    QWidget *m_header;
    StatusChip *m_chip = nullptr;
    IconButton *m_delete;
    FormField *m_input;
    bool m_configured = false;
};

} // namespace tavrik
