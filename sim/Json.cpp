/*
 * Serialises and parses the driver's JSON values. Writing goes through dumpTo, which visits the
 * variant and hands every string and key to writeString; that escapes control bytes and lets only
 * well-formed UTF-8, checked by utf8Length, through unchanged. Parsing is a recursive descent in
 * Reader, which keeps a view of the text and a position, refuses anything after the one value, and
 * passes a depth down into each array or object. The read accessors never fail: a wrong kind or a
 * missing entry yields a reference to a function-local static null, empty string or empty
 * container.
 */
#include "sim/Json.h"

#include <charconv>

namespace bamso::sim {

namespace {

// One shared null, static so that the index operators can return it by reference when a key or
// index is absent.
const Json& nullJson()
{
    static const Json null;
    return null;
}

// Valid UTF-8 passes through; a stray byte becomes U+FFFD, so the output is
// always readable JSON whatever a script fed in.
std::size_t utf8Length(std::string_view s, std::size_t i)
{
    // Returns the byte length of the well-formed character starting at i, or 0. Leads 0xC0, 0xC1
    // and above 0xF4 are left out because they can only begin overlong or out-of-range sequences.
    // Example: E2 82 AC gives n = 3 and cp = 0x2, then 0x82, then 0x20AC, which passes every
    // check, so 3 is returned.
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
    // A sequence cut off by the end of the string counts as invalid, not as a shorter character.
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Two-byte forms need no overlong test, since their lead range already starts at 0xC2; E0 80
    // 80, by contrast, decodes to 0, below 0x800, and is refused.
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

void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Works over a view it does not own, so the text must outlive the Reader; each method moves pos_
// past what it consumed and returns nullopt at the first error, leaving pos_ where it stopped.
class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    std::optional<Json> document()
    {
        auto v = value(0);
        skipBlanks();
        // Trailing blanks are allowed; anything else after the value fails, so "1 2" is refused.
        if (!v || pos_ != s_.size())
            return std::nullopt;
        return v;
    }

private:
    // Bounds the recursion: a value with more than 64 enclosing containers makes value() fail
    // before it reads anything.
    static constexpr int kMaxDepth = 64;

    void skipBlanks()
    {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    bool take(char c)
    {
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Matches the literal at pos_ without skipping blanks; substr stops at the end, so a truncated
    // "nul" just fails to compare, and "nullx" matches but leaves "x" to fail the caller.
    bool word(std::string_view w)
    {
        if (s_.substr(pos_, w.size()) != w)
            return false;
        pos_ += w.size();
        return true;
    }

    std::optional<Json> value(int depth)
    {
        if (depth > kMaxDepth)
            return std::nullopt;
        skipBlanks();
        if (pos_ >= s_.size())
            return std::nullopt;
        const char c = s_[pos_];
        if (c == '{')
            return object(depth);
        if (c == '[')
            return array(depth);
        if (c == '"') {
            auto str = string();
            return str ? std::optional<Json>(Json(std::move(*str))) : std::nullopt;
        }
        if (word("null"))
            return Json();
        if (word("true"))
            return Json(true);
        if (word("false"))
            return Json(false);
        // Anything that does not start a container, a string or a literal is tried as a number.
        return number();
    }

    std::optional<Json> number()
    {
        std::int64_t n = 0;
        const char* begin = s_.data() + pos_;
        // A value beyond the int64 range sets ec and is refused; a fraction or exponent ends the
        // digits early, and the leftover '.' or 'e' then fails at the enclosing level, e.g. "1.5"
        // reads 1 and fails on ".5".
        const auto [end, ec] = std::from_chars(begin, s_.data() + s_.size(), n);
        if (ec != std::errc() || end == begin)
            return std::nullopt;
        pos_ += static_cast<std::size_t>(end - begin);
        return Json(n);
    }

    std::optional<std::uint32_t> hex4()
    {
        if (pos_ + 4 > s_.size())
            return std::nullopt;
        std::uint32_t v = 0;
        const auto [end, ec] = std::from_chars(s_.data() + pos_, s_.data() + pos_ + 4, v, 16);
        if (ec != std::errc() || end != s_.data() + pos_ + 4)
            return std::nullopt;
        pos_ += 4;
        return v;
    }

    std::optional<std::string> string()
    {
        // The caller has already checked that this is the quote.
        ++pos_; // the opening quote
        std::string out;
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c == '"')
                return out;
            // Raw control characters must come escaped inside JSON strings, so a literal newline
            // fails the string.
            if (static_cast<unsigned char>(c) < 0x20)
                return std::nullopt;
            if (static_cast<unsigned char>(c) >= 0x80) {
                // JSON text is UTF-8: a stray byte is malformed text, which
                // the writer could not give back as it came.
                const std::size_t n = utf8Length(s_, pos_ - 1);
                if (n == 0)
                    return std::nullopt;
                out.append(s_.substr(pos_ - 1, n));
                // pos_ is already past the lead byte, so only the n - 1 continuation bytes remain
                // to skip.
                pos_ += n - 1;
                continue;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size())
                return std::nullopt;
            switch (s_[pos_++]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                auto cp = hex4();
                if (!cp)
                    return std::nullopt;
                // A surrogate stands only in a high-low pair: alone it is no
                // character, and UTF-8 has no way to hold it.
                if (*cp >= 0xDC00 && *cp <= 0xDFFF)
                    return std::nullopt;
                if (*cp >= 0xD800 && *cp <= 0xDBFF) {
                    if (!word("\\u"))
                        return std::nullopt;
                    auto low = hex4();
                    if (!low || *low < 0xDC00 || *low > 0xDFFF)
                        return std::nullopt;
                    *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
                }
                appendUtf8(out, *cp);
                break;
            }
            default:
                return std::nullopt;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    // pos_ is on '['. A trailing comma, as in "[1,]", fails because the value after it finds ']'.
    std::optional<Json> array(int depth)
    {
        ++pos_;
        Json out = Json::array();
        if (take(']'))
            return out;
        do {
            auto v = value(depth + 1);
            if (!v)
                return std::nullopt;
            out.push(std::move(*v));
        } while (take(','));
        return take(']') ? std::optional<Json>(std::move(out)) : std::nullopt;
    }

    // Keys go in with add, so duplicates are all kept in order, and operator[] and has see only
    // the first.
    std::optional<Json> object(int depth)
    {
        ++pos_;
        Json out = Json::object();
        if (take('}'))
            return out;
        do {
            skipBlanks();
            if (pos_ >= s_.size() || s_[pos_] != '"')
                return std::nullopt;
            auto key = string();
            if (!key || !take(':'))
                return std::nullopt;
            auto v = value(depth + 1);
            if (!v)
                return std::nullopt;
            out.add(std::move(*key), std::move(*v));
        } while (take(','));
        return take('}') ? std::optional<Json>(std::move(out)) : std::nullopt;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

} // namespace

// Replaces any non-object, even a filled array, with an empty object first. The returned reference
// points into the member vector, so a later insertion can invalidate it.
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

// Like set, it discards whatever a non-array held and starts an empty array.
void Json::push(Json value)
{
    if (!isArray())
        value_ = Array{};
    std::get<Array>(value_).push_back(std::move(value));
}

// A linear search in which the first matching key wins.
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

// Only a stored true reads as true; an int 1 or the string "true" reads false.
bool Json::asBool() const
{
    const auto* b = std::get_if<bool>(&value_);
    return b && *b;
}

// No conversion: a number held as a string reads 0.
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

// Containers write their children by calling dumpTo on each, so {"a": [1, true]} comes out with
// exactly that spacing.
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
    return Reader(text).document();
}

} // namespace bamso::sim
