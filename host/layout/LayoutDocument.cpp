/*
 * Parses JSON text into a tree and records the lines its parts were read on. The parser pulls
 * characters through an iterator that counts line breaks and sends events to a builder, which
 * reads the same counter. The builder stores values in the document and lines in a side table
 * keyed by container storage. The line look-ups later find a container by that key, so they need a
 * reference into the document's own tree, not a copy of it.
 */
#include "host/layout/LayoutDocument.h"

#include <iterator>
#include <vector>

#include "host/layout/LayoutError.h"

namespace host {

namespace {

using json = nlohmann::json;

// Walks the text and counts the line breaks passed, so the parser's events know their line.
class LineCountingIterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // The counter is held by pointer, so copies of the iterator made by the parser go on counting
    // in one place.
    LineCountingIterator(const char* at, int* line) : at_(at), line_(line) {}
    reference operator*() const { return *at_; }
    LineCountingIterator& operator++() {
        // The break is counted when passed, so it still belongs to the line it ends.
        if (*at_ == '\n') ++*line_;
        ++at_;
        return *this;
    }
    LineCountingIterator operator++(int) {
        LineCountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const LineCountingIterator& o) const { return at_ == o.at_; }
    bool operator!=(const LineCountingIterator& o) const { return at_ != o.at_; }

  private:
    const char* at_;
    int* line_;
};

// The text after "parse error at line L, column C: " in the JSON library's message.
std::string describeSyntaxError(const std::string& what) {
    size_t column = what.find("column ");
    // The search starts at "column ", so colons earlier in the message are not taken. From "column
    // 5: syntax error" the text "syntax error" remains.
    size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    if (colon == std::string::npos) return "malformed JSON";
    return "malformed JSON: " + what.substr(colon + 2);
}

}  // namespace

// Builds the tree from the parser's events, like the library's own builder, and notes lines.
class LayoutDocumentBuilder {
  public:
    // `line` is the caller's live counter, kept by reference: each event sees how far the reading
    // has come.
    LayoutDocumentBuilder(LayoutDocument& doc, const int& line) : doc_(doc), line_(line) {}

    bool null() { return add(nullptr); }
    bool boolean(bool v) { return add(v); }
    bool number_integer(json::number_integer_t v) { return add(v); }
    bool number_unsigned(json::number_unsigned_t v) { return add(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return add(v); }
    bool string(json::string_t& v) { return add(std::move(v)); }
    bool binary(json::binary_t&) { return fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(json::string_t& k) {
        json& object = *stack_.back();
        // Checked before the insertion below, since object[k] would return the first value and let
        // the second overwrite it.
        if (object.contains(k)) return fail("key \"" + k + "\" given twice");
        doc_.places_[LayoutDocument::identity(object)].keyLines[k] = line_;
        // This puts a null under the key; the value event that follows fills it through place().
        pendingKey_ = &object[k];
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        throw LayoutError(doc_.fileName_, line_, describeSyntaxError(ex.what()));
    }

  private:
    // Stores a value as the root, as the next array element or under the pending key, and returns
    // where it now lives. An array may move its elements when it grows, but a container on the
    // stack is closed before its parent receives another element, so the stacked pointers hold.
    json* place(json&& value) {
        if (stack_.empty()) {
            doc_.root_ = std::move(value);
            return &doc_.root_;
        }
        json& parent = *stack_.back();
        if (parent.is_array()) {
            // One line is pushed for each element, which keeps elementLines parallel to the array.
            doc_.places_[LayoutDocument::identity(parent)].elementLines.push_back(line_);
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *pendingKey_ = std::move(value);
        return pendingKey_;
    }
    bool add(json&& value) {
        place(std::move(value));
        return true;
    }
    bool open(json&& container) {
        // Checked before anything is stored: with 128 containers open, the next one is refused.
        if (static_cast<int>(stack_.size()) >= LayoutDocument::kMaxDepth)
            return fail("nested deeper than " + std::to_string(LayoutDocument::kMaxDepth) + " levels");
        json* at = place(std::move(container));
        // Recorded under the stored value's identity, so the entry belongs to the container in the
        // tree.
        doc_.places_[LayoutDocument::identity(*at)].line = line_;
        stack_.push_back(at);
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }
    // Throws instead of returning; the bool result only lets the event methods write `return
    // fail(...)`.
    bool fail(const std::string& problem) { throw LayoutError(doc_.fileName_, line_, problem); }

    LayoutDocument& doc_;
    const int& line_;
    std::vector<json*> stack_;
    json* pendingKey_ = nullptr;
};

// Uses the address of the object or array storage rather than of the json value, because moving
// the value hands the same storage on. Other kinds of value have no identity and give null.
const void* LayoutDocument::identity(const json& container) {
    if (container.is_object()) return container.get_ptr<const json::object_t*>();
    if (container.is_array()) return container.get_ptr<const json::array_t*>();
    return nullptr;
}

std::shared_ptr<const LayoutDocument> LayoutDocument::parse(const std::string& text,
                                                            const std::string& fileName) {
    auto doc = std::make_shared<LayoutDocument>();
    doc->fileName_ = fileName;
    // Lines are counted from 1, which leaves 0 free to mean unknown.
    int line = 1;
    LayoutDocumentBuilder builder(*doc, line);
    const char* begin = text.data();
    // The result needs no check: the builder's events return true or throw, so a failed parse
    // leaves here as a LayoutError.
    json::sax_parse(LineCountingIterator(begin, &line), LineCountingIterator(begin + text.size(), &line),
                    &builder);
    // Handed out as const, so the tree stays unchanged and the storage addresses in places_ stay
    // valid.
    return doc;
}

int LayoutDocument::lineOf(const json& container) const {
    auto it = places_.find(identity(container));
    // A value without an entry, such as a number or a copied container, gives 0.
    return it == places_.end() || !identity(container) ? 0 : it->second.line;
}

int LayoutDocument::lineOfElement(const json& array, size_t index) const {
    auto it = places_.find(identity(array));
    if (it == places_.end() || !identity(array)) return 0;
    const auto& lines = it->second.elementLines;
    // In a two-element array, index 2 gives the line of the array itself.
    return index < lines.size() ? lines[index] : it->second.line;
}

int LayoutDocument::lineOfKey(const json& object, const std::string& key) const {
    auto it = places_.find(identity(object));
    if (it == places_.end() || !identity(object)) return 0;
    auto k = it->second.keyLines.find(key);
    // An absent key falls back to the object's line, so a message about a missing property still
    // points near it.
    return k == it->second.keyLines.end() ? it->second.line : k->second;
}

}  // namespace host
