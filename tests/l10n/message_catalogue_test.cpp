/*
 * Builds catalogues from JSON text and a locale, then checks formatting, the lists of keys and
 * argument names, and the exceptions. Text that cannot be used is refused with
 * std::invalid_argument while the catalogue is built. Later, formatting refuses an unknown key
 * with std::out_of_range and missing or unfit arguments with std::invalid_argument.
 */
#include "l10n/message_catalogue.h"

#include "print_qstring.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavrik;

namespace {

TEST(MessageCatalogue, FormatsNamedArgumentsOfEveryKind)
{
    const auto catalogue = MessageCatalogue::fromJson(
        R"({"greeting": "Hello, {name}: {count, plural, one {one order} other {{count} orders}}",
            "share": "{part, number, percent}",
            "quoted": "Don't '{'touch'}'"})",
        "en");
    EXPECT_EQ(catalogue.format("greeting", {{"name", QString("Aigerim")}, {"count", 1}}),
              "Hello, Aigerim: one order");
    // The count is an int above and a qint64 here. In English 1 takes the "one" form and 4 the
    // "other" form, whose nested {count} writes the number.
    EXPECT_EQ(catalogue.format("greeting", {{"name", QString("Aigerim")}, {"count", qint64(4)}}),
              "Hello, Aigerim: 4 orders");
    EXPECT_EQ(catalogue.format("share", {{"part", 0.25}}), "25%");
    EXPECT_EQ(catalogue.format("quoted"), "Don't {touch}");
    // Both lists come back sorted: "count" precedes "name" although the pattern uses name first.
    EXPECT_EQ(catalogue.argumentNames("greeting"), QStringList({"count", "name"}));
    EXPECT_EQ(catalogue.keys(), QStringList({"greeting", "quoted", "share"}));
}

TEST(MessageCatalogue, RefusesBrokenCatalogues)
{
    const char *broken[] = {
        R"(["not", "an", "object"])",
        R"({"title": "unterminated)",
        R"({"count": 3})",
        R"({"count": "{count, plural, one {x}}"})", // no "other" form
        R"({"text": "Hello {"})",
        R"({"numbered": "{0} items"})",
    };
    for (const char *json : broken)
        EXPECT_THROW(MessageCatalogue::fromJson(json, "en"), std::invalid_argument) << json;
}

TEST(MessageCatalogue, RefusesMissingKeysAndArguments)
{
    const auto catalogue =
        MessageCatalogue::fromJson(R"({"items": "{count, plural, other {# items}}"})", "ru");
    EXPECT_THROW(catalogue.format("other", {{"count", 1}}), std::out_of_range);
    EXPECT_THROW(catalogue.format("items"), std::invalid_argument);
    EXPECT_THROW(catalogue.format("items", {{"cnt", 1}}), std::invalid_argument);
    // The name is right here, but a plural needs a number to choose its form.
    EXPECT_THROW(catalogue.format("items", {{"count", QString("three")}}), std::invalid_argument);
}

TEST(MessageCatalogue, NoResourceForUnknownLocale)
{
    EXPECT_THROW(MessageCatalogue::fromResource("de"), std::invalid_argument);
}

} // namespace
