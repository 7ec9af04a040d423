/*
 * Checks the link's byte framing, request JSON and address and login parsing on literal input,
 * with no socket opened. The framing tests push bytes in with append() and drain them with next(),
 * repeated because one append can complete several frames. The settings tests walk tables of
 * cases, where an empty error string means the input was accepted.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/FrameDecoder.h"
#include "host/Request.h"
#include "host/ServerLinkSettings.h"

namespace {

// Each cast keeps the low eight bits, so 0x01000001 becomes the bytes 1, 0, 0, 1.
std::string header(uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
            static_cast<char>(n)};
}

TEST(FrameDecoder, LengthIsFourBytesBigEndianBeforeThePayload) {
    // The explicit length 6 is needed because a std::string built from the bare literal would end
    // at its first zero byte.
    EXPECT_EQ(host::encodeFrame("ab"), std::string("\0\0\0\2ab", 6));
    EXPECT_EQ(host::encodeFrame(std::string(0x010203, 'x')).substr(0, 4), std::string("\0\1\2\3", 4));
}

TEST(FrameDecoder, CutsFramesFromAnySlicing) {
    const std::string stream =
        host::encodeFrame("{\"a\":1}") + host::encodeFrame("") + host::encodeFrame("xyz");
    // The stream is 11 + 4 + 7 = 22 bytes. Slices of 1 and 3 split the four-byte headers, while
    // the full size delivers three frames in one append.
    for (size_t slice : {size_t{1}, size_t{3}, size_t{5}, stream.size()}) {
        host::FrameDecoder decoder;
        std::vector<std::string> frames;
        std::string payload;
        for (size_t at = 0; at < stream.size(); at += slice) {
            decoder.append(stream.data() + at, std::min(slice, stream.size() - at));
            while (decoder.next(payload) == host::FrameDecoder::Result::Frame) frames.push_back(payload);
        }
        EXPECT_EQ(frames, (std::vector<std::string>{"{\"a\":1}", "", "xyz"})) << "slice " << slice;
        // The empty payload counts as a frame too, and its header must leave nothing behind.
        EXPECT_EQ(decoder.pendingBytes(), 0u);
    }
}

TEST(FrameDecoder, RefusesAHeaderOverSixteenMebibytesWithoutWaitingForTheBody) {
    host::FrameDecoder decoder;
    std::string payload;
    std::string limit = header(host::kMaxFramePayload);
    decoder.append(limit.data(), limit.size());
    // The limit itself is allowed, so a header alone just waits for its body.
    EXPECT_EQ(decoder.next(payload), host::FrameDecoder::Result::NeedMore);

    host::FrameDecoder over;
    std::string bigger = header(host::kMaxFramePayload + 1);
    over.append(bigger.data(), bigger.size());
    EXPECT_EQ(over.next(payload), host::FrameDecoder::Result::TooLarge);
    EXPECT_EQ(over.announcedLength(), host::kMaxFramePayload + 1);
}

TEST(Request, WireJsonIsACompactObjectInWriteOrder) {
    host::Request r;
    r.fields.push_back({"UN", host::RequestField::Kind::String, 0, "商会 \"1\""});
    r.fields.push_back({"FID", host::RequestField::Kind::Int32, -7, {}});
    r.fields.push_back({"ActionId", host::RequestField::Kind::Int32, 1301, {}});
    // Keys stay in push order, not sorted, the inner quotes are escaped and the UTF-8 text is left
    // as it is.
    EXPECT_EQ(r.toWireJson(), R"({"UN":"商会 \"1\"","FID":-7,"ActionId":1301})");
}

TEST(ServerLinkSettings, ReadsHostAndPort) {
    struct Case {
        const char* text;
        const char* host;  // nullptr: refused
        uint16_t port;
    };
    // Ports run from 1 to 65535, and an IPv6 address needs brackets to set its colons apart from
    // the port's.
    const Case cases[] = {
        {"127.0.0.1:7000", "127.0.0.1", 7000},
        {"game.example:1", "game.example", 1},
        {"[::1]:65535", "::1", 65535},
        {"127.0.0.1", nullptr, 0},
        {":7000", nullptr, 0},
        {"h:0", nullptr, 0},
        {"h:65536", nullptr, 0},
        {"h:70x", nullptr, 0},
        {"::1:7000", nullptr, 0},
        {"[::1]7000", nullptr, 0},
    };
    for (const auto& c : cases) {
        host::ServerLinkSettings s;
        std::string error = host::parseServerAddress(c.text, s);
        if (!c.host) {
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(error, "") << c.text;
        EXPECT_EQ(s.host, c.host);
        EXPECT_EQ(s.port, c.port);
    }
}

TEST(ServerLinkSettings, ReadsTheLoginFromTheEnvironment) {
    struct Case {
        const char* user;
        const char* token;
        bool ok;
    };
    // The user id must fit a signed 32-bit integer: -2147483648 is the lowest accepted, 2147483648
    // is one too high.
    const Case cases[] = {
        {"4242", "t0k3n", true},        {nullptr, "t0k3n", false},
        {"4242", nullptr, false},       {"4242", "", false},
        {"42a", "t0k3n", false},        {"2147483648", "t0k3n", false},
        {"-2147483648", "t0k3n", true},
    };
    for (const auto& c : cases) {
        // A null entry must unset the variable, or the previous case's value would still be there.
        c.user ? setenv("HARBOR_USER_ID", c.user, 1) : unsetenv("HARBOR_USER_ID");
        c.token ? setenv("HARBOR_TOKEN", c.token, 1) : unsetenv("HARBOR_TOKEN");
        host::ServerLinkSettings s;
        std::string error = host::readLoginFromEnvironment(s);
        EXPECT_EQ(error.empty(), c.ok) << (c.user ? c.user : "-") << " " << error;
        if (c.ok) {
            EXPECT_EQ(std::to_string(s.userId), c.user);
            EXPECT_EQ(s.token, c.token);
        }
    }
    // The environment belongs to the whole process, so later tests would see what is left in it.
    unsetenv("HARBOR_USER_ID");
    unsetenv("HARBOR_TOKEN");
}

}  // namespace
