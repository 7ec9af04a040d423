/*
 * Runs the harbor executable as a real child process and checks its live-server mode from outside,
 * by its exit code, its stderr and the messages it sends. In the first test a TestPeer inside the
 * test process plays the server, and serveUntil alternates between serving that peer and asking a
 * condition, so peer traffic and log polling share one thread. In both tests wait() collects the
 * exit status together with the last output, after a signal() where the client would otherwise go
 * on running.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/MessageBuilders.h"
#include "support/TestPeer.h"

extern char** environ;

namespace {

// The expected login messages below spell this value out again, so both change together.
constexpr const char* kToken = "live-T0KEN-9";

// The harbor executable as a child process, its stderr (the log) collected through a pipe.
class Harbor {
  public:
    Harbor(const std::vector<std::string>& args, const std::vector<std::string>& login) {
        int fds[2];
        // Close-on-exec on both ends leaves the child only the copy that dup2 puts on its stderr.
        // The read end is also made non-blocking, so log() returns when the pipe is empty instead
        // of hanging on a live child.
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        output_ = fds[0];
        fcntl(output_, F_SETFL, O_NONBLOCK);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        std::vector<std::string> argv = {HARBOR_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> env = login;
        // Inherited HARBOR_ variables are dropped, so a login set in the developer's shell cannot
        // fill in one that a test leaves out.
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "HARBOR_", 7) != 0) env.emplace_back(*e);
        // The pointers refer into the strings of v, so argv and env must stay unchanged until
        // posix_spawn returns.
        auto pointers = [](std::vector<std::string>& v) {
            std::vector<char*> p;
            for (auto& s : v) p.push_back(s.data());
            p.push_back(nullptr);
            return p;
        };
        auto argp = pointers(argv);
        auto envp = pointers(env);
        if (posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data()) != 0)
            throw std::runtime_error("spawn harbor");
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
    }
    // A failed ASSERT leaves the test with the child still running, so it is killed and reaped
    // here. After a successful wait() pid_ is -1 and only the pipe is left to close.
    ~Harbor() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(output_);
    }
    const std::string& log() {
        char buffer[4096];
        ssize_t n;
        while ((n = read(output_, buffer, sizeof buffer)) > 0) log_.append(buffer, static_cast<size_t>(n));
        return log_;
    }
    bool logHas(const std::string& fragment) { return log().find(fragment) != std::string::npos; }
    // The exit code once it has ended, at most 10 s from now; -1 if it did not.
    int wait() {
        for (int i = 0; i < 10000; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                log();
                // A child ended by an unhandled SIGTERM (15) would give 143, so the 0 expected
                // below means it ended by itself.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    }
    void signal(int sig) { kill(pid_, sig); }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string log_;
};

bool serveUntil(testing_world::TestPeer& peer, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        peer.service();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(LiveClient, PlaysAgainstAServerUntilTerminated) {
    testing_world::TestPeer peer;
    Harbor harbor({"--server", "127.0.0.1:" + std::to_string(peer.port())},
                  {"HARBOR_USER_ID=4242", std::string("HARBOR_TOKEN=") + kToken});
    ASSERT_TRUE(serveUntil(peer, [&] { return !peer.received().empty(); })) << harbor.log();
    EXPECT_EQ(peer.received().front().dump(), R"({"UID":4242,"TOKEN":"live-T0KEN-9","ActionId":1001})");

    // A snapshot without a period fails the login: the client closes the link and logs in anew.
    peer.sendMessage({{"ActionId", 1001}, {"ret", 1}, {"userdata", nlohmann::ordered_json::object()}});
    // Both counts are totals since the start: the first login plus the new one on a second
    // connection.
    ASSERT_TRUE(serveUntil(peer, [&] { return peer.acceptedCount() == 2 && peer.received().size() == 2; }))
        << harbor.log();
    EXPECT_TRUE(harbor.logHas("onSocketShakeHand: the login failed"));
    EXPECT_TRUE(harbor.logHas("server link: the login failed, closing the connection"));
    EXPECT_FALSE(harbor.logHas("PushMainScene"));
    EXPECT_EQ(peer.received().back().dump(), R"({"UID":4242,"TOKEN":"live-T0KEN-9","ActionId":1001})");

    peer.sendMessage(testing_world::LoginSnapshotBuilder().json());
    // This message follows the snapshot on the same link, so its log line marks the point where
    // the snapshot's effects can be checked without another wait.
    peer.sendMessage({{"ActionId", 3330}});
    ASSERT_TRUE(serveUntil(peer, [&] {
        return harbor.logHas("__TCPRequestReceived Success, actionId = 3330");
    })) << harbor.log();
    EXPECT_TRUE(harbor.logHas("PushMainScene : end"));

    harbor.signal(SIGTERM);
    EXPECT_EQ(harbor.wait(), 0) << harbor.log();
    EXPECT_TRUE(harbor.logHas("harbor: stopped"));
    EXPECT_FALSE(harbor.logHas(kToken));
}

TEST(LiveClient, RefusesToStartWithoutAUsableAddressOrLogin) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> login;
        const char* message;
    };
    // A complete login, so those cases can fail only over the address or the options.
    const std::vector<std::string> login = {"HARBOR_USER_ID=7", "HARBOR_TOKEN=x"};
    const Case cases[] = {
        {{"--server", "127.0.0.1:1"}, {"HARBOR_USER_ID=7"}, "harbor: --server: HARBOR_TOKEN is not set"},
        {{"--server", "127.0.0.1:1"}, {"HARBOR_TOKEN=x"}, "harbor: --server: HARBOR_USER_ID is not set"},
        {{"--server", "127.0.0.1"}, login, "is not HOST:PORT"},
        {{"--server", "no.such.host.invalid:7000"}, login, "cannot resolve no.such.host.invalid"},
        {{"--server", "127.0.0.1:1", "--scenario", "x.jsonl"}, login, "exclude each other"},
    };
    for (const auto& c : cases) {
        Harbor harbor(c.args, c.login);
        EXPECT_EQ(harbor.wait(), 2) << c.message;
        EXPECT_TRUE(harbor.logHas(c.message)) << harbor.log();
    }
}

}  // namespace
