#include "LocalHttpServer.h"
#include "agentcore/CurlHttpRequest.h"
#include "agentcore/Mod_TM.h"
#include "support/FixtureDatabase.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

namespace {

std::string tokenAnswer(const std::string& access, const std::string& expiresIn = "3600",
                        const std::string& extra = {})
{
    return "{\"access_token\":\"" + access + "\",\"token_type\":\"bearer\",\"refresh_token\":\"R-" +
           access + "\",\"expires_in\":" + expiresIn + extra + "}";
}

class TokenClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db);
        setTerminal(QString::fromLatin1(DemoTerminal::rctCode), QStringLiteral("01"));
    }
    void setTerminal(const QString& rctCode, const QString& posId)
    {
        tm.setSettings({server.baseUrl(), "C1", rctCode, posId, "Y"});
    }
    // Every grant gets a fresh token T1, T2, ...; refresh grants are refused when asked.
    void answerTokens(const std::string& expiresIn = "3600", bool refuseRefresh = false)
    {
        server.setHandler([=, this](const httplib::Request& q, httplib::Response& r) {
            if (refuseRefresh && q.body.rfind("grant_type=refresh_token", 0) == 0)
                r.status = 401;
            else
                r.set_content(tokenAnswer("T" + std::to_string(++m_issued), expiresIn),
                              "application/json");
        });
    }

    LocalHttpServer server;
    FixtureDatabase fixture;
    std::unique_ptr<Mod_DB> m_db = fixture.connect();
    ManualClock clock;
    CurlHttpRequest http;
    Mod_TM tm{http, m_db.get(), clock};
    int m_issued = 0;
};

TEST_F(TokenClientTest, PasswordGrantProvesTheTerminalWithItsRowEvenWithQuotesInItsCodes)
{
    m_db->DB_Execute(QStringLiteral("INSERT INTO POS (RCT_CODE, POS_ID, MAC_ADDR, POS_NAME) "
                                    "VALUES ('O''Neil', '0''', 'AA-BB', '포장')"));
    answerTokens();
    JsonValue slot;
    ASSERT_TRUE(tm.RequestPasswordToken(slot));
    setTerminal(QStringLiteral("O'Neil"), QStringLiteral("0'"));
    ASSERT_TRUE(tm.RequestPasswordToken(slot));
    setTerminal(QStringLiteral("없는매장"), QStringLiteral("01"));
    ASSERT_TRUE(tm.RequestPasswordToken(slot));

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].method + " " + seen[0].target, "POST /oauth/token");
    EXPECT_EQ(seen[0].body, "username=C1|DEMO01|01&password=00-1A-2B-3C-4D-5E&grant_type=password");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].header("Authorization"), "Basic dGVybWluYWxfa2V5OnF3ZXJ0");
    EXPECT_EQ(seen[1].body, "username=C1|O%27Neil|0%27&password=AA-BB&grant_type=password");
    EXPECT_NE(seen[2].body.find("&password=&grant_type=password"), std::string::npos);
    EXPECT_EQ(QStringList({tm.AccessToken(), tm.TokenType(), tm.RefreshToken(), tm.ExpiresIn()}),
              QStringList({"T3", "bearer", "R-T3", "3600"}));
    EXPECT_EQ(tm.TokenIssuedAt(), clock.now());
}

// Each answer follows a good grant (T1), so "stores nothing" means T1 stays in every value.
TEST_F(TokenClientTest, AGrantStoresAllFiveValuesOrNone)
{
    const std::tuple<int, std::string, bool> rows[] = {
        {201, tokenAnswer("NEW", "3600", ",\"error\":null"), true},
        {200, tokenAnswer("NEW", "3600", ",\"error\":\"거부\""), false},
        {401, tokenAnswer("NEW"), false},
        {200, tokenAnswer("NEW", "{\"s\":1}"), false}}; // a field that is no text spoils all
    for (const auto& [status, body, stored] : rows) {
        answerTokens();
        JsonValue slot;
        ASSERT_TRUE(tm.RequestPasswordToken(slot));
        const QDateTime firstGrant = clock.now();
        clock.advanceSeconds(5);
        server.setHandler([&](const httplib::Request&, httplib::Response& r) {
            r.status = status;
            r.set_content(body, "application/json");
        });
        EXPECT_EQ(tm.RequestPasswordToken(slot), stored) << body;
        const QString token = stored ? "NEW" : "T" + QString::number(m_issued);
        EXPECT_EQ(QStringList({tm.AccessToken(), tm.RefreshToken(), tm.ExpiresIn()}),
                  QStringList({token, "R-" + token, "3600"}));
        EXPECT_EQ(tm.TokenIssuedAt(), stored ? clock.now() : firstGrant);
        EXPECT_EQ(tm.ResponseText().isEmpty(), status == 401); // read only for a 2xx
    }
}

TEST_F(TokenClientTest, RenewsTenSecondsBeforeTheEndAndFallsBackToThePasswordGrant)
{
    answerTokens("3600", /*refuseRefresh=*/true);
    const auto grants = [&](qint64 secondsLater) {
        clock.advanceSeconds(secondsLater);
        tm.EnsureToken();
        return server.requests().size();
    };
    EXPECT_EQ(grants(0), 1u);
    EXPECT_EQ(grants(3589), 1u);
    EXPECT_EQ(grants(1), 3u); // 3590 s: refresh refused, password grant in the same call
    EXPECT_EQ(server.requests()[1].body, "grant_type=refresh_token&refresh_token=R-T1");
    EXPECT_EQ(tm.AccessToken(), QStringLiteral("T2"));
    EXPECT_EQ(grants(-600), 5u); // the clock was set back: the token's age is unknown
}

TEST_F(TokenClientTest, ALifetimeThatCannotBeReadIsRenewedNotKeptForever)
{
    answerTokens("\"soon\"");
    tm.EnsureToken();
    clock.advanceSeconds(1);
    tm.EnsureToken();
    EXPECT_EQ(server.requests().back().body, "grant_type=refresh_token&refresh_token=R-T2");
}

} // namespace
