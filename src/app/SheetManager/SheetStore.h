#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/SheetManager/SheetFlatMap.h"
#include "app/SheetManager/SheetNumber.h"
#include "host/Log.h"

namespace harbor {

// How managers hold their records. Every record is built once and shared: a map and a list fed by
// the same row point at the same record, and a screen may keep a record past a reload.
template <class Sheet>
using SheetPtr = std::shared_ptr<const Sheet>;

// key -> record; a later row with the same key replaces the earlier one.
template <class Sheet>
using SheetMap = SheetFlatMap<SheetPtr<Sheet>>;

// first key -> (second key -> record).
template <class Sheet>
using SheetMap2 = SheetFlatMap<SheetMap<Sheet>>;

// key -> records in file order, repeated keys included.
template <class Sheet>
using SheetListMap = SheetFlatMap<std::vector<SheetPtr<Sheet>>>;

template <class Sheet>
const Sheet* findSheet(const SheetMap<Sheet>& map, int key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

// The lookups that also take a key as numeric text ("12" finds what 12 finds).
template <class Sheet>
const Sheet* findSheet(const SheetMap<Sheet>& map, std::string_view key) {
    auto number = parseSheetWholeNumber(key);
    return number ? findSheet(map, *number) : nullptr;
}

template <class Sheet>
const Sheet* findSheet(const SheetMap2<Sheet>& map, int key, int key2) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : findSheet(it->second, key2);
}

// A two-key lookup whose miss is logged as "<what> return nil <keyName> = a <key2Name> = b".
template <class Sheet>
const Sheet* findSheetLogged(const SheetMap2<Sheet>& map, const char* what, const char* keyName, int key,
                             const char* key2Name, int key2) {
    const Sheet* sheet = findSheet(map, key, key2);
    if (!sheet)
        host::log(std::string(what) + " return nil " + keyName + " = " + std::to_string(key) + " " +
                  key2Name + " = " + std::to_string(key2));
    return sheet;
}

template <class Sheet>
const std::vector<SheetPtr<Sheet>>* findSheetList(const SheetListMap<Sheet>& map, int key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The number of consecutive keys 1, 2, 3, ... present: a group with a gap counts up to the gap.
template <class Map>
int countConsecutiveKeys(const Map& map) {
    int count = 0;
    for (auto it = map.find(1); it != map.end() && it->first == count + 1; ++it) ++count;
    return count;
}

// As above for the inner map under `key`; 0 when there is none.
template <class Sheet>
int countConsecutiveKeys(const SheetMap2<Sheet>& map, int key) {
    auto it = map.find(key);
    return it == map.end() ? 0 : countConsecutiveKeys(it->second);
}

// The inner map of a two-key table under its first key, or nullptr.
template <class Sheet>
const SheetMap<Sheet>* findSheetGroup(const SheetMap2<Sheet>& map, int key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// As above with the first key as numeric text.
template <class Sheet>
const SheetMap<Sheet>* findSheetGroup(const SheetMap2<Sheet>& map, std::string_view key) {
    auto number = parseSheetWholeNumber(key);
    return number ? findSheetGroup(map, *number) : nullptr;
}

}  // namespace harbor
