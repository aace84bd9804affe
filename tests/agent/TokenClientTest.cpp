#include "LocalHttpServer.h"
#include "agent/CurlHttpRequest.h"
#include "agent/Mod_TM.h"
#include "support/FixtureDatabase.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

namespace {

std::string tokenAnswer(const std::string& access, const std::string& extra = {})
{
    return "{\"access_token\":\"" + access + "\",\"token_type\":\"bearer\",\"refresh_token\":\"R-" +
           access + "\",\"expires_in\":3600" + extra + "}";
}

class TokenClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db);
        AgentSettings settings;
        settings.baseUrl = server.baseUrl();
        settings.comId = QStringLiteral("C1");
        settings.rctCode = QString::fromLatin1(DemoTerminal::rctCode);
        settings.posId = QString::fromLatin1(DemoTerminal::posId);
        settings.pollEnabled = QStringLiteral("Y");
        tm.setSettings(settings);
    }

    // Every token request is answered with a fresh token; refresh grants too unless refused.
    void answerTokens(bool refuseRefresh = false)
    {
        server.setHandler([this, refuseRefresh](const httplib::Request& q, httplib::Response& r) {
            if (refuseRefresh && q.body.rfind("grant_type=refresh_token", 0) == 0) {
                r.status = 401;
                r.set_content("{\"error\":\"invalid_grant\"}", "application/json");
                return;
            }
            r.set_content(tokenAnswer("T" + std::to_string(++m_issued)), "application/json");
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
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/oauth/token");
    EXPECT_EQ(seen[0].body, "username=C1|DEMO01|01&password=00-1A-2B-3C-4D-5E&grant_type=password");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].header("Authorization"), "Basic dGVybWluYWxfa2V5OnF3ZXJ0");

    EXPECT_EQ(tm.MacAddress(), QStringLiteral("00-1A-2B-3C-4D-5E"));
    EXPECT_EQ(tm.AccessToken(), QStringLiteral("T1"));
    EXPECT_EQ(tm.TokenType(), QStringLiteral("bearer"));
    EXPECT_EQ(tm.RefreshToken(), QStringLiteral("R-T1"));
    EXPECT_EQ(tm.ExpiresIn(), QStringLiteral("3600"));
    EXPECT_EQ(tm.TokenIssuedAt(), clock.now());
    EXPECT_EQ(slot.text(QStringLiteral("access_token")), QStringLiteral("T1"));
    EXPECT_EQ(tm.RequestUrl(), server.baseUrl() + QStringLiteral("oauth/token"));
}

TEST_F(TokenClientTest, TerminalCodesWithQuotesFindTheirRowAndAnUnknownTerminalSendsNoPassword)
{
    m_db->DB_Execute(QStringLiteral("INSERT INTO POS (RCT_CODE, POS_ID, MAC_ADDR, POS_NAME) "
                                    "VALUES ('O''Neil', '0''', 'AA-BB', '포장')"));
    ASSERT_EQ(m_db->DB_Status(), 1) << m_db->DB_ErrText().toStdString();
    answerTokens();
    AgentSettings settings = tm.settings();
    settings.rctCode = QStringLiteral("O'Neil");
    settings.posId = QStringLiteral("0'");
    tm.setSettings(settings);
    JsonValue slot;
    ASSERT_TRUE(tm.RequestPasswordToken(slot));
    EXPECT_EQ(tm.MacAddress(), QStringLiteral("AA-BB"));

    settings.rctCode = QStringLiteral("없는매장");
    tm.setSettings(settings);
    ASSERT_TRUE(tm.RequestPasswordToken(slot));
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].body, "username=C1|O%27Neil|0%27&password=AA-BB&grant_type=password");
    EXPECT_EQ(seen[1].body, "username=C1|%EC%97%86%EB%8A%94%EB%A7%A4%EC%9E%A5|0%27&password=&"
                            "grant_type=password");
}

TEST_F(TokenClientTest, WithoutADatabaseNoPasswordGrantIsSent)
{
    answerTokens();
    Mod_TM noDb(http, nullptr, clock);
    noDb.setSettings(tm.settings());
    JsonValue slot;
    EXPECT_FALSE(noDb.RequestPasswordToken(slot));
    noDb.EnsureToken();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(noDb.AccessToken().isEmpty());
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

// Each answer comes after a first good grant, so "stores nothing" means the old token stays.
TEST_P(GrantAnswerTest, StoresAllFiveValuesOrNone)
{
    const GrantRow row = GetParam();
    answerTokens();
    JsonValue slot;
    ASSERT_TRUE(tm.RequestPasswordToken(slot));
    clock.advanceSeconds(5);

    server.setHandler([&](const httplib::Request&, httplib::Response& r) {
        r.status = row.status;
        r.set_content(row.body, "application/json");
    });
    EXPECT_EQ(tm.RequestPasswordToken(slot), row.stored);
    if (row.stored) {
        EXPECT_EQ(tm.AccessToken(), QStringLiteral("NEW"));
        EXPECT_EQ(tm.RefreshToken(), QStringLiteral("R-NEW"));
        EXPECT_EQ(tm.TokenIssuedAt(), clock.now());
    } else {
        EXPECT_EQ(tm.AccessToken(), QStringLiteral("T1"));
        EXPECT_EQ(tm.TokenType(), QStringLiteral("bearer"));
        EXPECT_EQ(tm.RefreshToken(), QStringLiteral("R-T1"));
        EXPECT_EQ(tm.ExpiresIn(), QStringLiteral("3600"));
        EXPECT_EQ(tm.TokenIssuedAt(), clock.now().addSecs(-5));
    }
    // The body is read only for a 2xx answer.
    EXPECT_EQ(tm.ResponseText().isEmpty(), row.status / 100 != 2 || row.body.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GrantAnswerTest,
    ::testing::Values(
        GrantRow{"NoErrorField", 200, tokenAnswer("NEW"), true},
        GrantRow{"EmptyError", 200, tokenAnswer("NEW", ",\"error\":\"\""), true},
        GrantRow{"NullError", 200, tokenAnswer("NEW", ",\"error\":null"), true},
        GrantRow{"Created", 201, tokenAnswer("NEW"), true},
        GrantRow{"ErrorText", 200, tokenAnswer("NEW", ",\"error\":\"invalid_grant\""), false},
        GrantRow{"ErrorObject", 200, tokenAnswer("NEW", ",\"error\":{\"code\":1}"), false},
        GrantRow{"Unauthorized", 401, tokenAnswer("NEW"), false},
        GrantRow{"ServerError", 500, tokenAnswer("NEW"), false},
        GrantRow{"EmptyBody", 200, "", false}, GrantRow{"NotJson", 200, "<html>오류</html>", false},
        GrantRow{"List", 200, "[" + tokenAnswer("NEW") + "]", false},
        // A field that is not text spoils the whole grant, even after good fields.
        GrantRow{"UnreadableField", 200,
                 "{\"access_token\":\"NEW\",\"token_type\":\"bearer\","
                 "\"refresh_token\":\"R-NEW\",\"expires_in\":{\"s\":1}}",
                 false}),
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
    server.setHandler([&](const httplib::Request&, httplib::Response& r) {
        const std::string name = "T" + std::to_string(++m_issued);
        r.set_content("{\"access_token\":\"" + name +
                          "\",\"token_type\":\"bearer\",\"refresh_token\":\"R-" + name +
                          "\",\"expires_in\":" + row.expiresIn + "}",
                      "application/json");
    });
    tm.EnsureToken();
    const size_t first = server.requestCount();
    ASSERT_GE(first, 1u);
    ASSERT_EQ(server.requests()[0].body.rfind("username=", 0), 0u);

    clock.advanceSeconds(row.secondsLater);
    tm.EnsureToken();
    const auto seen = server.requests();
    if (!row.renews) {
        EXPECT_EQ(seen.size(), first);
        return;
    }
    ASSERT_EQ(seen.size(), first + 1);
    // The refresh token of the last grant, T<first>, is the one sent.
    EXPECT_EQ(seen.back().body,
              "grant_type=refresh_token&refresh_token=R-T" + std::to_string(first));
    EXPECT_EQ(tm.AccessToken(), QStringLiteral("T%1").arg(first + 1));
    EXPECT_EQ(tm.TokenIssuedAt(), clock.now());
}

INSTANTIATE_TEST_SUITE_P(
    Lifetimes, RenewalTest,
    ::testing::Values(RenewalRow{"Before", "3600", 3589, false},
                      RenewalRow{"AtTheMargin", "3600", 3590, true},
                      RenewalRow{"LongAfter", "3600", 86400, true},
                      RenewalRow{"LifetimeAsText", "\"3600\"", 3589, false},
                      // The clock was set back: the token's age is unknown, so renew it.
                      RenewalRow{"ClockSetBack", "3600", -600, true},
                      // A lifetime that cannot be read is renewed instead of kept forever.
                      RenewalRow{"UnreadableLifetime", "\"soon\"", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TokenClientTest, ARefusedRefreshIsFollowedByAPasswordGrantInTheSameCall)
{
    answerTokens(/*refuseRefresh=*/true);
    tm.EnsureToken();
    ASSERT_EQ(tm.AccessToken(), QStringLiteral("T1"));
    clock.advanceSeconds(3600);
    tm.EnsureToken();

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].body, "grant_type=refresh_token&refresh_token=R-T1");
    EXPECT_EQ(seen[2].body.rfind("username=C1|DEMO01|01&password=", 0), 0u);
    EXPECT_EQ(tm.AccessToken(), QStringLiteral("T2"));
    EXPECT_EQ(tm.RefreshToken(), QStringLiteral("R-T2"));
}

TEST_F(TokenClientTest, ARefreshTokenWithFormCharactersReachesTheServiceIntact)
{
    server.setHandler([](const httplib::Request& q, httplib::Response& r) {
        // The service reads the form; the decoded value must be the token it handed out.
        if (q.has_param("refresh_token") && q.get_param_value("refresh_token") != "a+b/c==&x")
            r.status = 400;
        r.set_content("{\"access_token\":\"A\",\"token_type\":\"bearer\","
                      "\"refresh_token\":\"a+b/c==&x\",\"expires_in\":5}",
                      "application/json");
    });
    tm.EnsureToken(); // password grant, then at once a refresh: 5 s is within the margin
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].body, "grant_type=refresh_token&refresh_token=a%2Bb%2Fc%3D%3D%26x");
    EXPECT_EQ(tm.RefreshToken(), QStringLiteral("a+b/c==&x"));
}

} // namespace
