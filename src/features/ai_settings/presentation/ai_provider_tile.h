#pragma once

#include "features/ai_settings/domain/ai_provider_config.h"
#include "features/ai_settings/presentation/ai_chevron_button.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class Container;
class FormField;
class TextBlock;
class WriteRun;

// One AI provider: its name, whether it is the default, its status, and, opened, its model,
// base address, key, capabilities and actions. What the user typed, the open flag and the
// result of a test in this tile live as long as the tile; a new report of the provider from
// the server does not overwrite them. The key field never shows a stored key: it starts empty
// and is cleared once the server accepted a typed key.
class AiProviderTile : public QWidget
{
    Q_OBJECT
public:
    AiProviderTile(Container &container, std::shared_ptr<const AppLocalizations> l10n,
                   const AiProviderConfig &provider, QWidget *parent = nullptr);

    // The provider as the server reports it now.
    void setProvider(const AiProviderConfig &provider);
    const AiProviderConfig &provider() const { return m_provider; }

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    bool isBusy() const;
    const std::optional<AiTestResult> &testResult() const { return m_test; }
    QString statusText() const;
    QColor statusColor() const;

    AiChevronButton *chevron() const { return m_chevron; }
    FormField *modelField() const { return m_model; }
    FormField *baseUrlField() const { return m_baseUrl; }
    FormField *keyField() const { return m_key; }
    QLineEdit *keyEdit() const;
    // The capability lines, as shown.
    QList<TextBlock *> capabilityTexts() const;
    QPushButton *useByDefaultButton() const { return m_useByDefault; }
    QPushButton *testButton() const { return m_testButton; }
    QPushButton *saveButton() const { return m_save; }

    void save();
    void makeDefault();
    void test();

    // From the coroutine that ran the action: the server took the key that was sent.
    void keyAccepted(const QString &sent);
    void testEnded(const AiTestResult &result);

private:
    void showButtons();
    void refresh();
    void paintColours();
    QColor toneColour(AiCapabilityTone tone) const;

    Container &m_container;
    std::shared_ptr<const AppLocalizations> m_l10n;
    AiProviderConfig m_provider;
    bool m_expanded = false;
    bool m_filled = false;
    std::optional<AiTestResult> m_test;

    TextBlock *m_title;
    TextBlock *m_defaultLabel;
    AiChevronButton *m_chevron;
    TextBlock *m_statusModel;
    TextBlock *m_status;
    QWidget *m_details;
    FormField *m_model;
    FormField *m_baseUrl;
    FormField *m_key;
    TextBlock *m_localNote;
    QWidget *m_capabilities;
    QVBoxLayout *m_capabilityColumn;
    QPushButton *m_useByDefault;
    QPushButton *m_testButton;
    QPushButton *m_save;
    WriteRun *m_run;
};

} // namespace tavrik
