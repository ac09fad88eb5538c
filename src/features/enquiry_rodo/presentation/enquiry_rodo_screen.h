#pragma once

#include "core/state/container.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_step.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_form_state.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_section_host.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class AppScreenHost;
class EnquiryRodoSection;
class Router;
class WatchScope;
class WriteRun;
struct EnquiryRodoPipelineData;
struct TeamMember;

// The enquiry pipeline ("/enquiry-flow"): the newest captured requests, a choice of one, how
// far it has come in a stepper, and a section per step (enquiry, measurement, proposal, order)
// that performs it.
class EnquiryRodoScreen : public QWidget, private EnquiryRodoSectionHost
{
    Q_OBJECT
public:
    EnquiryRodoScreen(Container &container, Router &router,
                      std::optional<QString> capture = std::nullopt, QWidget *parent = nullptr);
    ~EnquiryRodoScreen() override;

    // The capture whose pipeline is shown; none while the list has none.
    std::optional<QString> shownCapture() const override { return m_shownCapture; }
    void chooseCapture(const QString &name);
    EnquiryRodoFormState &formState() { return *m_form; }

    // Whether the write of that step runs for the capture shown: from the press until it ended
    // and the pipeline it changed was read again.
    bool isWriting(EnquiryRodoStep step) const override;

private:
    enum class FrameKind { loading, failed, empty, list };
    struct Frame;

    void render();
    void update();
    void buildFrame(FrameKind kind);
    QWidget *frameBody(FrameKind kind);
    void updateSelector();
    void updatePipeline();
    void updatePipelinePieces();
    QWidget *pipelineBody();
    void reloadPipeline();

    // What the sections ask of the page.
    QWidget *page() override { return this; }
    Container &container() const override { return m_container; }
    Router &router() const override { return m_router; }
    const std::shared_ptr<const AppLocalizations> &l10n() const override { return m_l10n; }
    const EnquiryRodoPipelineData *pipeline() const override;
    const std::optional<QList<TeamMember>> &members() const override;
    const std::shared_ptr<EnquiryRodoFormState> &form() const override { return m_form; }
    bool entering() const override { return !m_entered; }
    int unreadStep() const override;
    // Each capture has its own run per step, made at its first use: one chosen again while its
    // write runs still shows it busy.
    WriteRun *writesFor(EnquiryRodoStep step) override;
    void formChanged() override;

    Container &m_container;
    Router &m_router;
    std::optional<QString> m_routeCapture;
    std::optional<QString> m_chosen;
    std::optional<QString> m_shownCapture;
    WatchScope *m_scope;
    std::unique_ptr<AppScreenHost> m_host;
    std::shared_ptr<EnquiryRodoFormState> m_form;
    std::shared_ptr<const AppLocalizations> m_l10n;
    bool m_entered = false;
    bool m_prefilled = false;
    QHash<QString, WriteRun *> m_writes; // by capture and step
    std::array<std::unique_ptr<EnquiryRodoSection>, 4> m_sections;
    struct Shown;
    std::unique_ptr<Shown> m_shown;
    std::unique_ptr<Frame> m_frame;
};

} // namespace tavrik
