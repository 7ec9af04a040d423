#pragma once
#include <sys/socket.h>

#include <cstddef>
#include <string>
#include <vector>

#include "host/FrameDecoder.h"
#include "host/ServerLinkSettings.h"
#include "host/Transport.h"

namespace host {

// The link to a real game server over TCP. Never blocks: the socket is non-blocking, and
// connecting, writing and reading all advance from `poll`, which the host runs once per frame.
// On each (re)connection it logs in with action 1001 first. A broken or misbehaving connection
// is closed with a log line and tried again after a back-off measured on the host clock.
class TcpTransport : public Transport {
  public:
    enum class State { Waiting, Connecting, Connected };

    // Resolves the host once, here, so that no frame waits on a name lookup later.
    explicit TcpTransport(ServerLinkSettings settings);
    ~TcpTransport() override;
    TcpTransport(const TcpTransport&) = delete;
    TcpTransport& operator=(const TcpTransport&) = delete;

    // Empty when the host resolved; otherwise why not (the link then never connects).
    const std::string& resolveError() const { return resolveError_; }

    // Queues the request on the open connection and writes what the socket takes now.
    // While not connected the request is dropped with a log line.
    void send(const Request& request) override;
    void poll(const MessageSink& deliver) override;
    // Closes an open or opening connection with a log line of `reason`; the link comes back after
    // the back-off and logs in again.
    void reconnect(const std::string& reason);

    State state() const { return state_; }
    // Bytes written by the client that the socket has not taken yet.
    size_t pendingOutput() const { return output_.size() - outputOffset_; }

  private:
    struct Address {
        sockaddr_storage storage;
        socklen_t length;
    };

    void startConnect();
    void checkConnect();
    void onConnected();
    void fail(const std::string& reason);
    void queueFrame(const Request& request);
    // Writes what the socket takes; a failure marks the connection closing.
    void flush();
    // Reads what has arrived; an end or an error marks the connection closing.
    void readAvailable();
    // Delivers up to the frame's share; true when no complete frame is left.
    bool deliverFrames(const MessageSink& deliver);
    void closeAfterPeer();
    void deliverPayload(const std::string& payload, const MessageSink& deliver);
    std::string endpoint() const;

    ServerLinkSettings settings_;
    std::vector<Address> addresses_;
    size_t nextAddress_ = 0;
    std::string resolveError_;

    State state_ = State::Waiting;
    int fd_ = -1;
    double retryAt_ = 0.0;
    double retryDelay_;
    double connectStartedAt_ = 0.0;
    double loginSentAt_ = 0.0;
    bool awaitingLogin_ = false;
    // The server closed or reset its side: nothing more to read.
    bool peerClosed_ = false;
    // Why the connection closes once what has arrived is delivered; empty while it is sound.
    std::string closeReason_;

    std::string output_;
    size_t outputOffset_ = 0;
    FrameDecoder input_;
};

}  // namespace host
