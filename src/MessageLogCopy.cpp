// The copy of a server message that goes to the log, made in one pass over the text: keys are
// read as the JSON reader decodes them, so the session id is found however its key is escaped,
// and its value is masked whatever it holds; no control character of the server's text reaches
// the log raw; a huge message costs the log only its first bytes, and the pass stops there.
#include <cstdint>
#include <string>
#include <string_view>

#include "TCPManager.h"
#include "app/PushEnvelope.h"

namespace harbor {

namespace {

constexpr size_t kLogCopyCap = 2048;
constexpr std::string_view kMask = "\"***\"";

bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isControl(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

// Position just past the JSON string that starts with the quote at `at` (the end when unclosed).
size_t stringEnd(std::string_view text, size_t at) {
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return text.size();
}

size_t skipSpace(std::string_view text, size_t i) {
    while (i < text.size() && isJsonSpace(text[i])) ++i;
    return i;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The four hex digits at `at`, or -1.
int32_t hex4(std::string_view text, size_t at) {
    if (at + 4 > text.size()) return -1;
    int32_t value = 0;
    for (size_t k = 0; k < 4; ++k) {
        const int d = hexDigit(text[at + k]);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Whether a quoted key decodes, as the JSON reader decodes it, to `name`.
bool keyIs(std::string_view quoted, std::string_view name) {
    if (quoted.size() < 2 || quoted.back() != '"') return false;
    const std::string_view body = quoted.substr(1, quoted.size() - 2);
    std::string key;
    for (size_t i = 0; i < body.size() && key.size() <= name.size(); ++i) {
        if (body[i] != '\\') {
            key.push_back(body[i]);
            continue;
        }
        if (++i >= body.size()) return false;
        switch (body[i]) {
            case '"': case '\\': case '/': key.push_back(body[i]); break;
            case 'b': key.push_back('\b'); break;
            case 'f': key.push_back('\f'); break;
            case 'n': key.push_back('\n'); break;
            case 'r': key.push_back('\r'); break;
            case 't': key.push_back('\t'); break;
            case 'u': {
                int32_t cp = hex4(body, i + 1);
                if (cp < 0) return false;
                i += 4;
                if (cp >= 0xD800 && cp <= 0xDBFF && i + 2 < body.size() && body[i + 1] == '\\' &&
                    body[i + 2] == 'u') {
                    const int32_t low = hex4(body, i + 3);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        i += 6;
                    }
                }
                appendUtf8(key, static_cast<uint32_t>(cp));
                break;
            }
            default: return false;
        }
    }
    return key == name;
}

// The log copy under construction: at most kLogCopyCap bytes, never half a character.
class LogCopy {
  public:
    explicit LogCopy(std::string_view text) : text_(text) {}

    std::string make() {
        while (at_ < text_.size() && !full_) step();
        if (full_) out_ += " ... (" + std::to_string(text_.size() - cutAt_) + " more bytes)";
        return std::move(out_);
    }

  private:
    void step() {
        const char c = text_[at_];
        if (c == '"') {
            string();
        } else if (c == '\n' || c == '\r' || c == '\t') {
            put(" ");  // a line break between tokens would start a forged log line
            ++at_;
        } else if (isControl(c)) {
            escaped(c);
            ++at_;
        } else {
            size_t end = at_;
            while (end < text_.size() && text_[end] != '"' && !isControl(text_[end])) ++end;
            put(text_.substr(at_, end - at_));
            at_ = end;
        }
    }

    // A string: a key when a colon follows; the value of the session key is masked.
    void string() {
        const size_t end = stringEnd(text_, at_);
        const std::string_view token = text_.substr(at_, end - at_);
        putString(token);
        at_ = end;
        const size_t colon = skipSpace(text_, at_);
        if (colon >= text_.size() || text_[colon] != ':' || !keyIs(token, PushEnvelope::kSidKey)) return;
        put(":");
        put(kMask);
        at_ = skipValue(skipSpace(text_, colon + 1));
    }

    // Position just past the value that starts at `i`: a string, an object or array whole, or a
    // scalar.
    size_t skipValue(size_t i) const {
        if (i >= text_.size()) return i;
        if (text_[i] == '"') return stringEnd(text_, i);
        if (text_[i] == '{' || text_[i] == '[') {
            size_t depth = 0;
            while (i < text_.size()) {
                const char c = text_[i];
                if (c == '"') {
                    i = stringEnd(text_, i);
                    continue;
                }
                if (c == '{' || c == '[') ++depth;
                if ((c == '}' || c == ']') && --depth == 0) return i + 1;
                ++i;
            }
            return i;
        }
        while (i < text_.size() && !isJsonSpace(text_[i]) && text_[i] != ',' && text_[i] != '}' && text_[i] != ']')
            ++i;
        return i;
    }

    // The text's own escapes are kept; raw control characters (never valid in JSON) are escaped.
    void putString(std::string_view token) {
        size_t plain = 0;
        for (size_t k = 0; k < token.size() && !full_; ++k) {
            if (!isControl(token[k])) continue;
            put(token.substr(plain, k - plain));
            escaped(token[k]);
            plain = k + 1;
        }
        put(token.substr(plain));
    }

    void escaped(char c) {
        static constexpr char kHex[] = "0123456789abcdef";
        const auto b = static_cast<unsigned char>(c);
        const char text[6] = {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 0xF]};
        put(std::string_view(text, 6));
    }

    void put(std::string_view piece) {
        if (full_) return;
        size_t room = kLogCopyCap - out_.size();
        if (piece.size() <= room) {
            out_.append(piece);
            return;
        }
        while (room > 0 && (static_cast<unsigned char>(piece[room]) & 0xC0) == 0x80) --room;
        out_.append(piece.substr(0, room));
        full_ = true;
        // Where the copy stops in the message: inside the piece when it is the message's own text.
        const bool own = piece.data() >= text_.data() && piece.data() < text_.data() + text_.size();
        cutAt_ = own ? static_cast<size_t>(piece.data() - text_.data()) + room : at_;
    }

    std::string_view text_;
    size_t at_ = 0;
    std::string out_;
    bool full_ = false;
    size_t cutAt_ = 0;
};

}  // namespace

std::string maskedForLog(std::string_view jsonText) {
    return LogCopy(jsonText).make();
}

}  // namespace harbor
