#pragma once

#include "core/state/async_provider.h"
#include "core/state/family.h"
#include "features/enquiry_rodo/domain/capture_summary.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_pipeline_data.h"

#include <QList>
#include <QString>

namespace tavrik {

// The 20 newest captures; dropped when no screen shows them.
extern AsyncProvider<QList<CaptureSummary>> recentCapturesProvider;

// How far the capture of that name has come; dropped when no screen shows it.
extern AsyncProviderFamily<EnquiryRodoPipelineData, QString> enquiryPipelineProvider;

} // namespace tavrik
