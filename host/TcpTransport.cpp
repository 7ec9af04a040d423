/*
 * Keeps one non-blocking TCP connection to the server and exchanges JSON messages in frames over
 * it. Connections advance in poll, which moves state_ from Waiting through Connecting to
 * Connected, then flushes output, reads input and hands complete frames to the sink; send only
 * queues a frame and tries to flush it. A failed write or a closed peer is recorded in
 * closeReason_, so that input already received is delivered first. Failures that end a connection
 * or an attempt go through fail, which resets the link and schedules the next attempt with a
 * growing delay.
 */
#include "host/TcpTransport.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "host/Clock.h"
#include "host/Log.h"

namespace host {

namespace {

// One poll reads at most this much, so a flood of input spreads over frames.
constexpr size_t kReadBudget = 4u * 1024u * 1024u;

// Sent as the login's ActionId; an incoming message with the same id ends the wait for the login
// reply.
constexpr int32_t kHandshakeAction = 1001;

constexpr const char* kPeerClosed = "the server closed the connection";

std::string seconds(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string errnoText(int error) {
    return std::strerror(error);
}

bool wouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

void linkLog(const std::string& line) {
    log("server link: " + line);
}

// Non-negative and negative numbers parse to different JSON types, so each has its own range test.
// 2147483648 and 5.0 both give nullopt.
std::optional<int> actionIdOf(const nlohmann::json& message) {
    if (!message.is_object()) return std::nullopt;
    auto it = message.find("ActionId");
    if (it == message.end()) return std::nullopt;
    if (it->is_number_unsigned()) {
        auto v = it->get<uint64_t>();
        if (v <= INT32_MAX) return static_cast<int>(v);
    } else if (it->is_number_integer()) {
        auto v = it->get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    }
    return std::nullopt;
}

}  // namespace

TcpTransport::TcpTransport(ServerLinkSettings settings)
    : settings_(std::move(settings)), retryDelay_(settings_.firstRetryDelay) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(settings_.port);
    // The lookup blocks, and is done once here. If it fails, addresses_ stays empty and poll never
    // starts a connection.
    if (int rc = getaddrinfo(settings_.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
        resolveError_ = "cannot resolve " + settings_.host + ": " + gai_strerror(rc);
        linkLog(resolveError_);
        return;
    }
    for (addrinfo* a = found; a; a = a->ai_next) {
        Address address{};
        std::memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
        address.length = a->ai_addrlen;
        addresses_.push_back(address);
    }
    freeaddrinfo(found);
    // Due at once, so the first poll connects.
    retryAt_ = clock().now();
}

TcpTransport::~TcpTransport() {
    if (fd_ >= 0) ::close(fd_);
}

std::string TcpTransport::endpoint() const {
    return settings_.host + ":" + std::to_string(settings_.port);
}

void TcpTransport::send(const Request& request) {
    const std::string action = std::to_string(request.actionId());
    if (state_ != State::Connected) {
        linkLog("not connected, request " + action + " dropped");
        return;
    }
    if (!closeReason_.empty()) {
        linkLog("the connection is closing, request " + action + " dropped");
        return;
    }
    // Tests what is already waiting, not the new request, so the queue can pass the limit by one
    // frame.
    if (pendingOutput() > settings_.maxPendingOutput) {
        linkLog("the server is not reading, request " + action + " dropped");
        return;
    }
    queueFrame(request);
    flush();
}

void TcpTransport::queueFrame(const Request& request) {
    const std::string payload = request.toWireJson();
    if (payload.size() > kMaxFramePayload) {
        linkLog("request " + std::to_string(request.actionId()) + " is over the 16 MiB frame limit, dropped");
        return;
    }
    // The sent part is dropped only once all of it has gone, which avoids shifting the buffer
    // after each partial write.
    if (outputOffset_ > 0 && outputOffset_ == output_.size()) {
        output_.clear();
        outputOffset_ = 0;
    }
    output_ += encodeFrame(payload);
}

void TcpTransport::flush() {
    while (pendingOutput() > 0 && closeReason_.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of SIGPIPE,
        // which would end the process by default.
        ssize_t n = ::send(fd_, output_.data() + outputOffset_, pendingOutput(), MSG_NOSIGNAL);
        if (n > 0) {
            outputOffset_ += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && wouldBlock(errno)) break;
        // What the server sent before is still delivered; the connection closes after it.
        closeReason_ = "write failed: " + errnoText(errno);
    }
    // A failed write drops the unsent rest too; only reading goes on from there.
    if (outputOffset_ == output_.size() || !closeReason_.empty()) {
        output_.clear();
        outputOffset_ = 0;
    }
}

void TcpTransport::poll(const MessageSink& deliver) {
    // These steps run in order without else, so a connection completed in this call sends its
    // login and reads in the same call.
    if (state_ == State::Waiting && !addresses_.empty() && clock().now() >= retryAt_) startConnect();
    if (state_ == State::Connecting) checkConnect();
    if (state_ != State::Connected) return;
    flush();
    // Read no further while a whole largest frame waits: input a flood sends stays in the socket.
    if (!peerClosed_ && input_.pendingBytes() < kMaxFramePayload + 4) readAvailable();
    const bool drained = deliverFrames(deliver);
    // Messages held back by the per-frame limits come first: the login reply may be among them,
    // and closing now would lose them.
    if (state_ != State::Connected || !drained) return;
    if (!closeReason_.empty()) {
        closeAfterPeer();
    } else if (awaitingLogin_ && clock().now() - loginSentAt_ >= settings_.loginTimeout) {
        fail("no reply to the login within " + seconds(settings_.loginTimeout) + " s");
    }
}

void TcpTransport::closeAfterPeer() {
    // Built before fail, which clears input_.
    const std::string cut = std::to_string(input_.pendingBytes()) + " bytes into a frame";
    if (input_.pendingBytes() == 0)
        fail(closeReason_);
    else if (closeReason_ == kPeerClosed)
        fail("truncated frame: " + closeReason_ + " " + cut);
    else
        fail(closeReason_ + ", " + cut);
}

void TcpTransport::startConnect() {
    // Attempts take turns: with two addresses they go 0, 1, 0, 1, across reconnections too.
    const Address& address = addresses_[nextAddress_++ % addresses_.size()];
    fd_ = ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        fail("cannot open a socket: " + errnoText(errno));
        return;
    }
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    connectStartedAt_ = clock().now();
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0) {
        onConnected();
    } else if (errno == EINPROGRESS || errno == EINTR) {
        // An interrupted connect carries on in the background, just as with EINPROGRESS.
        state_ = State::Connecting;
    } else {
        fail("cannot connect to " + endpoint() + ": " + errnoText(errno));
    }
}

void TcpTransport::checkConnect() {
    pollfd p{fd_, POLLOUT, 0};
    // A zero timeout only looks. The socket turns writable when the attempt ends, whether it
    // worked or not, so SO_ERROR decides.
    if (::poll(&p, 1, 0) <= 0) {
        if (clock().now() - connectStartedAt_ >= settings_.connectTimeout)
            fail("cannot connect to " + endpoint() + ": timed out");
        return;
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error != 0) {
        fail("cannot connect to " + endpoint() + ": " + errnoText(error));
        return;
    }
    onConnected();
}

void TcpTransport::onConnected() {
    state_ = State::Connected;
    peerClosed_ = false;
    closeReason_.clear();
    input_.clear();
    output_.clear();
    outputOffset_ = 0;
    linkLog("connected to " + endpoint());
    // The login goes first on every connection; the token stays out of the log.
    Request handshake;
    handshake.fields.push_back({"UID", RequestField::Kind::Int32, settings_.userId, {}});
    handshake.fields.push_back({"TOKEN", RequestField::Kind::String, 0, settings_.token});
    handshake.fields.push_back({"ActionId", RequestField::Kind::Int32, kHandshakeAction, {}});
    // Queued after the old output is cleared, so it is the first frame; the flush in poll sends
    // it.
    queueFrame(handshake);
    awaitingLogin_ = true;
    loginSentAt_ = clock().now();
    linkLog("login sent for user " + std::to_string(settings_.userId));
}

void TcpTransport::readAvailable() {
    char buffer[64 * 1024];
    size_t budget = kReadBudget;
    while (budget > 0) {
        ssize_t n = ::recv(fd_, buffer, std::min(sizeof buffer, budget), 0);
        if (n > 0) {
            input_.append(buffer, static_cast<size_t>(n));
            budget -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && wouldBlock(errno)) return;
        // Closed or reset: what has arrived is still delivered, then the connection closes.
        peerClosed_ = true;
        // An earlier write failure keeps its reason.
        if (closeReason_.empty()) closeReason_ = n == 0 ? kPeerClosed : "read failed: " + errnoText(errno);
        return;
    }
}

// Returns false only when a per-frame limit stops it, meaning more may be waiting.
bool TcpTransport::deliverFrames(const MessageSink& deliver) {
    std::string payload;
    size_t messages = 0;
    size_t bytes = 0;
    // A handler may send; that only appends output, so the stream read here stays ours.
    while (state_ == State::Connected) {
        // Checked before a frame is taken, so the last one may overshoot: after 1000000 bytes of
        // the default 1048576, a 5 MB frame is still delivered.
        if (messages >= settings_.maxMessagesPerFrame || bytes >= settings_.maxBytesPerFrame) return false;
        switch (input_.next(payload)) {
            case FrameDecoder::Result::NeedMore:
                return true;
            case FrameDecoder::Result::TooLarge:
                fail("frame of " + std::to_string(input_.announcedLength()) +
                     " bytes is over the 16 MiB limit");
                return true;
            case FrameDecoder::Result::Frame:
                ++messages;
                bytes += payload.size();
                deliverPayload(payload, deliver);
                break;
        }
    }
    return true;
}

void TcpTransport::deliverPayload(const std::string& payload, const MessageSink& deliver) {
    // The false makes bad JSON return a discarded value instead of throwing.
    const auto message = nlohmann::json::parse(payload, nullptr, false);
    if (message.is_discarded()) {
        fail("message of " + std::to_string(payload.size()) + " bytes is not JSON");
        return;
    }
    const auto action = actionIdOf(message);
    if (!action) {
        linkLog("message without a whole-number ActionId skipped");
        return;
    }
    // A message that parses proves the connection good: the next failure starts the back-off anew.
    retryDelay_ = settings_.firstRetryDelay;
    if (*action == kHandshakeAction) awaitingLogin_ = false;
    deliver(payload, *action);
}

void TcpTransport::reconnect(const std::string& reason) {
    // While Waiting a retry is already scheduled, and failing again would only push it back and
    // double the delay.
    if (state_ != State::Waiting) fail(reason);
}

void TcpTransport::fail(const std::string& reason) {
    // Logged first: reason may refer to closeReason_, which is cleared below, and the wording
    // needs the old state.
    linkLog(state_ == State::Connected ? reason + ", closing the connection" : reason);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = State::Waiting;
    awaitingLogin_ = false;
    peerClosed_ = false;
    closeReason_.clear();
    input_.clear();
    output_.clear();
    outputOffset_ = 0;
    retryAt_ = clock().now() + retryDelay_;
    linkLog("reconnecting in " + seconds(retryDelay_) + " s");
    // Doubles for the next failure: with the defaults the waits are 0.5, 1, 2, 4, 8, 16 and then
    // 30 seconds.
    retryDelay_ = std::min(retryDelay_ * 2, settings_.maxRetryDelay);
}

}  // namespace host
