/*
 * Plays the server end of a loopback TCP connection without threads, moving data when `service` is
 * called. Outgoing messages are framed and queued in `output_` until the socket takes them;
 * incoming bytes go through the frame decoder and, once parsed as JSON, into `received_`. One
 * client is held at a time, and another is accepted after that one has been closed.
 */
#include "support/TestPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace testing_world {

TestPeer::TestPeer() {
    listenOn(0);
}

TestPeer::~TestPeer() {
    stop();
}

void TestPeer::listenOn(uint16_t port) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int one = 1;
    // Lets `start` bind the same port again while connections from before `stop` still linger in
    // the kernel.
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 4) != 0)
        throw std::runtime_error("test peer: cannot listen on 127.0.0.1");
    // Port 0 makes the kernel pick a free one, so the real number is read back; `start` relies on
    // it later.
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

void TestPeer::start() {
    if (listener_ < 0) listenOn(port_);
}

void TestPeer::stop() {
    closeClient();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
}

void TestPeer::dropClient() {
    closeClient();
}

void TestPeer::closeClient() {
    if (client_ >= 0) ::close(client_);
    client_ = -1;
    // Both buffers belong to one connection: half a frame left here would be joined to the next
    // client's first bytes.
    input_.clear();
    output_.clear();
}

void TestPeer::service() {
    if (client_ < 0 && listener_ >= 0) {
        client_ = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client_ >= 0) ++accepted_;
    }
    if (client_ < 0) return;
    while (!output_.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that would end the test process. Whatever a partial send leaves stays queued for
        // the next call.
        ssize_t n = ::send(client_, output_.data(), output_.size(), MSG_NOSIGNAL);
        if (n <= 0) break;
        output_.erase(0, static_cast<size_t>(n));
    }
    if (!reading_) return;
    char buffer[64 * 1024];
    bool closed = false;
    for (;;) {
        ssize_t n = ::recv(client_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            // Zero means the client closed its end; a negative result, as when no data is waiting,
            // just ends the reading.
            closed = n == 0;
            break;
        }
        input_.append(buffer, static_cast<size_t>(n));
    }
    std::string payload;
    while (input_.next(payload) == host::FrameDecoder::Result::Frame) {
        auto message = nlohmann::ordered_json::parse(payload, nullptr, false);
        if (message.is_discarded())
            ++badPayloads_;
        else
            received_.push_back(std::move(message));
    }
    // Closing comes after decoding because it clears `input_`, and frames that arrived just before
    // the close must still be received.
    if (closed) closeClient();
}

void TestPeer::sendMessage(const nlohmann::ordered_json& message) {
    sendRaw(host::encodeFrame(message.dump()));
}

void TestPeer::sendRaw(std::string_view bytes) {
    output_.append(bytes);
    service();
}

}  // namespace testing_world
