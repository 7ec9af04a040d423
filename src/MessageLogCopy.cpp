// The copy of a server message that goes to the log. It is written again from the decoded
// message, so the session id is found however its key is escaped, no control character of the
// server's text reaches the log raw, and a huge message costs the log only its first bytes.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TCPManager.h"
#include "app/PushEnvelope.h"

namespace harbor {

namespace {

constexpr size_t kLogCopyCap = 2048;
constexpr std::string_view kSessionKey = PushEnvelope::kSidKey;

// Keeps the first kLogCopyCap bytes (never half a character) and counts the rest.
class CappedText {
  public:
    void put(std::string_view piece) {
        total_ += piece.size();
        if (full_) return;
        size_t room = kLogCopyCap - text_.size();
        if (piece.size() <= room) {
            text_.append(piece);
            return;
        }
        while (room > 0 && (static_cast<unsigned char>(piece[room]) & 0xC0) == 0x80) --room;
        text_.append(piece.substr(0, room));
        full_ = true;
    }
    std::string finish() {
        if (total_ > text_.size()) text_ += " ... (" + std::to_string(total_ - text_.size()) + " more bytes)";
        return std::move(text_);
    }

  private:
    std::string text_;
    size_t total_ = 0;
    bool full_ = false;
};

// The text as a JSON string, straight into the copy: a long text is never copied whole.
void putQuoted(CappedText& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.put("\"");
    size_t plain = 0;  // start of the run of bytes that need no escape
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b != '"' && b != '\\' && b >= 0x20 && b != 0x7F) continue;
        out.put(s.substr(plain, i - plain));
        plain = i + 1;
        if (b == '"' || b == '\\') {
            const char escaped[2] = {'\\', s[i]};
            out.put(std::string_view(escaped, 2));
        } else if (b == '\n') {
            out.put("\\n");
        } else if (b == '\r') {
            out.put("\\r");
        } else if (b == '\t') {
            out.put("\\t");
        } else {
            const char escaped[6] = {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 0xF]};
            out.put(std::string_view(escaped, 6));
        }
    }
    out.put(s.substr(plain));
    out.put("\"");
}

// Writes the message again from the parser's events, compact, with every "Sid" value masked
// (whatever it holds: the events of an object or array under it are swallowed whole).
class LogCopyWriter : public nlohmann::json_sax<nlohmann::json> {
  public:
    bool null() override { return scalar("null"); }
    bool boolean(bool v) override { return scalar(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return scalar(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(std::to_string(v)); }
    bool number_float(number_float_t, const string_t& token) override { return scalar(token); }
    bool string(string_t& v) override {
        if (!startValue()) return true;
        putQuoted(out_, v);
        return true;
    }
    bool binary(binary_t&) override { return scalar("null"); }
    bool start_object(std::size_t) override { return open('{'); }
    bool start_array(std::size_t) override { return open('['); }
    bool end_object() override { return close('}'); }
    bool end_array() override { return close(']'); }
    bool key(string_t& k) override {
        if (swallowed_ > 0) return true;
        if (!open_.back().first) out_.put(",");
        open_.back().first = false;
        putQuoted(out_, k);
        out_.put(":");
        if (k == kSessionKey) {
            out_.put("\"***\"");
            maskNext_ = true;
        }
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        errorAt_ = position;
        return false;
    }

    std::string finish() {
        std::string text = out_.finish();
        if (errorAt_) text += (text.empty() ? "" : " ") + ("(not JSON from byte " + std::to_string(*errorAt_) + ")");
        return text;
    }

  private:
    bool scalar(std::string_view text) {
        if (startValue()) out_.put(text);
        return true;
    }
    // False for a value that is masked or inside a masked one.
    bool startValue() {
        if (maskNext_) {
            maskNext_ = false;
            return false;
        }
        if (swallowed_ > 0) return false;
        separate();
        return true;
    }
    bool open(char bracket) {
        if (maskNext_ || swallowed_ > 0) {
            maskNext_ = false;
            ++swallowed_;
            return true;
        }
        separate();
        out_.put(std::string_view(&bracket, 1));
        open_.push_back({bracket, true});
        return true;
    }
    bool close(char bracket) {
        if (swallowed_ > 0) {
            --swallowed_;
            return true;
        }
        open_.pop_back();
        out_.put(std::string_view(&bracket, 1));
        return true;
    }
    // A comma before an array element; an object's value follows its key's colon.
    void separate() {
        if (open_.empty() || open_.back().bracket == '{') return;
        if (!open_.back().first) out_.put(",");
        open_.back().first = false;
    }

    struct Open {
        char bracket;
        bool first;
    };
    CappedText out_;
    std::vector<Open> open_;
    int swallowed_ = 0;
    bool maskNext_ = false;
    std::optional<size_t> errorAt_;
};

}  // namespace

std::string maskedForLog(std::string_view jsonText) {
    LogCopyWriter writer;
    nlohmann::json::sax_parse(jsonText, &writer);
    return writer.finish();
}

}  // namespace harbor
