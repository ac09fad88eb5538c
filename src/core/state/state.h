#pragma once

// Everything a provider file or a screen needs of the app-state container.
#include "core/state/async_provider.h"
#include "core/state/async_value.h"
#include "core/state/container.h"
#include "core/state/family.h"
#include "core/state/notifier_provider.h"
#include "core/state/provider.h"
#include "core/state/ref.h"
#include "core/state/watch_scope.h"
