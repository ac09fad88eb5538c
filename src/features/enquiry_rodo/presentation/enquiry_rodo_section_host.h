#pragma once

#include "features/enquiry_rodo/domain/enquiry_rodo_step.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace tavrik {

class AppLocalizations;
class Container;
class Router;
class WriteRun;
struct EnquiryRodoFormState;
struct EnquiryRodoPipelineData;
struct TeamMember;

// The page the step sections sit on: what it shows now, and what a section asks of it.
class EnquiryRodoSectionHost
{
public:
    virtual ~EnquiryRodoSectionHost() = default;

    // The page itself: the parent of what a section opens over it.
    virtual QWidget *page() = 0;
    virtual Container &container() const = 0;
    virtual Router &router() const = 0;
    virtual const std::shared_ptr<const AppLocalizations> &l10n() const = 0;
    // The capture shown, its pipeline (null while none is read) and the staff list as read
    // (none while it loads).
    virtual std::optional<QString> shownCapture() const = 0;
    virtual const EnquiryRodoPipelineData *pipeline() const = 0;
    virtual const std::optional<QList<TeamMember>> &members() const = 0;
    // The form of the capture shown.
    virtual const std::shared_ptr<EnquiryRodoFormState> &form() const = 0;
    // Whether the sections are being shown for the first time, entering with the motion.
    virtual bool entering() const = 0;
    // The first step whose documents could not be read (5 when all were): from there on,
    // acting could repeat what the server already has.
    virtual int unreadStep() const = 0;
    virtual bool isWriting(EnquiryRodoStep step) const = 0;
    // The run of that step's write for the capture shown.
    virtual WriteRun *writesFor(EnquiryRodoStep step) = 0;
    // An action ended: the page shows the form state again.
    virtual void formChanged() = 0;
};

} // namespace tavrik
