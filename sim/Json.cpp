#include "sim/Json.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace bamso::sim {

namespace {

const Json& nullJson()
{
    static const Json null;
    return null;
}

// The dumps are written here rather than by nlohmann's writer: the driver's
// lines have a blank after each ',' and ':', and each stray byte is its own
// "\ufffd". Valid UTF-8 passes through, so the output is always readable
// JSON whatever a script fed in.
std::size_t utf8Length(std::string_view s, std::size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    if (overlong || surrogate || cp > 0x10FFFF)
        return 0;
    return n;
}

void writeString(std::string& out, std::string_view s)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            if (const std::size_t n = utf8Length(s, i)) {
                out.append(s.substr(i, n));
                i += n;
            } else {
                out += "\\ufffd";
                ++i;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

// Reading is nlohmann's parser; its events build our value. Only what the
// dumps can hold is accepted: integers that fit 64 bits, no fractions, and
// containers no deeper than kMaxDepth (reading, comparing and writing a value
// recurse).
class Builder {
public:
    using number_integer_t = nlohmann::json::number_integer_t;
    using number_unsigned_t = nlohmann::json::number_unsigned_t;
    using number_float_t = nlohmann::json::number_float_t;
    using string_t = nlohmann::json::string_t;
    using binary_t = nlohmann::json::binary_t;

    // The document, once the parser has accepted all of the text.
    Json take() { return std::move(root_); }

    bool null() { return put(Json()); }
    bool boolean(bool b) { return put(Json(b)); }
    bool number_integer(number_integer_t n) { return put(Json(static_cast<std::int64_t>(n))); }
    bool number_unsigned(number_unsigned_t n)
    {
        return n <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()) &&
               put(Json(static_cast<std::int64_t>(n)));
    }
    bool number_float(number_float_t, const string_t&) { return false; }
    bool string(string_t& s) { return put(Json(std::move(s))); }
    bool binary(binary_t&) { return false; }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(string_t& k)
    {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) { return false; }

private:
    static constexpr std::size_t kMaxDepth = 64;

    // Adds a value to the open container, or makes it the document.
    Json* place(Json value)
    {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back();
        return parent.isObject() ? &parent.add(std::move(key_), std::move(value)) : &parent.push(std::move(value));
    }
    bool put(Json value)
    {
        place(std::move(value));
        return true;
    }
    // A container's parent gains nothing while it is open, so the pointers held
    // here stay valid.
    bool open(Json container)
    {
        if (open_.size() == kMaxDepth)
            return false;
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close()
    {
        open_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Json*> open_;
    std::string key_;
};

} // namespace

Json& Json::set(std::string_view key, Json value)
{
    if (!isObject())
        value_ = Object{};
    auto& members = std::get<Object>(value_);
    for (auto& [k, v] : members) {
        if (k == key) {
            v = std::move(value);
            return v;
        }
    }
    members.emplace_back(std::string(key), std::move(value));
    return members.back().second;
}

Json& Json::add(std::string key, Json value)
{
    if (!isObject())
        value_ = Object{};
    auto& members = std::get<Object>(value_);
    members.emplace_back(std::move(key), std::move(value));
    return members.back().second;
}

Json& Json::push(Json value)
{
    if (!isArray())
        value_ = Array{};
    auto& items = std::get<Array>(value_);
    items.push_back(std::move(value));
    return items.back();
}

const Json& Json::operator[](std::string_view key) const
{
    if (const auto* members = std::get_if<Object>(&value_))
        for (const auto& [k, v] : *members)
            if (k == key)
                return v;
    return nullJson();
}

const Json& Json::operator[](std::size_t index) const
{
    if (const auto* items = std::get_if<Array>(&value_); items && index < items->size())
        return (*items)[index];
    return nullJson();
}

bool Json::has(std::string_view key) const
{
    if (const auto* members = std::get_if<Object>(&value_))
        for (const auto& [k, v] : *members)
            if (k == key)
                return true;
    return false;
}

std::size_t Json::size() const
{
    if (const auto* items = std::get_if<Array>(&value_))
        return items->size();
    if (const auto* members = std::get_if<Object>(&value_))
        return members->size();
    return 0;
}

bool Json::asBool() const
{
    const auto* b = std::get_if<bool>(&value_);
    return b && *b;
}

std::int64_t Json::asInt() const
{
    const auto* n = std::get_if<std::int64_t>(&value_);
    return n ? *n : 0;
}

const std::string& Json::asString() const
{
    static const std::string empty;
    const auto* s = std::get_if<std::string>(&value_);
    return s ? *s : empty;
}

const Json::Array& Json::items() const
{
    static const Array empty;
    const auto* a = std::get_if<Array>(&value_);
    return a ? *a : empty;
}

const Json::Object& Json::members() const
{
    static const Object empty;
    const auto* o = std::get_if<Object>(&value_);
    return o ? *o : empty;
}

std::string Json::dump() const
{
    std::string out;
    dumpTo(out);
    return out;
}

void Json::dumpTo(std::string& out) const
{
    struct Writer {
        std::string& out;
        void operator()(std::nullptr_t) const { out += "null"; }
        void operator()(bool b) const { out += b ? "true" : "false"; }
        void operator()(std::int64_t n) const { out += std::to_string(n); }
        void operator()(const std::string& s) const { writeString(out, s); }
        void operator()(const Array& a) const
        {
            out += '[';
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (i)
                    out += ", ";
                a[i].dumpTo(out);
            }
            out += ']';
        }
        void operator()(const Object& o) const
        {
            out += '{';
            for (std::size_t i = 0; i < o.size(); ++i) {
                if (i)
                    out += ", ";
                writeString(out, o[i].first);
                out += ": ";
                o[i].second.dumpTo(out);
            }
            out += '}';
        }
    };
    std::visit(Writer{out}, value_);
}

std::optional<Json> Json::parse(std::string_view text)
{
    Builder builder;
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder))
        return std::nullopt;
    return builder.take();
}

} // namespace bamso::sim
