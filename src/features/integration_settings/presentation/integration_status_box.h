#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace tavrik {

class AppLocalizations;

// The server's last word on an integration: its status, its last error and when it checked,
// each as sent. Tinted in the error colours while there is an error.
class IntegrationStatusBox : public QWidget
{
    Q_OBJECT
public:
    IntegrationStatusBox(const AppLocalizations &l10n, const std::optional<QString> &status,
                         const std::optional<QString> &error,
                         const std::optional<QString> &checkedOn, QWidget *parent = nullptr);

    bool isTinted() const { return m_tinted; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_tinted;
};

} // namespace tavrik
