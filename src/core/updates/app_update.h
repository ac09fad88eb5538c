#pragma once

#include <QJsonObject>
#include <QString>

namespace tavrik {

// One release of the application that is newer than the running one.
struct AppUpdate
{
    QString version;
    int build = 0;
    QString url; // the package's address
    QString notes;
    bool mandatory = false; // the user cannot put it off

    // From the server's answer: texts default to "", `build` is an integer or a decimal text
    // (else 0), `mandatory` holds only for true or 1.
    static AppUpdate fromJson(const QJsonObject &json);

    friend bool operator==(const AppUpdate &, const AppUpdate &) = default;
};

} // namespace tavrik
