#pragma once

#include "core/state/async_value.h"
#include "core/state/provider.h"
#include "features/tasks/domain/task_groups.h"

#include <QString>

#include <optional>

namespace tavrik {

// The controller's list grouped by due date at the moment it changed (the clock is read then;
// nothing regroups as time passes). Loading and failures pass through.
extern Provider<AsyncValue<TaskGroups>> groupedTasksProvider;

// The signed-in user's name, trimmed; none while nobody is signed in.
extern Provider<std::optional<QString>> taskUserProvider;

} // namespace tavrik
