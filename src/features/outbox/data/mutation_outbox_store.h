#pragma once

#include "features/outbox/domain/mutation_outbox_scope.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavrik {

// Where each scope's command queue is kept between runs. Failures are raised (as
// SecureStoreError from protected storage); nothing is ever deleted.
class MutationOutboxStore
{
public:
    virtual ~MutationOutboxStore() = default;

    // The stored document's text, or none when the scope has none.
    virtual QCoro::Task<std::optional<QString>> read(MutationOutboxScope scope) = 0;
    virtual QCoro::Task<> write(MutationOutboxScope scope, QString text) = 0;
};

} // namespace tavrik
