#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// The server wire: each frame is a 4-byte big-endian payload length, then the payload (one
// compact JSON object). Larger payloads than this are refused on both sides.
inline constexpr size_t kMaxFramePayload = 16u * 1024u * 1024u;

// The frame around one payload.
std::string encodeFrame(std::string_view payload);

// Cuts a byte stream into frame payloads. Bytes may arrive in any slices.
class FrameDecoder {
  public:
    enum class Result { Frame, NeedMore, TooLarge };

    void append(const char* data, size_t size);
    // Takes the next complete payload out of the stream. TooLarge leaves the stream as it is:
    // the connection cannot be trusted past that header.
    Result next(std::string& payload);
    // Bytes of a frame begun but not complete.
    size_t pendingBytes() const { return buffer_.size() - offset_; }
    // The length the last header announced (what TooLarge refused).
    uint32_t announcedLength() const { return announced_; }
    void clear();

  private:
    std::string buffer_;
    size_t offset_ = 0;
    uint32_t announced_ = 0;
};

}  // namespace host
