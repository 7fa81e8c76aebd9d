#pragma once
// A small JSON reader, enough for what the game writes for tools: the trace's lines. A number
// keeps the text it was written as, so a value can be compared exactly as the game wrote it;
// an object keeps its members in the order written.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ka::test {

class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, Json>;

  /// The value of one JSON text; throws std::runtime_error, saying where, on anything else.
  static Json parse(std::string_view text) {
    Parser p{text};
    p.space();
    Json v = p.value();
    p.space();
    // Without this check a valid start would be enough: "1 2" would read as 1 and the rest would
    // be dropped.
    if (p.at != text.size()) p.fail("text after the value");
    return v;
  }

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isObject() const { return kind_ == Kind::Object; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isString() const { return kind_ == Kind::String; }

  bool boolean() const {
    expect(Kind::Bool);
    return text_ == "true";
  }
  double number() const {
    expect(Kind::Number);
    // The conversion happens here, on each call, so parsing never rounds. A number too large for a
    // double, such as 1e999, parses but makes std::stod throw std::out_of_range.
    return std::stod(text_);
  }
  const std::string& string() const {
    expect(Kind::String);
    return text_;
  }
  /// A scalar as written: a number's digits, true, false or null, a string's text.
  const std::string& text() const {
    // Containers leave text_ at its initial "null", so without this check they would read as null.
    if (kind_ == Kind::Array || kind_ == Kind::Object) throw std::runtime_error("json: not a scalar");
    return text_;
  }

  const std::vector<Json>& items() const {
    expect(Kind::Array);
    return items_;
  }
  const std::vector<Member>& members() const {
    expect(Kind::Object);
    return members_;
  }
  // Anything but an object goes through items(), so a scalar throws instead of counting as empty.
  size_t size() const { return kind_ == Kind::Object ? members_.size() : items().size(); }
  const Json& operator[](size_t i) const { return items().at(i); }
  /// The member of that name, or nullptr.
  const Json* find(std::string_view key) const {
    // members() throws on a non-object, so nullptr only ever means that the member is absent.
    // Repeated names are all kept, and the first one written is found.
    for (const auto& [k, v] : members())
      if (k == key) return &v;
    return nullptr;
  }
  const Json& operator[](std::string_view key) const {
    if (const Json* v = find(key)) return *v;
    throw std::runtime_error("json: no member \"" + std::string(key) + "\"");
  }

 private:
  void expect(Kind k) const {
    if (kind_ != k) throw std::runtime_error("json: not of the asked kind");
  }

  struct Parser {
    std::string_view s;
    size_t at = 0;

    [[noreturn]] void fail(const char* what) const {
      throw std::runtime_error("json: " + std::string(what) + " at offset " + std::to_string(at));
    }
    void space() {
      while (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == '\n' || s[at] == '\r')) ++at;
    }
    bool take(char c) {
      if (at < s.size() && s[at] == c) {
        ++at;
        return true;
      }
      return false;
    }
    void word(std::string_view w) {
      if (s.substr(at, w.size()) != w) fail("unknown word");
      at += w.size();
    }
    Json value() {
      if (at >= s.size()) fail("end of text where a value was due");
      Json v;
      switch (s[at]) {
        case '{': object(v); break;
        case '[': array(v); break;
        case '"':
          v.kind_ = Kind::String;
          v.text_ = str();
          break;
        case 't':
        case 'f':
          v.kind_ = Kind::Bool;
          v.text_ = s[at] == 't' ? "true" : "false";
          word(v.text_);
          break;
        case 'n':
          word("null");
          v.text_ = "null";
          break;
        default: v.kind_ = Kind::Number; v.text_ = num();
      }
      return v;
    }
    void object(Json& v) {
      v.kind_ = Kind::Object;
      ++at;
      space();
      if (take('}')) return;
      do {
        space();
        if (at >= s.size() || s[at] != '"') fail("a member name was due");
        std::string k = str();
        space();
        if (!take(':')) fail("':' was due");
        space();
        v.members_.emplace_back(std::move(k), value());
        space();
      } while (take(','));
      if (!take('}')) fail("',' or '}' was due");
    }
    void array(Json& v) {
      v.kind_ = Kind::Array;
      ++at;
      space();
      if (take(']')) return;
      do {
        space();
        v.items_.push_back(value());
        space();
      } while (take(','));
      if (!take(']')) fail("',' or ']' was due");
    }
    std::string num() {
      const size_t from = at;
      take('-');
      const size_t digits = at;
      while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
      if (at == digits) fail("a number was due");
      if (take('.')) {
        const size_t fraction = at;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
        if (at == fraction) fail("digits after '.' were due");
      }
      if (take('e') || take('E')) {
        if (!take('+')) take('-');
        const size_t exponent = at;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
        if (at == exponent) fail("an exponent was due");
      }
      return std::string(s.substr(from, at - from));
    }
    std::string str() {
      ++at;  // the opening quote
      std::string out;
      while (true) {
        if (at >= s.size()) fail("unterminated string");
        const char c = s[at++];
        if (c == '"') return out;
        if (static_cast<unsigned char>(c) < 0x20) fail("control character in a string");
        if (c != '\\') {
          out += c;
          continue;
        }
        if (at >= s.size()) fail("unterminated escape");
        switch (const char e = s[at++]) {
          case '"': out += '"'; break;
          case '\\': out += '\\'; break;
          case '/': out += '/'; break;
          case 'b': out += '\b'; break;
          case 'f': out += '\f'; break;
          case 'n': out += '\n'; break;
          case 'r': out += '\r'; break;
          case 't': out += '\t'; break;
          case 'u': utf8(out, hex4()); break;
          default: (void)e; fail("unknown escape");
        }
      }
    }
    uint32_t hex4() {
      if (at + 4 > s.size()) fail("short \\u escape");
      uint32_t v = 0;
      for (int i = 0; i < 4; ++i) {
        const char c = s[at++];
        v <<= 4;
        if (c >= '0' && c <= '9')
          v |= uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f')
          v |= uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
          v |= uint32_t(c - 'A' + 10);
        else
          fail("bad hex digit");
      }
      return v;
    }
    /// Appends a code unit of the Basic Multilingual Plane; the game's writer escapes only
    /// control characters, so pairs of surrogates never come up.
    static void utf8(std::string& out, uint32_t u) {
      if (u < 0x80) {
        out += char(u);
      } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
      } else {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
      }
    }
  };

  Kind kind_ = Kind::Null;
  // Matches the initial kind, so a default-made value already reads as a complete null.
  std::string text_ = "null";
  std::vector<Json> items_;
  std::vector<Member> members_;
};

}  // namespace ka::test
