#pragma once
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace harbor {

template <class Value>
class SheetFlatMap;

namespace detail {
template <class T>
struct IsSheetFlatMap : std::false_type {};
template <class V>
struct IsSheetFlatMap<SheetFlatMap<V>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

// int key -> value, the pairs side by side in one vector sorted by key: a table's index costs one
// entry per row instead of one tree node, and a walk runs in ascending key.
//
// Two ways to fill it. By hand (operator[], emplace, erase) keeps it sorted at every step, for the
// small maps built after a load. A table load appends in file order through `loadSlot` and calls
// `finishLoad` once at the end of the file (a `SheetLoad` in the loader's scope does): no lookup
// may come in between.
template <class Value>
class SheetFlatMap {
  public:
    using key_type = int;
    using mapped_type = Value;
    using value_type = std::pair<int, Value>;
    using size_type = std::size_t;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    SheetFlatMap() = default;
    SheetFlatMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) try_emplace(item.first, item.second);
    }

    iterator begin() {
        checked();
        return items_.begin();
    }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return checked().items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    auto rbegin() const { return std::make_reverse_iterator(end()); }
    auto rend() const { return std::make_reverse_iterator(begin()); }

    size_type size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() {
        items_.clear();
        loading_ = false;
        unordered_ = false;
    }
    void reserve(size_type n) { items_.reserve(n); }

    iterator lower_bound(int key) {
        return items_.begin() + (std::as_const(*this).lower_bound(key) - cbegin());
    }
    const_iterator lower_bound(int key) const {
        checked();
        return std::lower_bound(items_.begin(), items_.end(), key,
                                [](const value_type& item, int k) { return item.first < k; });
    }
    iterator upper_bound(int key) {
        return items_.begin() + (std::as_const(*this).upper_bound(key) - cbegin());
    }
    const_iterator upper_bound(int key) const {
        checked();
        return std::upper_bound(items_.begin(), items_.end(), key,
                                [](int k, const value_type& item) { return k < item.first; });
    }
    iterator find(int key) { return items_.begin() + (std::as_const(*this).find(key) - cbegin()); }
    const_iterator find(int key) const {
        auto it = lower_bound(key);
        return it != items_.end() && it->first == key ? it : items_.end();
    }
    bool contains(int key) const { return find(key) != items_.end(); }
    size_type count(int key) const { return contains(key) ? 1 : 0; }
    const Value& at(int key) const {
        auto it = find(key);
        if (it == items_.end()) throw std::out_of_range("SheetFlatMap::at");
        return it->second;
    }
    Value& at(int key) { return const_cast<Value&>(std::as_const(*this).at(key)); }

    Value& operator[](int key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(int key, Args&&... args) {
        auto it = lower_bound(key);
        if (it != items_.end() && it->first == key) return {it, false};
        it = items_.emplace(it, std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple(std::forward<Args>(args)...));
        return {it, true};
    }
    template <class... Args>
    std::pair<iterator, bool> emplace(int key, Args&&... args) {
        return try_emplace(key, std::forward<Args>(args)...);
    }
    std::pair<iterator, bool> insert(value_type item) {
        return try_emplace(item.first, std::move(item.second));
    }
    template <class V>
    std::pair<iterator, bool> insert_or_assign(int key, V&& value) {
        auto [it, added] = try_emplace(key);
        it->second = std::forward<V>(value);
        return {it, added};
    }

    size_type erase(int key) {
        auto it = find(key);
        if (it == items_.end()) return 0;
        items_.erase(it);
        return 1;
    }
    iterator erase(const_iterator it) { return items_.erase(it); }

    // The slot of a row read in file order. Tables mostly list their keys ascending and a group's
    // rows together, so this is nearly always the last entry or a new last one. A key that comes
    // back later finds its entry while the entries are still in order, and a new key that belongs
    // a short way back goes into its place (few keys in many rows); only past that do the rows
    // pile up at the end, for `finishLoad` to sort.
    Value& loadSlot(int key) {
        loading_ = true;
        if (items_.empty() || items_.back().first < key) return appendSlot(key);
        if (items_.back().first == key) return items_.back().second;
        if (!unordered_) {
            auto it = std::lower_bound(items_.begin(), items_.end(), key,
                                       [](const value_type& item, int k) { return item.first < k; });
            if (it->first == key) return it->second;
            if (items_.end() - it <= kShortWayBack) return items_.emplace(it, key, Value{})->second;
            unordered_ = true;
        }
        return appendSlot(key);
    }

    // Sorts what `loadSlot` appended, by key and stably. Entries of one key then fold into one, in
    // file order: a record keeps the last row's, a list takes every row's, an inner map takes all
    // the inner entries and is finished in turn.
    void finishLoad() {
        loading_ = false;
        unordered_ = false;
        auto byKey = [](const value_type& a, const value_type& b) { return a.first < b.first; };
        auto notAscending = [](const value_type& a, const value_type& b) { return a.first >= b.first; };
        if (std::adjacent_find(items_.begin(), items_.end(), notAscending) != items_.end()) {
            std::stable_sort(items_.begin(), items_.end(), byKey);
            fold();
        }
        if constexpr (detail::IsSheetFlatMap<Value>::value)
            for (auto& item : items_) item.second.finishLoad();
        if constexpr (detail::IsVector<Value>::value)
            for (auto& item : items_) trim(item.second);
        trim(items_);
    }

    friend bool operator==(const SheetFlatMap& a, const SheetFlatMap& b) { return a.items_ == b.items_; }

  private:
    template <class>
    friend class SheetFlatMap;

    Value& appendSlot(int key) {
        Value& slot = items_.emplace_back(key, Value{}).second;
        // The groups of a table mostly come alike in size (levels of a building, steps of a ground):
        // a new one starts with the room the one before took.
        if constexpr (detail::IsSheetFlatMap<Value>::value)
            if (items_.size() > 1) slot.reserve(items_[items_.size() - 2].second.size());
        return slot;
    }

    const SheetFlatMap& checked() const {
        assert(!loading_ && "a table map read before its load finished");
        return *this;
    }

    // Merges each run of equal keys of the sorted entries into its first entry.
    void fold() {
        auto out = items_.begin();
        for (auto run = items_.begin(); run != items_.end();) {
            auto runEnd = std::find_if(run, items_.end(),
                                       [&](const value_type& item) { return item.first != run->first; });
            if (out != run) *out = std::move(*run);
            Value& into = out->second;
            if constexpr (detail::IsVector<Value>::value || detail::IsSheetFlatMap<Value>::value) {
                auto& target = containerOf(into);
                size_t total = target.size();
                for (auto it = std::next(run); it != runEnd; ++it) total += containerOf(it->second).size();
                target.reserve(total);
                for (auto it = std::next(run); it != runEnd; ++it) {
                    auto& from = containerOf(it->second);
                    std::move(from.begin(), from.end(), std::back_inserter(target));
                }
            } else if (std::next(run) != runEnd) {
                into = std::move(std::prev(runEnd)->second);
            }
            ++out;
            run = runEnd;
        }
        items_.erase(out, items_.end());
    }

    // The room that growing by doubling left over stays with the table for its lifetime.
    template <class T>
    static void trim(std::vector<T>& items) {
        if (items.capacity() - items.size() > items.size() / 8) items.shrink_to_fit();
    }

    template <class T>
    static auto& containerOf(T& value) {
        if constexpr (detail::IsSheetFlatMap<T>::value)
            return value.items_;
        else
            return value;
    }

    static constexpr std::ptrdiff_t kShortWayBack = 64;

    std::vector<value_type> items_;
    bool loading_ = false;
    bool unordered_ = false;
};

// Ends the load of the maps given when the loader's scope ends, however it ends: a table error
// thrown in the middle of a file leaves the rows read before it, in order and readable.
template <class... Maps>
class SheetLoad {
  public:
    explicit SheetLoad(Maps&... maps) : maps_(maps...) {}
    ~SheetLoad() {
        std::apply([](auto&... maps) { (maps.finishLoad(), ...); }, maps_);
    }
    SheetLoad(const SheetLoad&) = delete;
    SheetLoad& operator=(const SheetLoad&) = delete;

  private:
    std::tuple<Maps&...> maps_;
};

}  // namespace harbor
