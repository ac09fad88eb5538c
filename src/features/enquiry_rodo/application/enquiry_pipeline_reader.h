#pragma once

#include "features/enquiry_rodo/data/enquiry_rodo_repository.h"
#include "features/enquiry_rodo/domain/enquiry_rodo_pipeline_data.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tavrik {

// How far one capture has come, read link by link, each request waiting for the one before:
// the capture, its enquiry, the enquiry's comments, its newest quotation and the sales order
// item holding that quotation (at most five requests). A failure of the capture's own read is
// the read's failure. A failure further down keeps what was read before it, sends nothing
// further and is carried in `unreadFrom` and `readFailure`; a link that finds nothing is no
// failure.
QCoro::Task<EnquiryRodoPipelineData> readEnquiryPipeline(EnquiryRodoRepository repository,
                                                         QString captureName);

} // namespace tavrik
