#pragma once

#include "core/design/motion/motion_settings.h"

namespace tavrik::test {

// Installs a fixed reduced-motion answer for one test and restores the platform's afterwards.
class ReducedMotion
{
public:
    explicit ReducedMotion(bool reduced)
    {
        MotionSettings::instance().setSource([reduced] { return reduced; });
    }
    ~ReducedMotion() { MotionSettings::instance().setSource({}); }
    ReducedMotion(const ReducedMotion &) = delete;
    ReducedMotion &operator=(const ReducedMotion &) = delete;
};

} // namespace tavrik::test
