#pragma once

// A small JSON value: enough to write the driver's dumps and to read them back
// in the tests. Numbers are integers only; objects keep their keys in order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace bamso::sim {

class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : value_(b) {}
    Json(int n) : value_(static_cast<std::int64_t>(n)) {}
    Json(std::int64_t n) : value_(n) {}
    Json(std::string s) : value_(std::move(s)) {}
    Json(std::string_view s) : value_(std::string(s)) {}
    Json(const char* s) : value_(std::string(s)) {}
    Json(Array a) : value_(std::move(a)) {}
    Json(Object o) : value_(std::move(o)) {}

    static Json object() { return Json(Object{}); }
    static Json array() { return Json(Array{}); }

    // Building: a key already present is replaced in place.
    Json& set(std::string_view key, Json value);
    // Appends without looking for the key: for building objects whose keys are
    // known to differ.
    Json& add(std::string key, Json value);
    Json& push(Json value);

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }

    // Reading never throws: a missing key or a wrong kind reads as null, false,
    // 0 or "".
    const Json& operator[](std::string_view key) const;
    const Json& operator[](std::size_t index) const;
    bool has(std::string_view key) const;
    std::size_t size() const;
    bool asBool() const;
    std::int64_t asInt() const;
    const std::string& asString() const;
    const Array& items() const;
    const Object& members() const;

    // One line, ", " and ": " between the parts; strings escaped so that any
    // bytes come out as valid JSON text.
    std::string dump() const;
    void dumpTo(std::string& out) const;

    // Null on malformed text or text that is not UTF-8, on a number that is
    // not a 64-bit integer and on containers nested more than 64 deep.
    static std::optional<Json> parse(std::string_view text);

    friend bool operator==(const Json&, const Json&) = default;

private:
    std::variant<std::nullptr_t, bool, std::int64_t, std::string, Array, Object> value_;
};

} // namespace bamso::sim
