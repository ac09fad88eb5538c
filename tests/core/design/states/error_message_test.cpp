/*
 * Sends one write through a real client to a fake site that answers with a chosen failure, then
 * checks the text a user would read for it in English, Kazakh and Russian. Each case sets up the
 * transport and the reply, the client turns the outcome into an exception, and errorMessageOf()
 * words that same exception once per language. The expected texts are written out in full, so a
 * new wording in the localizations has to be repeated here.
 */
#include "core/api/frappe_client.h"
#include "core/api/frappe_exception.h"
#include "core/design/states/error_message.h"
#include "core/design/theme/design_strings.h"
#include "l10n/lookup_app_localizations.h"

#include "support/fake_site.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using test::FakeReply;
using test::FakeSite;

// Defined before `route`, which is built from it: globals of one file are initialised in the order
// they are defined.
const QString method = QStringLiteral("app.api.write");
// The site is told to answer at this path while the client is given only the method name, so the
// two must stay in step or the request misses the prepared reply.
const QString route = QStringLiteral("/api/method/") + method;

// What nginx answers a request in plain HTTP on its TLS port.
const QByteArray nginxPlainHttpPage =
    "<html>\r\n<head><title>400 The plain HTTP request was sent to HTTPS port</title></head>\r\n"
    "<body>\r\n<center><h1>400 Bad Request</h1></center>\r\n"
    "<center>The plain HTTP request was sent to HTTPS port</center>\r\n"
    "<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n";

// A reply of the server (or of what stands in front of it) to a write, and the text the user
// reads for it in each interface language.
struct FailureTextCase
{
    // Also becomes the end of the test's name, so it has to be unique and made of letters, digits
    // and underscores only.
    const char *name;
    // Lets GoogleTest print a case by its name when a test fails, not as a dump of its bytes.
    friend void PrintTo(const FailureTextCase &c, std::ostream *out) { *out << c.name; }
    FakeSite::Transport transport;
    // What the site would answer if the request got through; where the connection itself fails,
    // the client has no use for it.
    FakeReply reply;
    QString english;
    QString kazakh;
    QString russian;
    bool askedOverHttps = false; // the address names https, whatever the site speaks
};

class FailureTextTest : public ::testing::TestWithParam<FailureTextCase>
{
};

// Returns what the write threw, or null when it went through. The exception_ptr keeps the concrete
// type of the exception, which the wording depends on.
std::exception_ptr failureOfAWrite(FakeSite &site, bool overHttps)
{
    HttpClientOptions options;
    options.baseUrl = overHttps ? "https://" + site.hostAndPort() : site.url();
    const FrappeClient client(HttpClient::create(options));
    try {
        // Waits for the coroutine here, so that its exception comes out inside this try block.
        test::awaitTask(client.callMethod(method, MethodParams{{"name", "Склад 2"}}, true));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

TEST_P(FailureTextTest, SaysWhatWentWrongInEachLanguage)
{
    const FailureTextCase &c = GetParam();
    FakeSite site(c.transport);
    // Registered before the write is sent, since the site has to know its answer when the request
    // arrives.
    site.on("POST", route, c.reply);

    const std::exception_ptr failure = failureOfAWrite(site, c.askedOverHttps);
    // A null pointer means that nothing was thrown. The test stops here, as there is no failure to
    // put into words.
    ASSERT_TRUE(failure) << "the write was taken for done";
    // One failure is worded three times, so the languages are compared on the very same exception
    // and only one request is made.
    for (const auto &[language, expected] :
         {std::pair{"en", c.english}, std::pair{"kk", c.kazakh}, std::pair{"ru", c.russian}}) {
        const DesignStrings strings(*lookupAppLocalizations(QString::fromLatin1(language)));
        EXPECT_EQ(errorMessageOf(failure, strings), expected) << language;
    }
}

// The two cases about https prepare a reply that would succeed, so their failure can come from the
// connection alone. The reply cut short has status 200, so only reading its body can fail, and its
// text warns that the data may have been saved. Three cases answer 403: the words "Session
// expired" make it an ended session, while a bare class path gives the general text about access.
// Words of the server, as in the 417 case, are shown untranslated and without the class path
// before them, so that case expects the same text three times.
INSTANTIATE_TEST_SUITE_P(
    Replies, FailureTextTest,
    ::testing::Values(
        // Whole as HTTP, cut short as JSON: the warehouse may well have been created.
        FailureTextCase{
            "ASuccessWhoseBodyIsCutShort", FakeSite::Transport::Http,
            FakeReply::raw(200, R"({"message":{"name":"Склад 2","warehouse_na)",
                           "application/json"),
            "The server's answer could not be read. It may have been saved: check before trying "
            "again.",
            "Сервер жауабын оқу мүмкін болмады. Өзгерістер сақталған болуы мүмкін: қайталамас "
            "бұрын тексеріңіз.",
            "Не удалось прочитать ответ сервера. Возможно, изменения сохранены: проверьте, прежде "
            "чем повторять."},
        FailureTextCase{
            "TooManyRequests", FakeSite::Transport::Http,
            FakeReply::failure(429, "TooManyRequestsError").withHeader("Retry-After", "30"),
            "The server is receiving too many requests. Please try again in a moment.",
            "Серверге сұраныс тым көп келіп жатыр. Біраздан кейін қайталап көріңіз.",
            "Сервер получает слишком много запросов. Попробуйте ещё раз чуть позже."},
        // The framework's words without its flag.
        FailureTextCase{"ASessionExpiredWithoutTheFlag", FakeSite::Transport::Http,
                        FakeReply::failure(403, "PermissionError", {"Session expired"}),
                        "Your session has expired.", "Сеанстың мерзімі аяқталды.",
                        "Срок действия сеанса истёк."},
        FailureTextCase{
            "ASelfSignedCertificate", FakeSite::Transport::UntrustedHttps,
            FakeReply::message("created"),
            "The server's certificate cannot be trusted, so no connection was made. Check the "
            "server address or ask your administrator.",
            "Сервер сертификатына сенуге болмайды, сондықтан байланыс орнатылмады. Сервер "
            "мекенжайын тексеріңіз немесе әкімшіге хабарласыңыз.",
            "Сертификату сервера нельзя доверять, поэтому соединение не установлено. Проверьте "
            "адрес сервера или обратитесь к администратору."},
        // A plain http server answers the TLS handshake in http: there is no certificate.
        FailureTextCase{"HttpsToAPlainHttpPort", FakeSite::Transport::Http,
                        FakeReply::message("created"),
                        "The server does not answer over https. If it works over plain http "
                        "only, start its address with http://.",
                        "Сервер https арқылы жауап бермейді. Егер ол тек http арқылы жұмыс "
                        "істесе, мекенжайын http:// деп бастаңыз.",
                        "Сервер не отвечает по https. Если он работает только по http, начните "
                        "его адрес с http://.",
                        true},
        FailureTextCase{
            "PlainHttpToATlsPort", FakeSite::Transport::Http,
            FakeReply::raw(400, nginxPlainHttpPage, "text/html"),
            "This server takes only secure connections: start its address with https:// instead "
            "of http://.",
            "Бұл сервер тек қорғалған байланысты қабылдайды: мекенжайын http:// орнына https:// "
            "деп бастаңыз.",
            "Этот сервер принимает только защищённые соединения: начните его адрес с https:// "
            "вместо http://."},
        // A refusal's `exception` without `_server_messages`: its class path is no text for the
        // user, its words are.
        FailureTextCase{"AClassPathAlone", FakeSite::Transport::Http,
                        FakeReply::failure(403, "PermissionError"),
                        "You don't have access to this.", "Бұл бөлімге қолжетімділік жоқ.",
                        "У вас нет доступа к этому разделу."},
        FailureTextCase{
            "AClassPathBeforeTheWords", FakeSite::Transport::Http,
            FakeReply::json(QJsonObject{{"exc_type", "ValidationError"},
                                        {"exception", "frappe.exceptions.ValidationError: Qty must "
                                                      "be greater than 0"}},
                            417),
            "Qty must be greater than 0", "Qty must be greater than 0",
            "Qty must be greater than 0"},
        FailureTextCase{"ANotFoundClassPath", FakeSite::Transport::Http,
                        FakeReply::failure(404, "DoesNotExistError"), "Not found.", "Табылмады.",
                        "Не найдено."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrik
