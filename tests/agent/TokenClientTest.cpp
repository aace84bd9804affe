#include "LocalHttpServer.h"
#include "agent/CurlHttpRequest.h"
#include "agent/Mod_TM.h"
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
        AgentSettings s;
        s.baseUrl = server.baseUrl();
        s.comId = QStringLiteral("C1");
        s.rctCode = rctCode;
        s.posId = posId;
        tm.setSettings(s);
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

TEST_F(TokenClientTest, PasswordGrantSendsTheTerminalsIdentityAndStoresTheToken)
{
    answerTokens();
    JsonValue slot;
    ASSERT_TRUE(tm.RequestPasswordToken(slot));

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method + " " + seen[0].target, "POST /oauth/token");
    EXPECT_EQ(seen[0].body, "username=C1|DEMO01|01&password=00-1A-2B-3C-4D-5E&grant_type=password");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].header("Authorization"), "Basic dGVybWluYWxfa2V5OnF3ZXJ0");
    EXPECT_EQ(QStringList({tm.AccessToken(), tm.TokenType(), tm.RefreshToken(), tm.ExpiresIn()}),
              QStringList({"T1", "bearer", "R-T1", "3600"}));
    EXPECT_EQ(tm.TokenIssuedAt(), clock.now());
    EXPECT_EQ(slot.text(QStringLiteral("access_token")), QStringLiteral("T1"));
}

TEST_F(TokenClientTest, TerminalCodesWithQuotesFindTheirRowAndAnUnknownTerminalSendsNoPassword)
{
    m_db->DB_Execute(QStringLiteral("INSERT INTO POS (RCT_CODE, POS_ID, MAC_ADDR, POS_NAME) "
                                    "VALUES ('O''Neil', '0''', 'AA-BB', '포장')"));
    ASSERT_EQ(m_db->DB_Status(), 1) << m_db->DB_ErrText().toStdString();
    answerTokens();
    JsonValue slot;
    setTerminal(QStringLiteral("O'Neil"), QStringLiteral("0'"));
    ASSERT_TRUE(tm.RequestPasswordToken(slot));
    setTerminal(QStringLiteral("없는매장"), QStringLiteral("01"));
    ASSERT_TRUE(tm.RequestPasswordToken(slot));

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].body, "username=C1|O%27Neil|0%27&password=AA-BB&grant_type=password");
    EXPECT_NE(seen[1].body.find("&password=&grant_type=password"), std::string::npos);
}

struct GrantRow
{
    const char* name;
    int status;
    std::string body;
    bool stored;
};

class GrantAnswerTest : public TokenClientTest, public ::testing::WithParamInterface<GrantRow>
{
};

// Each answer follows a good grant (T1), so "stores nothing" means T1 stays in every value.
TEST_P(GrantAnswerTest, StoresAllFiveValuesOrNone)
{
    const GrantRow row = GetParam();
    answerTokens();
    JsonValue slot;
    ASSERT_TRUE(tm.RequestPasswordToken(slot));
    const QDateTime firstGrant = clock.now();
    clock.advanceSeconds(5);
    server.setHandler([&](const httplib::Request&, httplib::Response& r) {
        r.status = row.status;
        r.set_content(row.body, "application/json");
    });

    EXPECT_EQ(tm.RequestPasswordToken(slot), row.stored);
    const char* token = row.stored ? "NEW" : "T1";
    EXPECT_EQ(QStringList({tm.AccessToken(), tm.RefreshToken(), tm.ExpiresIn()}),
              QStringList({token, QStringLiteral("R-") + token, "3600"}));
    EXPECT_EQ(tm.TokenIssuedAt(), row.stored ? clock.now() : firstGrant);
    EXPECT_EQ(tm.ResponseText().isEmpty(), row.status / 100 != 2); // read only for a 2xx
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GrantAnswerTest,
    ::testing::Values(
        GrantRow{"NoErrorField", 200, tokenAnswer("NEW"), true},
        GrantRow{"EmptyError", 201, tokenAnswer("NEW", "3600", ",\"error\":\"\""), true},
        GrantRow{"NullError", 200, tokenAnswer("NEW", "3600", ",\"error\":null"), true},
        GrantRow{"Error", 200, tokenAnswer("NEW", "3600", ",\"error\":\"거부\""), false},
        GrantRow{"Unauthorized", 401, tokenAnswer("NEW"), false},
        GrantRow{"NotJson", 200, "<html>오류</html>", false},
        // A field that is not text spoils the whole grant, even after good fields.
        GrantRow{"UnreadableField", 200, tokenAnswer("NEW", "{\"s\":1}"), false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RenewalRow
{
    const char* name;
    std::string expiresIn; // as written in the answer
    qint64 secondsLater;
    bool renews;
};

class RenewalTest : public TokenClientTest, public ::testing::WithParamInterface<RenewalRow>
{
};

TEST_P(RenewalTest, RenewsTenSecondsBeforeTheLifetimeEnds)
{
    const RenewalRow row = GetParam();
    answerTokens(row.expiresIn);
    tm.EnsureToken();
    const size_t before = server.requests().size(); // the password grant (and a refresh if due)
    ASSERT_GE(before, 1u);

    clock.advanceSeconds(row.secondsLater);
    tm.EnsureToken();
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), before + (row.renews ? 1 : 0));
    if (row.renews) {
        EXPECT_EQ(seen.back().body,
                  "grant_type=refresh_token&refresh_token=R-T" + std::to_string(before));
        EXPECT_EQ(tm.AccessToken(), QStringLiteral("T%1").arg(before + 1));
        EXPECT_EQ(tm.TokenIssuedAt(), clock.now());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lifetimes, RenewalTest,
    ::testing::Values(RenewalRow{"Before", "3600", 3589, false},
                      RenewalRow{"AtTheMargin", "3600", 3590, true},
                      RenewalRow{"LifetimeAsText", "\"3600\"", 3589, false},
                      // The clock was set back: the token's age is unknown, so renew it.
                      RenewalRow{"ClockSetBack", "3600", -600, true},
                      // A lifetime that cannot be read is renewed instead of kept forever.
                      RenewalRow{"UnreadableLifetime", "\"soon\"", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TokenClientTest, ARefusedRefreshIsFollowedByAPasswordGrantInTheSameCall)
{
    answerTokens("3600", /*refuseRefresh=*/true);
    tm.EnsureToken();
    clock.advanceSeconds(3600);
    tm.EnsureToken();

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].body, "grant_type=refresh_token&refresh_token=R-T1");
    EXPECT_EQ(seen[2].body.rfind("username=C1|DEMO01|01&password=", 0), 0u);
    EXPECT_EQ(tm.AccessToken(), QStringLiteral("T2"));
}

} // namespace
