/*
 * Runs resolver::OnResolveClicked in this process against local servers and checks what it leaves
 * behind: the message box, the two result boxes and the request that reached the server. Resolve
 * fills the input boxes, arranges for the message box to be dismissed and calls the handler;
 * ExpectResult then compares both result boxes. The cases agree on one rule for the link: it runs
 * from the first lower-case "http" to the next quote and comma, and needs some text in between.
 */
#include "resolver/on_resolve_clicked.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QComboBox>
#include <QPlainTextEdit>
#include <cstdlib>
#include <optional>
#include <string>

#include "application_environment.h"
#include "local_http_server.h"
#include "main_window_fixture.h"
#include "message_box_reader.h"
#include "tls_identity.h"

namespace {

using test_support::Answer;
using test_support::HttpResponse;
using test_support::LocalHttpServer;
using test_support::SeenMessageBox;

// Initialising this constant registers the environment before main runs the tests, so the
// QApplication exists before a fixture touches a widget. The test framework takes ownership of the
// object and deletes it.
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new test_support::ApplicationEnvironment);

const QString kCompleted = QStringLiteral(u"已解析完毕，请在下方进行复制");
// Shown when no body came back at all, whether the request was never sent, failed or was answered
// with an empty body.
const QString kNoAnswer = QStringLiteral(u"解析失败：未能从API接口取得返回结果，请检查网络或更换API接口");
// Shown when a body did arrive but no link could be cut out of it.
const QString kNoLink = QStringLiteral(u"解析失败：API接口的返回结果中没有找到下载链接");
const QString kEmptyLink = QStringLiteral(u"请先输入蓝奏云下载链接");

// The main window loaded in this process, with a stand-in API on 127.0.0.1; each resolve
// runs the handler as the button's click does and dismisses the box it shows.
class ResolveHandlerTest : public test_support::MainWindowTest {
 protected:
  void SetUp() override {
    // A proxy set in the tester's environment could take the requests meant for 127.0.0.1. The
    // variables go before the base SetUp, so nothing that it starts sees them.
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"}) unsetenv(name);
    MainWindowTest::SetUp();
  }

  static QComboBox* ApiBox() { return Find<QComboBox>(QStringLiteral(u"API选择框")); }
  static QLineEdit* LinkBox() { return Find<QLineEdit>(QStringLiteral(u"下载地址")); }
  static QPlainTextEdit* ResultBox() { return Find<QPlainTextEdit>(QStringLiteral(u"蓝奏云返回结果")); }
  static QLineEdit* CarrierBox() { return Find<QLineEdit>(QStringLiteral(u"蓝奏云解析结果")); }

  // Resolves the link in the link box against the API base, and gives the message shown.
  SeenMessageBox Resolve(const QString& apiBase, const QString& link) {
    ApiBox()->setEditText(apiBase);
    LinkBox()->setText(link);
    std::optional<SeenMessageBox> seen;
    // Has to be in place before the handler runs: the box is shown and dismissed inside that call,
    // and seen is read as soon as it returns.
    test_support::DismissNextMessageBox([&seen](const SeenMessageBox& box) { seen = box; });
    resolver::OnResolveClicked();
    EXPECT_TRUE(seen.has_value()) << "no message box was shown";
    // Without a box the caller gets an empty one, so its own comparisons fail instead of an empty
    // optional being read.
    return seen.value_or(SeenMessageBox{});
  }

  static void ExpectResult(const QString& result) {
    EXPECT_EQ(ResultBox()->toPlainText(), result);
    // The hidden box keeps the middle text that went into the result.
    EXPECT_EQ(CarrierBox()->text(), result.isEmpty() ? QString() : result.mid(4));
  }
};

TEST_F(ResolveHandlerTest, ShowsTheDirectLinkAndConfirmsInTheProgramsMessageBox) {
  // The quote and comma after "ok" come before the link, so the search for the end has to start
  // behind "http"; started at the front of the body it would stop too early.
  LocalHttpServer api(Answer(HttpResponse(
      200, R"({"code":200,"msg":"ok","downUrl":"https://dl.example/file/abc.zip?t=1","name":"abc.zip"})")));
  const SeenMessageBox box = Resolve(QString::fromStdString(api.Url("/api/lanz?url=")),
                                     QStringLiteral("https://www.lanzoui.com/i4wk2oh"));
  ExpectResult(QStringLiteral("https://dl.example/file/abc.zip?t=1"));
  EXPECT_EQ(box.text, kCompleted);
  EXPECT_EQ(box.title, QStringLiteral(u"来自Varnel博客"));
  EXPECT_EQ(box.icon, 0);         // QMessageBox::NoIcon
  EXPECT_EQ(box.buttons, 1024);   // QMessageBox::Ok alone
  EXPECT_FALSE(box.hasOwner);
  EXPECT_TRUE(box.applicationModal);
  // Stops the test before Requests()[0] is read from an empty list.
  ASSERT_EQ(api.Requests().size(), 1u);
  EXPECT_EQ(test_support::RequestTargetOf(api.Requests()[0]), "/api/lanz?url=https://www.lanzoui.com/i4wk2oh");
}

// The body is searched as plain text, not parsed as JSON, and the status code plays no part: a 404
// page with both markers counts as success. A body that ends before the promised 5000 bytes is
// still used as far as it came.
TEST_F(ResolveHandlerTest, TellsAnAnswerWithoutALinkFromALink) {
  struct Case {
    const char* what;
    // The whole raw response, so a case can promise more bytes than it sends. The zero-byte case
    // gives its length explicitly, since a string built from the bare literal would end at the
    // zero; the expected failure shows that text behind the zero is not searched.
    std::string response;
    QString result;
    QString message;
  } cases[] = {
      {"backslashes before slashes stay", HttpResponse(200, R"({"url":"https:\/\/dl.example\/f",})"),
       QStringLiteral(R"(https:\/\/dl.example\/f)"), kCompleted},
      {"an error status whose body holds the markers", HttpResponse(404, R"(not here, try "http://mirror.example/f",)"),
       QStringLiteral("http://mirror.example/f"), kCompleted},
      {"the first http counts, even before the link",
       HttpResponse(200, R"({"via":"http-api","url":"https://dl.example/f",})"), QStringLiteral("http-api"),
       kCompleted},
      {"a body cut off after the link",
       "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n{\"url\":\"https://dl.example/part\",\"si", 
       QStringLiteral("https://dl.example/part"), kCompleted},
      {"GBK bytes of the link shown as text", HttpResponse(200, "\"http://dl.example/\xD6\xD0\xCE\xC4\","),
       QStringLiteral(u"http://dl.example/中文"), kCompleted},
      {"no http at all", HttpResponse(200, R"({"code":1,"msg":"file gone"})"), QString(), kNoLink},
      {"only a capital HTTP", HttpResponse(200, R"({"url":"HTTPS://dl.example/f",})"), QString(), kNoLink},
      {"no quote and comma after the link", HttpResponse(200, R"({"url":"https://dl.example/f"})"), QString(),
       kNoLink},
      {"the markers side by side", HttpResponse(200, R"({"url":"http",})"), QString(), kNoLink},
      {"a zero byte before the link", HttpResponse(200, std::string("{\0\"url\":\"https://dl.example/f\",}", 31)),
       QString(), kNoLink},
      {"an empty body", HttpResponse(200, ""), QString(), kNoAnswer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both boxes start out filled, so a failure that merely left them alone would be noticed.
    ResultBox()->setPlainText(QStringLiteral("an earlier result"));
    CarrierBox()->setText(QStringLiteral("an earlier middle"));
    LocalHttpServer api(Answer(c.response));
    const SeenMessageBox box = Resolve(QString::fromStdString(api.Url("/api?url=")), QStringLiteral("https://s.example/x"));
    ExpectResult(c.result);
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.title, QStringLiteral(u"来自Varnel博客"));
  }
}

TEST_F(ResolveHandlerTest, NothingReceivedIsAFailure) {
  test_support::RefusingPort refused;
  // Declared before the server that is given its address, so it is destroyed after that server.
  const test_support::TlsIdentity untrusted;
  LocalHttpServer selfSigned(Answer(HttpResponse(200, R"("http://dl.example/f",)")), &untrusted);
  // Would answer with a usable link, so if the overlong request were sent after all, the case
  // would end in success and fail the test.
  LocalHttpServer api(Answer(HttpResponse(200, R"("http://dl.example/f",)")));
  const QString link = QStringLiteral("https://s.example/x");
  // In the last row path and query come to 9 + 19 + 2048 = 2076 bytes, past the limit of 2047.
  struct Case {
    QString apiBase;
    QString link;
  } cases[] = {
      {QStringLiteral("http://127.0.0.1:%1/api?url=").arg(refused.Port()), link},
      {QString::fromStdString(selfSigned.Url("/api?url=")), link},
      {QStringLiteral("ftp://127.0.0.1/api?url="), link},
      {QStringLiteral("no scheme at all?url="), link},
      // The handler sets no limit on the link; the request does, past 2047 bytes of path and query.
      {QString::fromStdString(api.Url("/api?url=")), link + QString(2048, QLatin1Char('x'))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apiBase.toStdString());
    ResultBox()->setPlainText(QStringLiteral("an earlier result"));
    EXPECT_EQ(Resolve(c.apiBase, c.link).text, kNoAnswer);
    ExpectResult(QString());
  }
  // Requests are checked here, not connections, because a client has to connect and see the
  // certificate before it can reject it.
  EXPECT_TRUE(selfSigned.Requests().empty());
  // The overlong URL is turned down before a connection is opened.
  EXPECT_EQ(api.ConnectionCount(), 0);
}

// Only a link of no characters at all counts as empty; a link of blanks is sent, as the next test
// shows. The early return must come before the result boxes are cleared, or the kept texts would
// be lost.
TEST_F(ResolveHandlerTest, AnEmptyLinkAsksForOneAndChangesNothing) {
  LocalHttpServer api(Answer(HttpResponse(200, R"("http://dl.example/f",)")));
  ResultBox()->setPlainText(QStringLiteral("kept"));
  CarrierBox()->setText(QStringLiteral("kept too"));
  const SeenMessageBox box = Resolve(QString::fromStdString(api.Url("/api?url=")), QString());
  EXPECT_EQ(box.text, kEmptyLink);
  EXPECT_EQ(box.title, QStringLiteral(u"来自Varnel博客"));
  EXPECT_EQ(ResultBox()->toPlainText(), QStringLiteral("kept"));
  EXPECT_EQ(CarrierBox()->text(), QStringLiteral("kept too"));
  EXPECT_EQ(api.ConnectionCount(), 0);
}

TEST_F(ResolveHandlerTest, SendsTheApiBaseAndTheLinkJoinedByteForByte) {
  // One server serves all the cases, so its list of requests grows by one with each resolve.
  LocalHttpServer api(Answer(HttpResponse(200, R"("http://dl.example/f",)")));
  struct Case {
    const char* what;
    QString apiBase;
    QString link;
    // In the first case "/api?url=" plus three blanks arrives as "/api?url=", yet in the second
    // the blank before "a" stays because it is not at the end. In the last case the two Chinese
    // characters arrive as four GBK bytes, with no percent-encoding.
    std::string target;
  } cases[] = {
      {"a link of blanks is sent; the request drops the URL's trailing blanks",
       QString::fromStdString(api.Url("/api?url=")), QStringLiteral("   "), "/api?url="},
      {"blanks inside are sent as they are", QString::fromStdString(api.Url("/api?url=")),
       QStringLiteral(" a b"), "/api?url= a b"},
      {"an emptied API base requests the link alone", QString(), QString::fromStdString(api.Url("/direct?x=1")),
       "/direct?x=1"},
      {"nothing is encoded, non-ASCII goes as GBK", QString::fromStdString(api.Url("/api?url=")),
       QStringLiteral(u"https://www.lanzoui.com/蓝奏?p=%41&q=a:b/c"),
       "/api?url=https://www.lanzoui.com/\xC0\xB6\xD7\xE0?p=%41&q=a:b/c"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Resolve(c.apiBase, c.link).text, kCompleted);
    // Exactly one new request per resolve; this also guards the index used next.
    ASSERT_EQ(api.Requests().size(), i + 1);
    EXPECT_EQ(test_support::RequestTargetOf(api.Requests()[i]), c.target);
  }
}

TEST_F(ResolveHandlerTest, EachResolveReplacesTheWholeResult) {
  // Two servers with different links, so that a result left over from the first resolve cannot
  // pass for the second.
  LocalHttpServer first(Answer(HttpResponse(200, R"("http://dl.example/first",)")));
  LocalHttpServer second(Answer(HttpResponse(200, R"("http://dl.example/second",)")));
  Resolve(QString::fromStdString(first.Url("/?url=")), QStringLiteral("x"));
  ExpectResult(QStringLiteral("http://dl.example/first"));
  // Two lines of text, so replacing only the first line or appending to the text would show up.
  ResultBox()->setPlainText(QStringLiteral("typed over\nby the user"));
  Resolve(QString::fromStdString(second.Url("/?url=")), QStringLiteral("x"));
  ExpectResult(QStringLiteral("http://dl.example/second"));
  // The user's two boxes are only read.
  EXPECT_EQ(LinkBox()->text(), QStringLiteral("x"));
  EXPECT_EQ(ApiBox()->currentText(), QString::fromStdString(second.Url("/?url=")));
}

}  // namespace
