#pragma once

#include "support/fake_site.h"

#include <QString>

#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace tavrik::test {

// A refresh that fails, and what the message bar then says in Russian.
struct FailedRefreshCase
{
    const char *name;
    std::optional<FakeReply> reply; // none: the site is down
    QString told;
};

inline void PrintTo(const FailedRefreshCase &c, std::ostream *out)
{
    *out << c.name;
}

// The ways a refresh fails: the site down, a server error, a refusal with the server's text.
inline auto failedRefreshCases()
{
    return ::testing::Values(
        FailedRefreshCase{"SiteDown", std::nullopt, QStringLiteral("Нет связи с сервером.")},
        FailedRefreshCase{"ServerError", FakeReply::failure(500, "OperationalError"),
                          QStringLiteral("Ошибка сервера. Попробуйте ещё раз позже.")},
        FailedRefreshCase{
            "Refused",
            FakeReply::failure(417, "ValidationError", {QStringLiteral("Сайт на обслуживании")}),
            QStringLiteral("Сайт на обслуживании")});
}

inline std::string failedRefreshName(const ::testing::TestParamInfo<FailedRefreshCase> &info)
{
    return info.param.name;
}

} // namespace tavrik::test
