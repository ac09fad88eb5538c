/*
 * Converts the requisites between the server's loose JSON and the struct. Reading may try several
 * spellings of a key; writing uses one, the first that reading tries, so what toJson() writes
 * reads back as the same record when its texts have no outer spaces. An absent value and an empty
 * text are not told apart once read.
 */
#include "features/company_details/domain/company_details.h"

#include "core/json/loose_json.h"

#include <initializer_list>

namespace tavrik {

namespace {

QString fieldOf(const QJsonObject &json, std::initializer_list<const char *> keys)
{
    // A list or a map is no text (it would go back to the server as its JSON on a save): it
    // counts as absent.
    for (const char *key : keys) {
        // For bin, {"bin": null, "tax_id": " 123 "} moves on to the second key and gives "123",
        // while {"bin": "", "tax_id": "123"} stops at the first and gives an empty text.
        if (const std::optional<QString> text = scalarTextForm(json.value(QLatin1String(key))))
            return text->trimmed();
    }
    return {};
}

} // namespace

CompanyDetails CompanyDetails::fromJson(const QJsonObject &json)
{
    CompanyDetails details;
    details.company = fieldOf(json, {"company"});
    details.name = fieldOf(json, {"name", "company_name"});
    details.bin = fieldOf(json, {"bin", "tax_id"});
    details.phone = fieldOf(json, {"phone", "phone_no"});
    details.email = fieldOf(json, {"email"});
    details.website = fieldOf(json, {"website"});
    details.address = fieldOf(json, {"address", "address_line1"});
    details.city = fieldOf(json, {"city"});
    details.bankName = fieldOf(json, {"bank_name", "bankName"});
    details.bankAccount = fieldOf(json, {"bank_account", "bankAccount", "iban"});
    details.bik = fieldOf(json, {"bik", "bic", "branch_code"});
    return details;
}

QJsonObject CompanyDetails::toJson() const
{
    QJsonObject json;
    // Pointers to the members spare a copy of each text; they are used only within this call.
    const std::pair<const char *, const QString *> fields[] = {{"company", &company},
                                                               {"name", &name},
                                                               {"bin", &bin},
                                                               {"phone", &phone},
                                                               {"email", &email},
                                                               {"website", &website},
                                                               {"address", &address},
                                                               {"city", &city},
                                                               {"bank_name", &bankName},
                                                               {"bank_account", &bankAccount},
                                                               {"bik", &bik}};
    for (const auto &[key, text] : fields)
        if (!text->isEmpty())
            json.insert(QLatin1String(key), *text);
    return json;
}

size_t qHash(const CompanyDetails &details, size_t seed)
{
    // Takes in the same fields as the defaulted ==, so equal records hash alike. A new field joins
    // the comparison by itself but has to be added by hand here, in fromJson() and in toJson().
    return qHashMulti(seed, details.company, details.name, details.bin, details.phone,
                      details.email, details.website, details.address, details.city,
                      details.bankName, details.bankAccount, details.bik);
}

} // namespace tavrik
