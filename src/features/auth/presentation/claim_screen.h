#pragma once

#include "core/state/container.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

namespace tavrik {

class BusyButton;
class FailureBanner;
class FormField;
class Router;
class SegmentedChoice;
class TextBlock;
class WatchScope;
class WriteRun;

// Claims a newly installed server: the launch code from its log, the company and the owner's
// account; then signs the owner in, after which the router leaves for the signed-in pages.
// Everything typed stays when a claim fails, so the user can correct a field and try again.
class ClaimScreen : public QWidget
{
    Q_OBJECT
public:
    // `server` is the address to start with; empty: the session's address, if any.
    ClaimScreen(Container &container, Router &router, const QString &server,
                QWidget *parent = nullptr);

    FormField *serverField() const { return m_server; }
    FormField *codeField() const { return m_code; }
    FormField *companyField() const { return m_company; }
    FormField *ownerNameField() const { return m_ownerName; }
    FormField *ownerEmailField() const { return m_ownerEmail; }
    FormField *passwordField() const { return m_password; }
    FormField *confirmField() const { return m_confirm; }
    SegmentedChoice *languageChoice() const { return m_language; }
    BusyButton *createButton() const { return m_create; }
    FailureBanner *failureBanner() const { return m_failure; }
    bool isBusy() const;

    void submit();

private:
    void render();
    QList<FormField *> fields() const;
    QCoro::Task<> runSubmission();
    QString refusalText(const std::exception_ptr &failure) const;

    Container &m_container;
    WatchScope *m_scope;
    TextBlock *m_tagline;
    FormField *m_server;
    FormField *m_code;
    FormField *m_company;
    FormField *m_ownerName;
    FormField *m_ownerEmail;
    FormField *m_password;
    FormField *m_confirm;
    TextBlock *m_languageHeading;
    SegmentedChoice *m_language;
    FailureBanner *m_failure;
    BusyButton *m_create;
    WriteRun *m_run; // the claim and the sign-in after it
};

} // namespace tavrik
