#pragma once

#include "core/design/overlays/write_run.h"
#include "features/enquiry_rodo/application/enquiry_rodo_actions_controller.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_step.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_form_state.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_section_host.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>

class QWidget;

namespace tavrik {

// One step's section of the pipeline page: it builds the step's card for the pipeline shown
// and performs the step. It lives as long as the page; the cards it builds come and go.
class EnquiryRodoSection : public QObject
{
public:
    EnquiryRodoSection(EnquiryRodoStep step, EnquiryRodoSectionHost &host);

    // The shape the card is built in for the pipeline shown: it is built again only when this
    // changes.
    virtual QString shapeKey() const = 0;
    // The card for the pipeline shown; sets `refresh` to how its changing parts (texts of the
    // banners, busy buttons, what is enabled) follow the form, when it has any.
    virtual QWidget *build(std::function<void()> &refresh) = 0;

protected:
    // How a write's end lands in the form it was started on; `failure` is empty after success.
    using Settle = std::function<void(EnquiryRodoFormState &form, std::exception_ptr failure)>;
    template<typename Result>
    using Write = std::function<QCoro::Task<Result>(const EnquiryRodoActionsController &)>;

    // A failure worded into one of the form's messages; a success changes nothing.
    static Settle failureInto(std::optional<QString> EnquiryRodoFormState::*message);

    // Runs the step's write for the capture and form shown. Its end lands in that form, also
    // when another capture is shown by then; the page shows the form again if it still shows it.
    template<typename Result> void startWrite(Write<Result> write, Settle settle)
    {
        const QPointer<EnquiryRodoSection> self(this);
        std::shared_ptr<EnquiryRodoFormState> form = m_host.form();
        EnquiryRodoActionsController actions = m_host.container().read(enquiryRodoActionsProvider);
        m_host.formChanged();
        m_host.writesFor(m_step)->start([self, form, actions, write, settle] {
            return settleWrite<Result>(self, form, actions, write, settle);
        });
    }

    // The page shows `form` again, if it still shows it.
    void showAgainIfShown(const std::shared_ptr<EnquiryRodoFormState> &form);

    bool isWriting() const { return m_host.isWriting(m_step); }
    // The step's active card: the title, an optional control and the chip over the content.
    QWidget *activeCard(const QString &title, QWidget *trailing, QWidget *chip,
                        QWidget *content) const;

    EnquiryRodoSectionHost &host() const { return m_host; }
    const AppLocalizations &l10n() const { return *m_host.l10n(); }
    const EnquiryRodoPipelineData &pipeline() const { return *m_host.pipeline(); }
    EnquiryRodoFormState &shownForm() const { return *m_host.form(); }

private:
    // Coroutine parameters, not captures: each outlives every suspension of the write.
    template<typename Result>
    static QCoro::Task<>
    settleWrite(QPointer<EnquiryRodoSection> self, std::shared_ptr<EnquiryRodoFormState> form,
                EnquiryRodoActionsController actions, Write<Result> write, Settle settle)
    {
        std::exception_ptr failure;
        try {
            QCoro::Task<Result> task = write(actions);
            co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        settle(*form, failure);
        if (self)
            self->showAgainIfShown(form);
    }

    EnquiryRodoStep m_step;
    EnquiryRodoSectionHost &m_host;
};

} // namespace tavrik
