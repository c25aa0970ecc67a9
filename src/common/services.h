#pragma once
#include "common/sharedstate.h"
#include "platform/dberror.h"

#include <QString>
#include <functional>
#include <utility>

// Procedures of higher subsystems that the shell's windows run. The shell may
// not include a higher layer, so each such procedure is installed here by the
// subsystem that owns it when that subsystem registers its windows.

namespace services_detail {
inline std::function<void()>& checkBeforeSchedulingHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace services_detail

// Installed by the basic-data subsystem: the completeness check of the basic
// data that guards the assignment and scheduling windows.
inline void setCheckBeforeScheduling(std::function<void()> check)
{
    services_detail::checkBeforeSchedulingHook() = std::move(check);
}

// Runs the installed completeness check; afterwards failureFlag is 0 when the
// data is complete and -1 when the check has shown its message. Without an
// installed check nothing may pass, so failureFlag is -1 and the caller is told.
inline void runCheckBeforeScheduling()
{
    const auto& check = services_detail::checkBeforeSchedulingHook();
    if (!check) {
        failureFlag = -1;
        throw AppError(0, QStringLiteral("基本数据检查没有安装"));
    }
    check();
}
