/*
 * Checks the signed parameter string that SDKManager builds and the GET requests it sends, using a
 * real HTTP server on the loopback. LoopbackPlatform answers from its own threads and records each
 * request, while the test drives the app frame by frame in virtual time; runUntil sleeps a little
 * between frames so that both sides get on. The fixture puts the signing key into the environment
 * before each test and removes it afterwards. Replies are judged by what the callback receives and
 * by the lines in the log. The last test covers the Base64 and MD5 helpers alone.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Clocks.h"
#include "engine/sdk/PublisherSdk.h"
#include "game/core/HttpManager.h"
#include "game/services/SDKManager.h"
#include "tests/support/GameFixture.h"

using engine::PublisherSdkStandIn;

namespace {

// 32 hexadecimal digits, the only form accepted: with any other text GetNetPara returns an empty
// string.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// A web interface of the platform on the loopback: it answers by path and keeps what it was sent.
class LoopbackPlatform {
public:
    // Sets up the handlers, the logger and the limits before the listening thread starts, so no
    // request can meet a half-configured server.
    LoopbackPlatform() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"code":200,"data":{"coins":5}})", "application/json");
        });
        // Here the code is a string, which must count the same as the number 200.
        server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"code":"200","data":"welcome"})", "application/json");
        });
        server_.Get("/refused", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"code":403,"data":"no"})", "application/json");
        });
        server_.Get("/nocode", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"data":"x"})", "application/json");
        });
        server_.Get("/notjson", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>maintenance</html>", "text/html");
        });
        // The body looks like a success on purpose: if it reached the caller, the HTTP status
        // would have been ignored.
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(R"({"code":200,"data":"never read"})", "application/json");
        });
        // Holds the reply back until the destructor sets release_, well past the client's limit of
        // 3 s. Waiting gives the mutex up, so requests() can still be called meanwhile, and the
        // predicate guards against false wake-ups.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
            res.set_content(R"({"code":200,"data":"late"})", "application/json");
        });
        // Runs on the server's threads, hence the lock. A request is recorded only after its
        // handler has returned, so one to /slow is missing from the list while it is held back.
        server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
            std::lock_guard lock(mutex_);
            requests_.push_back(req);
        });
        server_.set_keep_alive_max_count(1);  // each request on its own connection, closed after it
        // The system picks a free port, so runs side by side do not collide. Binding happens
        // before the thread starts, so url() has the port as soon as the object exists.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Order matters: the waiting handler is released first, as it could otherwise hold up the
    // shutdown for as long as 20 s. Only then is the server stopped and its thread joined, before
    // the members they use are destroyed.
    ~LoopbackPlatform() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Returns a copy made under the lock, so the caller can read it while the server goes on
    // adding requests.
    std::vector<httplib::Request> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::vector<httplib::Request> requests_;
};

// A port on the loopback that nobody listens on.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the address leaves the port at 0, which asks the system for a free one; getsockname
    // then tells which it chose. The socket never listens and is closed, so a connection to that
    // port is refused.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    // The port is stored in network byte order and has to be turned round before it goes into a
    // URL.
    return ntohs(addr.sin_port);
}

class SignedRequestTest : public ::testing::Test {
protected:
    // The key is read at each call, not kept from here: a test that unsets or changes the variable
    // later sees the effect at once.
    void SetUp() override {
        ::setenv("MERGEGAME_SIGN_KEY", kKey, 1);
        app = std::make_unique<engine::App>(testing_support::quietOptions());
        engine::GameObject::Create("HttpManager")->AddComponent<HttpManager>();
        app->runFrames(1);
    }
    void TearDown() override {
        app.reset();
        ::unsetenv("MERGEGAME_SIGN_KEY");
    }
    // Frames of virtual time with a breath of real time each, so the loopback server gets to answer.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        // Reckons 60 frames to a second of virtual time. For 2 s that is 120 frames with 2 ms of
        // sleep each, so about a quarter of a second of real waiting.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            app->runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Looks once more, since the last frame may have brought the result.
        return done();
    }
    // Searches all lines logged so far, so the log must be cleared before a second request is
    // judged by it.
    static bool failed() { return engine::Log::Contains("net request fail：", engine::LogLevel::Error); }

    std::unique_ptr<engine::App> app;
};

TEST_F(SignedRequestTest, TheParameterStringListsNineKeysInOrderAndItsSignature) {
    auto& sdk = PublisherSdkStandIn::current();
    // The second id, 20001, does not appear in the string, and the empty imei keeps its key with
    // nothing after it.
    sdk.ids = {"10001", "20001", "1.2.0", "", "oaid-7", "lsn-1"};
    engine::Clocks::SetUtcNow(engine::DateTime(2026, 5, 4, 3, 2, 1, engine::DateTimeKind::Utc));
    const std::string stamp = std::to_string(engine::DateTime(2026, 5, 4, 3, 2, 1).ToUnixSeconds());
    // The keys stand in alphabetical order. The signature covers exactly this text, so a changed
    // order or an omitted empty key would give another signature.
    const std::string p =
        "appid=10001&channel=standin&imei=&lsn=lsn-1&oaid=oaid-7&platform=android&timestamp=" + stamp +
        "&ver=v2&versionName=1.2.0";
    // The signing key is added only to the text that is hashed, never to the string that is sent.
    // The digest is then turned to upper case.
    std::string sign = SDKManager::MD5(p + "&key=" + kKey);
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    for (char& c : sign) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(SDKManager::GetNetPara(), "?" + p + "&sign=" + sign);

    // The time stamp is signed: a second later both change.
    const std::string before = SDKManager::GetNetPara();
    app->advance(1);
    const std::string after = SDKManager::GetNetPara();
    EXPECT_NE(before, after);
    // Compares only the part from the signature on; the strings as a whole would differ by the
    // time stamp anyway.
    EXPECT_NE(before.substr(before.find("&sign=")), after.substr(after.find("&sign=")));
}

TEST_F(SignedRequestTest, AValueWithAmpersandsOrEqualsCannotAddAParameter) {
    // Unescaped, this value would end the imei early and bring in a second platform parameter.
    PublisherSdkStandIn::current().ids.imei = "86&platform=ios=x y";
    const std::string para = SDKManager::GetNetPara();
    // & becomes %26, = becomes %3D and a space becomes %20, not a plus sign.
    EXPECT_NE(para.find("imei=86%26platform%3Dios%3Dx%20y&lsn="), std::string::npos) << para;
    EXPECT_EQ(para.find("platform=ios"), std::string::npos);

    LoopbackPlatform platform;
    // No callback is given here; the request still goes out.
    SDKManager::SendMsg(platform.url("/ok"), para, nullptr);
    ASSERT_TRUE(runUntil([&] { return !platform.requests().empty(); }, 2));
    // A copy, not a reference: requests() returns a temporary list that is gone after this
    // statement.
    const httplib::Request got = platform.requests().front();
    EXPECT_EQ(got.method, "GET");
    // After decoding, the server has the original value back and sees a single platform.
    EXPECT_EQ(got.get_param_value("imei"), "86&platform=ios=x y");
    EXPECT_EQ(got.get_param_value_count("platform"), 1u);
    EXPECT_EQ(got.get_param_value("platform"), "android");
}

TEST_F(SignedRequestTest, WithoutAKeyNothingIsSignedOrSent) {
    ::unsetenv("MERGEGAME_SIGN_KEY");
    LoopbackPlatform platform;
    EXPECT_EQ(SDKManager::GetNetPara(), "");
    EXPECT_TRUE(engine::Log::Contains("GetNetPara: no signing key", engine::LogLevel::Error));
    SDKManager::SendMsg(platform.url("/ok"), "?x=1",
                        [](const std::string&) { FAIL() << "nothing was sent"; });
    EXPECT_TRUE(engine::Log::Contains("SendMsg: no signing key", engine::LogLevel::Error));
    app->advance(0.5);
    EXPECT_TRUE(platform.requests().empty());

    ::setenv("MERGEGAME_SIGN_KEY", "not-a-key", 1);
    // A malformed key is treated like a missing one, with nothing returned, but has its own line
    // in the log.
    EXPECT_EQ(SDKManager::GetNetPara(), "");
    EXPECT_TRUE(
        engine::Log::Contains("MERGEGAME_SIGN_KEY is not 32 hexadecimal digits", engine::LogLevel::Error));
}

// The caller gets a string as plain text and an object as its JSON text. A code other than 200, or
// none, is dropped without the failure line; a body that is not JSON, or an HTTP error, writes it.
TEST_F(SignedRequestTest, RepliesReachTheCallerOnlyWithCode200) {
    LoopbackPlatform platform;
    struct Case {
        const char* path;
        std::optional<std::string> data;  // what the caller gets
        bool failLine;
    } cases[] = {
        {"/ok", R"({"coins":5})", false}, {"/text", "welcome", false},      {"/refused", std::nullopt, false},
        {"/nocode", std::nullopt, false}, {"/notjson", std::nullopt, true}, {"/broken", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // failed() and the other log checks search the whole log, so lines of the case before must
        // go.
        engine::Log::ClearLines();
        // One server serves all cases, so a new request is told by the count going up.
        const std::size_t sentBefore = platform.requests().size();
        std::vector<std::string> got;
        SDKManager::SendMsg(platform.url(c.path), "?a=1&b=2",
                            [&](const std::string& data) { got.push_back(data); });
        ASSERT_TRUE(runUntil([&] { return platform.requests().size() > sentBefore; }, 2));
        // Waits for the client's side, as the request being recorded does not mean that the reply
        // was handled. The result is not asserted; the checks below decide.
        runUntil([&] { return !got.empty() || failed() || engine::Log::Contains("ReciveCode=>"); }, 2);
        // Two more frames, so that a wrong or second callback would still show up.
        app->runFrames(2);
        EXPECT_EQ(platform.requests().back().path, c.path);
        EXPECT_EQ(platform.requests().back().get_param_value("b"), "2")
            << "the data follows the URL directly";
        if (c.data)
            EXPECT_EQ(got, std::vector<std::string>{*c.data});
        else
            EXPECT_TRUE(got.empty());
        EXPECT_EQ(failed(), c.failLine);
        EXPECT_TRUE(engine::Log::Contains(platform.url(c.path), engine::LogLevel::Error))
            << "the URL is logged";
    }
    // The log was last cleared before /broken, the final case, so the line belongs to it.
    EXPECT_TRUE(engine::Log::Contains("HTTP status 500"));
}

TEST_F(SignedRequestTest, ATimeOutAfterThreeSecondsAndARefusedConnectionEndInTheLogLine) {
    LoopbackPlatform platform;
    bool called = false;
    SDKManager::SendMsg(platform.url("/slow"), "?a=1", [&](const std::string&) { called = true; });
    // The limit runs in the app's virtual time: 2.9 s and then 0.3 s are about 190 frames, with
    // only some 0.4 s of sleeping.
    ASSERT_FALSE(runUntil([] { return failed(); }, 2.9)) << "still waiting before 3 s";
    ASSERT_TRUE(runUntil([] { return failed(); }, 0.3));
    EXPECT_TRUE(engine::Log::Contains("timed out"));
    EXPECT_TRUE(engine::Log::Contains("   url:" + platform.url("/slow?a=1")));
    EXPECT_FALSE(called);

    // The time-out left its failure line behind, which would make the next wait end at once.
    engine::Log::ClearLines();
    const std::string refused = "http://127.0.0.1:" + std::to_string(closedPort()) + "/ok";
    SDKManager::SendMsg(refused, "?a=1", [&](const std::string&) { called = true; });
    EXPECT_TRUE(runUntil([] { return failed(); }, 1));
    EXPECT_FALSE(called);
}

TEST(HttpManagerTexts, Base64AndMd5) {
    EXPECT_EQ(HttpManager::ToBase64String(""), "");
    EXPECT_TRUE(HttpManager::ToBase64Bytes("").empty());
    EXPECT_EQ(HttpManager::UnBase64String(""), "");
    EXPECT_EQ(HttpManager::ToBase64String("abc"), "YWJj");
    EXPECT_EQ(HttpManager::UnBase64String(HttpManager::ToBase64String("abc")), "abc");
    // One and two bytes need two and one padding signs, and the Chinese text checks bytes outside
    // ASCII.
    for (const std::string text : {"a", "ab", "合并游戏", "x=1&y=2"})
        EXPECT_EQ(HttpManager::UnBase64String(HttpManager::ToBase64String(text)), text);
    const auto bytes = HttpManager::ToBase64Bytes("ab");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "YWI=");
    engine::App app(testing_support::quietOptions());
    // A space and an exclamation mark are outside the Base64 alphabet; the whole text is given up,
    // with no partial result.
    EXPECT_EQ(HttpManager::UnBase64String("not base64!"), "");

    // MD5 gives lower-case digits, which is why the signature test raises them itself.
    EXPECT_EQ(SDKManager::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SDKManager::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(SDKManager::MD5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(SDKManager::MD5("合并"), "bd81577a6fd4956e676cec499bb70d00");
}

}  // namespace
