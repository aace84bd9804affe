#include "AgentParts.h"
#include "LocalHttpServer.h"
#include "agentcore/AlertTexts.h"
#include "core/Cp949.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

// expiresIn may carry further members behind the lifetime.
std::string tokenAnswer(const std::string& access, const std::string& expiresIn = "3600",
                        const std::string& type = "bearer")
{
    return "{\"access_token\":\"" + access + "\",\"token_type\":\"" + type +
           "\",\"refresh_token\":\"R+" + access + "\",\"expires_in\":" + expiresIn + "}";
}

// The polls go through the agent's parts; the token tests use a client of their own on this
// thread.
class ServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parts.db);
        parts.setService(server.baseUrl());
        tm.setSettings({server.baseUrl(), "C1", "R1", "01", "Y"});
        answer(200, "0");
    }
    // Each grant gets a fresh token T1, T2, ...; a count request is answered with status and body
    // (status 0: never). A request whose kind() is in refused gets 401.
    void answer(int status, std::string body, std::string type = "bearer")
    {
        server.setHandler([=, this](const httplib::Request& q, httplib::Response& r) {
            const bool grant = q.path == "/oauth/token";
            if (!grant && status == 0) {
                server.hang();
            } else if (refused.count(kind(q))) {
                r.status = 401;
            } else if (grant) {
                const std::string token = "T" + std::to_string(++issued);
                r.set_content(tokenAnswer(token, "3600", type), "application/json");
            } else {
                r.status = status;
                r.set_content(body, "text/plain");
            }
        });
    }
    static std::string kind(const httplib::Request& r) // "count T1", "password", "refresh"
    {
        const std::string authorization = r.get_header_value("Authorization");
        return r.method == "GET" ? "count " + authorization.substr(authorization.find(' ') + 1)
               : r.body.starts_with("grant_type=refresh") ? "refresh"
                                                          : "password";
    }
    std::vector<std::string> seen() const
    {
        std::vector<std::string> out;
        for (const httplib::Request& r : server.requests())
            out.push_back(kind(r));
        return out;
    }

    LocalHttpServer server;
    AgentParts parts;
    CurlHttpRequest http;
    Mod_TM tm{http, parts.db.get(), parts.clock};
    std::set<std::string> refused;
    int issued = 0;
};

// The terminal proves itself with its row, even with quotes in its codes, and every value is
// encoded. A grant stores all five values or none: only the last answer of the rows may replace
// the first grant's.
TEST_F(ServiceTest, TokensAreGrantedWholeAndRenewedInTime)
{
    parts.db->DB_Execute(QStringLiteral("INSERT INTO POS (RCT_CODE, POS_ID, MAC_ADDR, POS_NAME) "
                                        "VALUES ('O''Neil|2', '0+1', '00:1A b', '포장')"));
    tm.setSettings({server.baseUrl(), "A&B", "O'Neil|2", "0+1", "Y"});
    JsonValue slot;
    ASSERT_TRUE(tm.RequestPasswordToken(slot));
    const httplib::Request first = server.requests().at(0);
    EXPECT_EQ(first.method + " " + first.target, "POST /oauth/token");
    EXPECT_EQ(first.body,
              "username=A%26B|O%27Neil%7C2|0%2B1&password=00%3A1A%20b&grant_type=password");
    EXPECT_EQ(first.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(first.get_header_value("Authorization"), "Basic dGVybWluYWxfa2V5OnF3ZXJ0");
    const QDateTime firstGrant = parts.clock.now();
    parts.clock.advanceSeconds(5);

    tm.setSettings({server.baseUrl(), "C1", "R1", "01", "Y"}); // no row: no password
    const std::pair<int, std::string> rows[] = {
        {200, tokenAnswer("NEW", "3600,\"error\":\"거부\"")},
        {401, tokenAnswer("NEW")},
        {200, tokenAnswer("NEW", "{\"s\":1}")}, // a field that is no text spoils all
        {201, tokenAnswer("NEW", "3600,\"error\":null")}};
    for (const auto& [status, body] : rows) {
        server.setHandler([&](const httplib::Request&, httplib::Response& r) {
            r.status = status;
            r.set_content(body, "application/json");
        });
        const bool stored = tm.RequestPasswordToken(slot);
        EXPECT_EQ(stored, status == 201) << body;
        const QString token = stored ? "NEW" : "T1";
        EXPECT_EQ(QStringList({tm.AccessToken(), tm.RefreshToken(), tm.ExpiresIn()}),
                  QStringList({token, "R+" + token, "3600"}));
        EXPECT_EQ(tm.TokenIssuedAt(), stored ? parts.clock.now() : firstGrant);
    }
    EXPECT_EQ(server.requests().back().body, "username=C1|R1|01&password=&grant_type=password");

    // The token NEW is renewed 10 s before its end, with the password grant when the refresh
    // grant is refused; a clock set back leaves its age unknown, so it is renewed too.
    answer(200, "0");
    refused.insert("refresh");
    const auto grants = [&](qint64 secondsLater) {
        parts.clock.advanceSeconds(secondsLater);
        tm.EnsureToken();
        return server.requests().size();
    };
    EXPECT_EQ(grants(3589), 5u);
    EXPECT_EQ(grants(1), 7u); // 3590 s: refresh refused, password grant in the same call
    EXPECT_EQ(server.requests()[5].body, "grant_type=refresh_token&refresh_token=R%2BNEW");
    EXPECT_EQ(tm.AccessToken(), QStringLiteral("T2"));
    EXPECT_EQ(grants(-600), 9u);
}

// A poll asks up to now in Korean time, with a "Bearer" token whatever the casing the service
// gave. A 401 drops the token and the retry with a fresh one counts; refused again, the poll gives
// up after one retry and the next one starts with a new grant.
TEST_F(ServiceTest, PollsAskInKoreanTimeAndRetryOnceWithAFreshTokenAfterA401)
{
    answer(200, "4", "BeArEr");
    ASSERT_TRUE(parts.tick());
    refused.insert("count T1"); // the service restarted and forgot T1
    // A moment given in another zone is the same moment in Korea.
    parts.clock.set(QDateTime(QDate(2026, 12, 5), QTime(19, 31, 15), QTimeZone(-5 * 3600)));
    const auto result = parts.tick();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->count, 4);
    EXPECT_EQ(seen(), (std::vector<std::string>{"password", "count T1", "count T1", "refresh",
                                                "count T2"}));
    const auto requests = server.requests();
    EXPECT_EQ(requests[1].method + " " + requests[1].target,
              "GET /tmHd/search/countByTmhCdateBetweenAndComIdAndRctCodeAndTmhSyncStatusIn"
              "?tmhCdateLt=1970-01-01T00:00:00.000%2B09:00"
              "&tmhCdateGt=2026-12-06T09:30:15.000%2B09:00" // the clock says 00:30:15 UTC
              "&comId=C%261&rctCode=%EA%B0%95%EB%82%A8&tmhSyncStatus=00,02");
    EXPECT_EQ(requests[1].get_header_value("Authorization"), "Bearer T1");
    EXPECT_EQ(requests[1].get_header_value("Content-Type"), "application/json");
    EXPECT_NE(requests[2].target.find("&tmhCdateGt=2026-12-06T09:31:15.000%2B09:00&"),
              std::string::npos);

    refused.insert({"count T2", "count T3"});
    EXPECT_EQ(parts.tick()->outcome, PollResult::Outcome::Refused);
    EXPECT_EQ(seen().size(), 8u); // count T2, refresh, count T3
    ASSERT_TRUE(parts.tick());
    EXPECT_EQ(seen()[8], "refresh");
}

// Which answers sound and show the popup the soak checks; here that a hanging request holds
// neither the window nor the next poll, and what the popup and the tray say while polls fail.
TEST_F(ServiceTest, FailedPollsKeepTheLastCountAndGreyTheIconUntilOneSucceeds)
{
    const Frm_TM_Main& popup = parts.popup;
    const qint64 normal = parts.tray.windowIcon().cacheKey();
    answer(0, "");
    parts.popup.TimerHide->setInterval(50);
    parts.popup.showPopup();
    parts.popup.TimerHide->start();
    QSignalSpy done(&parts.poller, &AgentPoller::polled);
    parts.popup.TimerTELEMENU_Timer();
    parts.popup.TimerTELEMENU_Timer(); // ignored: polls never overlap
    // The popup hides on time while the request hangs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup.isVisible(); }, 250));
    EXPECT_TRUE(parts.poller.busy());
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(done.at(0).at(0).value<PollResult>().outcome, PollResult::Outcome::NoAnswer);

    answer(503, "");
    parts.clock.advanceSeconds(60);
    ASSERT_TRUE(parts.tick());
    EXPECT_NE(parts.tray.trayIcon->icon().cacheKey(), normal);
    EXPECT_EQ(parts.tray.trayIcon->toolTip(), AlertTexts::toolTip(parts.poller.state()));
    EXPECT_TRUE(parts.tray.trayIcon->toolTip().contains("503"));
    EXPECT_EQ(parts.poller.state().failingSince, parts.clock.now().addSecs(-60)); // the first

    answer(200, "3");
    ASSERT_TRUE(parts.tick());
    EXPECT_TRUE(popup.lblTELCNT->isVisibleTo(&popup));
    EXPECT_TRUE(popup.TimerHide->isActive());
    EXPECT_FALSE(popup.lblNoCount->isVisibleTo(&popup));
    EXPECT_EQ(parts.tray.trayIcon->icon().cacheKey(), normal);
    EXPECT_FALSE(parts.poller.state().failingSince.isValid());
    // An error page served as 200 is no count: grey icon, nothing shown or played.
    answer(200, "<html>오류</html>");
    EXPECT_EQ(parts.tick()->outcome, PollResult::Outcome::Unreadable);
    EXPECT_NE(parts.tray.trayIcon->icon().cacheKey(), normal);
    // Four digits push the rest of the sentence aside, which still fits the popup.
    answer(200, "9999");
    ASSERT_TRUE(parts.tick());
    const QRect count = popup.lblTELCNT->geometry(), rest = popup.LBL_INFO[1]->geometry();
    EXPECT_EQ(popup.lblTELCNT->text(), QStringLiteral("9999"));
    EXPECT_LE(count.left() + popup.lblTELCNT->sizeHint().width(), rest.left());
    EXPECT_LE(rest.left() + popup.LBL_INFO[1]->sizeHint().width(), popup.width());
    answer(200, "0");
    ASSERT_TRUE(parts.tick());
    EXPECT_FALSE(popup.lblTELCNT->isVisibleTo(&popup));
    EXPECT_EQ(popup.lblNoCount->text(), AlertTexts::noCountLine(0));
    EXPECT_EQ(parts.sound.played.size(), 2);

    // Not polling at all is a steady state of its own, neither fine nor failing.
    const qint64 grey = parts.tray.trayIcon->icon().cacheKey();
    answer(503, "");
    ASSERT_TRUE(parts.tick());
    for (const QString pollEnabled : {"y", "Y"}) { // only exactly "Y" polls
        parts.setService(pollEnabled == "Y" ? QString() : server.baseUrl(), pollEnabled);
        EXPECT_FALSE(parts.tick());
        EXPECT_TRUE(parts.popup.TimerTELEMENU->isActive());
        const qint64 icon = parts.tray.trayIcon->icon().cacheKey();
        EXPECT_NE(icon, normal);
        EXPECT_NE(icon, grey);
        EXPECT_TRUE(parts.tray.trayIcon->toolTip().contains(pollEnabled == "Y" ? "BaseUrl"
                                                                               : "PollEnabled"));
    }
    EXPECT_EQ(server.requests().size(), 8u); // the token and seven polls
}

// Without a token no count is asked for, and the reason names which part failed: the terminal
// refused, the token service (its status or the time-out), the POS database (its words); a
// malformed BaseUrl sends nothing at all.
TEST_F(ServiceTest, WithoutATokenNothingIsCountedAndTheReasonNamesWhy)
{
    using enum PollResult::Outcome;
    struct Row
    {
        int status; // of the token request; 0: it hangs
        std::string body;
        PollResult::Outcome outcome;
        const char* reasonHas;
    };
    const Row rows[] = {
        {400, "{\"error\":\"invalid_grant\"}", TerminalRefused, "400 invalid_grant"},
        {200, "{\"error\":\"unauthorized\"}", TerminalRefused, "unauthorized"},
        {500, "", TokenServiceFailing, "HTTP 500"},
        {0, "", TokenServiceFailing, "시간 초과"},
        {200, "null", TokenServiceFailing, "읽을 수 없음"}};
    for (const Row& row : rows) {
        server.setHandler([&](const httplib::Request& q, httplib::Response& r) {
            if (q.method == "GET")
                return r.set_content("3", "text/plain");
            if (row.status == 0)
                return server.hang();
            r.status = row.status;
            r.set_content(row.body, "application/json");
        });
        const auto result = parts.tick();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, row.outcome) << row.body;
        EXPECT_TRUE(parts.poller.state().failure.contains(row.reasonHas))
            << parts.poller.state().failure.toStdString();
    }
    parts.db->DB_Execute(QStringLiteral("DROP TABLE POS"));
    EXPECT_EQ(parts.tick()->outcome, DatabaseUnreadable);
    EXPECT_TRUE(parts.tray.trayIcon->toolTip().contains("no such table: POS"));
    for (const std::string& request : seen())
        EXPECT_FALSE(request.starts_with("count")) << request;

    const size_t sent = server.requests().size();
    parts.setService(QStringLiteral("http//127.0.0.1/"));
    EXPECT_EQ(parts.tick()->outcome, BadBaseUrl);
    EXPECT_TRUE(parts.tray.trayIcon->toolTip().contains("http//127.0.0.1/"));
    EXPECT_EQ(server.requests().size(), sent);
}

// One line when alerts stop, when their reason changes and when they resume, in the day's file;
// files older than the archives' retention go.
TEST_F(ServiceTest, TheLogTellsSinceWhenAndWhy)
{
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
             {503, ""}, {503, ""}, {200, "-1"}, {200, "2"}, {200, "3"}, {0, ""}}) {
        answer(status, body);
        ASSERT_TRUE(parts.tick());
        parts.clock.advanceSeconds(60);
    }
    QFile file(parts.logFolder.filePath("sweep-agent-20261206.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(Cp949::decode(file.readAll()),
              QStringLiteral("2026-12-06 00:30:15 주문 확인 켜짐\r\n" // set after the log
                             "2026-12-06 00:30:15 알림 멈춤: 서버 오류 (HTTP 503)\r\n"
                             "2026-12-06 00:32:15 이유 바뀜: 응답을 읽을 수 없음\r\n"
                             "2026-12-06 00:33:15 알림 다시 시작: 주문 2건\r\n"
                             "2026-12-06 00:35:15 알림 멈춤: 서버 응답 없음 "
                             "(no data moved within the time-out)\r\n"));

    for (int daysAgo : {0, 90, 91, 400}) {
        QFile old(parts.logFolder.filePath(
            AgentLog::fileName(parts.clock.now().date().addDays(-daysAgo))));
        ASSERT_TRUE(old.open(QIODevice::Append));
    }
    EXPECT_EQ(parts.log.removeOlderThan(0), 0); // ARCHIVE_DAYS 0 keeps all, as for archives
    EXPECT_EQ(parts.log.removeOlderThan(90), 2);
    EXPECT_EQ(parts.log.removeOlderThan(30), 1);
    EXPECT_EQ(QDir(parts.logFolder.path()).entryList({"sweep-agent-*"}).size(), 1); // today's
}

} // namespace
