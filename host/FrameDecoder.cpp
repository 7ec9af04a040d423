/*
 * encodeFrame() puts the length before a payload, and FrameDecoder gathers received bytes and cuts
 * payloads off the front by moving offset_. One append may complete several frames, so next() has
 * to be called until it stops returning Frame.
 */
#include "host/FrameDecoder.h"

namespace host {

std::string encodeFrame(std::string_view payload) {
    // A payload of 258 bytes gets the header bytes 0, 0, 1, 2.
    const auto n = static_cast<uint32_t>(payload.size());
    std::string frame;
    frame.reserve(4 + payload.size());
    frame.push_back(static_cast<char>(n >> 24));
    frame.push_back(static_cast<char>(n >> 16));
    frame.push_back(static_cast<char>(n >> 8));
    frame.push_back(static_cast<char>(n));
    frame.append(payload);
    return frame;
}

void FrameDecoder::append(const char* data, size_t size) {
    // Drop consumed bytes once they outweigh the rest, so the buffer stays near one frame.
    if (offset_ > 0 && offset_ >= buffer_.size() - offset_) {
        buffer_.erase(0, offset_);
        offset_ = 0;
    }
    buffer_.append(data, size);
}

FrameDecoder::Result FrameDecoder::next(std::string& payload) {
    if (pendingBytes() < 4) return Result::NeedMore;
    const auto* p = reinterpret_cast<const unsigned char*>(buffer_.data() + offset_);
    announced_ = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    if (announced_ > kMaxFramePayload) return Result::TooLarge;
    // Nothing is consumed yet, so the next call reads the same header again.
    if (pendingBytes() - 4 < announced_) return Result::NeedMore;
    payload.assign(buffer_, offset_ + 4, announced_);
    offset_ += 4 + announced_;
    return Result::Frame;
}

void FrameDecoder::clear() {
    buffer_.clear();
    offset_ = 0;
    announced_ = 0;
}

}  // namespace host
