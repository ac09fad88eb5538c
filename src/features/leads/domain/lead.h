#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// A lead of the sales pipeline: a "CRM Lead" document. Two leads are the same lead when their
// document names are equal.
struct Lead
{
    QString name;   // the document name; "null" when the server sent none that can be text
    QString status; // the stage; empty when the lead has none
    std::optional<QString> leadName;
    std::optional<QString> organization;
    std::optional<QString> mobileNo;
    std::optional<QString> email;
    std::optional<QString> source;
    bool converted = false;
    std::optional<QDateTime> modified;
    std::optional<QString> jobTitle;
    std::optional<QString> industry;
    std::optional<QString> territory;
    std::optional<QString> leadOwner;
    std::optional<QString> website;

    // A list row or a whole document. Loose: missing or odd values are left out. Only a stage
    // that is neither text nor null makes the record unreadable (JsonTypeError), which fails the
    // whole load.
    static Lead fromJson(const QJsonObject &json);

    // What the lead is called: its person, else its organisation, mobile number or e-mail
    // address, else its document name.
    QString displayName() const;

    friend bool operator==(const Lead &a, const Lead &b) { return a.name == b.name; }
    // Every field the same: what is shown of one is shown of the other.
    bool sameContent(const Lead &other) const
    {
        return name == other.name && status == other.status && leadName == other.leadName &&
               organization == other.organization && mobileNo == other.mobileNo &&
               email == other.email && source == other.source && converted == other.converted &&
               modified == other.modified && jobTitle == other.jobTitle &&
               industry == other.industry && territory == other.territory &&
               leadOwner == other.leadOwner && website == other.website;
    }
};

size_t qHash(const Lead &lead, size_t seed = 0);

} // namespace tavrik
