#pragma once

#include "features/channel_settings/domain/channel_config.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace tavrik {

class AppLocalizations;
class ChannelSettingsRepository;
class Container;
class FormField;
class StatusText;
class SwitchButton;
class TextBlock;
class WriteRun;

// One messaging channel: its state, an input per credential or setting, the switch, the
// webhook address, and its actions. Secret inputs are obscured, start empty, are never filled
// from the server (which sends no credential back) and are emptied after a successful save when
// they still hold what it sent; "Stored. Leave blank to keep it." under one says that the server
// holds that credential. The inputs are made once: a reloaded configuration leaves what was
// typed. One action runs at a time, until the status it changed has been read again; a failed
// one shows nothing and keeps every input, so nothing looks saved (one that may have landed
// says so and reads the status again). Save and the switch call the method of this tile's own
// channel.
class ChannelTile : public QWidget
{
    Q_OBJECT
public:
    struct Field
    {
        QString key; // the save call's wire key
        QString label;
        bool secret = false;
    };

    ChannelTile(Container &container, const ChannelConfig &config, bool telegram,
                QWidget *parent = nullptr);

    // A reloaded configuration: the state, captions and hints follow it; the inputs keep
    // their text.
    void setConfig(const ChannelConfig &config);

    const ChannelConfig &config() const { return m_config; }
    FormField *input(const QString &key) const { return m_inputs.value(key); }
    SwitchButton *enabledSwitch() const { return m_switch; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *testButton() const { return m_test; }
    QPushButton *configureWebhookButton() const { return m_configure; }
    QPushButton *removeWebhookButton() const { return m_remove; }
    StatusText *stateLabel() const { return m_state; }
    bool isBusy() const;
    // The detail of the last failed test or webhook action, when shown.
    std::optional<QString> shownDetail() const;

private:
    QList<Field> fields() const;
    void render();
    void setBusy(bool busy);
    void save(std::optional<bool> enabled);
    static QCoro::Task<> runSave(QPointer<ChannelTile> self, std::optional<bool> enabled);
    void
    check(std::function<QCoro::Task<ChannelTestResult>(const ChannelSettingsRepository &)> action);
    static QCoro::Task<> runCheck(
        QPointer<ChannelTile> self,
        std::function<QCoro::Task<ChannelTestResult>(const ChannelSettingsRepository &)> action);
    std::optional<QString> typed(const QString &key) const;

    Container &m_container;
    std::shared_ptr<const AppLocalizations> m_l10n;
    ChannelConfig m_config;
    bool m_telegram;
    std::optional<ChannelTestResult> m_lastResult;
    QList<Field> m_fields;
    QMap<QString, FormField *> m_inputs;
    TextBlock *m_title;
    StatusText *m_state;
    SwitchButton *m_switch;
    QWidget *m_webhook;
    QLabel *m_webhookAddress;
    TextBlock *m_pasteHint;
    TextBlock *m_lastChecked;
    StatusText *m_lastError;
    StatusText *m_detail;
    QPushButton *m_remove = nullptr;
    QPushButton *m_configure = nullptr;
    QPushButton *m_test;
    QPushButton *m_save;
    WriteRun *m_run;
};

} // namespace tavrik
