#pragma once

#include "core/state/container.h"
#include "features/integration_settings/domain/integration_config.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class FormField;
class BusyButton;
class SecretInputField;
class ToggleSwitch;
class WriteRun;

// One outside integration on a card: its switch, its identifier, its two write-only keys, the
// server's last status and Save. The switch and the fields are the user's until Save; a new
// config from the server changes only the switch and an identifier that differs.
class IntegrationCard : public QWidget
{
    Q_OBJECT
public:
    // What the card shows of either config.
    struct Config
    {
        bool enabled = false;
        std::optional<QString> identifier;
        bool secretSet = false;
        bool webhookSecretSet = false;
        std::optional<QString> lastStatus;
        std::optional<QString> lastCheckedOn;
        std::optional<QString> lastError;

        static Config of(const TrustMeConfig &config);
        static Config of(const KaspiConfig &config);
        friend bool operator==(const Config &, const Config &) = default;
    };
    enum class Kind { trustMe, kaspi };

    IntegrationCard(Container &container, std::shared_ptr<const AppLocalizations> l10n, Kind kind,
                    const Config &config, QWidget *parent = nullptr);

    // The server's config of the moment; a config equal to the last one changes nothing.
    void setConfig(const Config &config);
    // Takes the switch and what was typed from the card this one replaces.
    void takeInputsFrom(const IntegrationCard &other);

    ToggleSwitch *enabledSwitch() const { return m_switch; }
    FormField *identifierField() const { return m_identifier; }
    SecretInputField *secretField() const { return m_secret; }
    SecretInputField *webhookField() const { return m_webhook; }
    BusyButton *saveButton() const { return m_save; }
    // Save and the deletes: busy until the write and the status read it caused have ended.
    WriteRun *writeRun() const { return m_run; }
    QWidget *statusBox() const { return m_statusBox; }

    void save();

private:
    // What one press of Save sends.
    struct Sent
    {
        bool enabled = false;
        QString identifier;
        QString secret;
        QString webhook;
    };

    static QCoro::Task<> runSave(QPointer<IntegrationCard> self, Sent sent);
    static QCoro::Task<> runClear(QPointer<IntegrationCard> self, QString field, QString provider);
    QString provider() const;
    QString providerName() const;
    void confirmClear(const QString &field, const QString &label);
    void showStatus(const Config &config);

    Container &m_container;
    std::shared_ptr<const AppLocalizations> m_l10n;
    Kind m_kind;
    Config m_config;
    ToggleSwitch *m_switch;
    FormField *m_identifier;
    SecretInputField *m_secret;
    SecretInputField *m_webhook;
    QWidget *m_statusSlot;
    QPointer<QWidget> m_statusBox;
    BusyButton *m_save;
    WriteRun *m_run;
};

} // namespace tavrik
