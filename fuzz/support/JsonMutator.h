#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

// Structure-aware changes of a JSON text, so that fuzzed server messages still parse and reach the
// handlers behind the decoder: a value made null or another type, numbers at the edges of every
// range, numbers and keys as numeric text, deep nesting, members removed, copied or moved, arrays
// grown. Keys seen in earlier texts are reused, so the fields of one message turn up in others.
class JsonMutator {
  public:
    using Json = nlohmann::ordered_json;

    void reseed(uint64_t seed) { random_.seed(seed); }
    // The text after one to three changes; nullopt when the text is not JSON.
    std::optional<std::string> mutate(std::string_view text);
    // One change of a parsed value in place.
    void mutateValue(Json& root);

  private:
    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
    bool chance(int percent) { return static_cast<int>(pick(100)) < percent; }

    // Every value of the tree in pre-order (the root first), up to a bound.
    std::vector<Json*> valuesOf(Json& root);
    // Containers of the tree, objects or arrays.
    std::vector<Json*> containersOf(Json& root, bool objects);
    void learnKeys(const Json& root);
    std::string someKey();

    void makeNull(Json& value) { value = nullptr; }
    void changeType(Json& value);
    void edgeNumber(Json& value);
    void numericText(Json& value);
    void nest(Json& root, Json& value);
    void numericKey(Json& root);
    void removeOne(Json& root);
    void copyInto(Json& root, const Json& value);
    void growArray(Json& root);
    void nudgeNumber(Json& value);
    void oddText(Json& value);

    std::mt19937_64 random_{1};
    std::vector<std::string> keys_;
};

}  // namespace fuzzing
