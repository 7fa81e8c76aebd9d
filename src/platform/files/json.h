#pragma once
// A small JSON writer for the trace and other tool-facing output. Numbers are written in their
// shortest exact form, so the same run writes the same bytes.

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/number_text.h"

namespace ka {

class JsonWriter {
 public:
  JsonWriter() { out_.reserve(4096); }
  JsonWriter& beginObject() {
    sep();
    out_ += '{';
    first_.push_back(true);
    return *this;
  }
  JsonWriter& endObject() {
    out_ += '}';
    first_.pop_back();
    return *this;
  }
  JsonWriter& beginArray() {
    sep();
    out_ += '[';
    first_.push_back(true);
    return *this;
  }
  JsonWriter& endArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
  }
  JsonWriter& key(std::string_view k) {
    sep();
    string(k);
    out_ += ':';
    afterKey_ = true;
    return *this;
  }
  JsonWriter& value(std::string_view s) {
    sep();
    string(s);
    return *this;
  }
  JsonWriter& value(const char* s) { return value(std::string_view(s)); }
  JsonWriter& value(bool b) {
    sep();
    out_ += b ? "true" : "false";
    return *this;
  }
  JsonWriter& value(int v) { return integer(v); }
  JsonWriter& value(long v) { return integer(v); }
  JsonWriter& value(long long v) { return integer(v); }
  JsonWriter& value(unsigned v) { return integer(v); }
  JsonWriter& value(unsigned long v) { return integer(v); }
  JsonWriter& value(double d) {
    sep();
    if (!std::isfinite(d)) {
      out_ += "null";
      return *this;
    }
#if defined(__cpp_lib_to_chars)
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    out_.append(buf, r.ptr);
#else
    out_ += shortestText(d);
#endif
    return *this;
  }
  JsonWriter& value(float f) {
    sep();
    if (!std::isfinite(f)) {
      out_ += "null";
      return *this;
    }
#if defined(__cpp_lib_to_chars)
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    out_.append(buf, r.ptr);
#else
    out_ += shortestText(f);
#endif
    return *this;
  }
  JsonWriter& null() {
    sep();
    out_ += "null";
    return *this;
  }

  const std::string& str() const { return out_; }
  std::string take() {
    std::string s;
    s.swap(out_);
    first_.clear();
    afterKey_ = false;
    return s;
  }

 private:
  template <class T>
  JsonWriter& integer(T v) {
    sep();
    out_ += std::to_string(v);
    return *this;
  }
  void sep() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (first_.empty()) return;
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
  void string(std::string_view s) {
    out_ += '"';
    // Runs that need no escaping go in whole: a trace line is mostly plain names.
    size_t plain = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(s[i]);
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      out_.append(s.data() + plain, i - plain);
      plain = i + 1;
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          if (c < 0x20) {
            static const char* hex = "0123456789abcdef";
            out_ += "\\u00";
            out_ += hex[c >> 4];
            out_ += hex[c & 15];
          }
      }
    }
    out_.append(s.data() + plain, s.size() - plain);
    out_ += '"';
  }
  std::string out_;
  std::vector<bool> first_;
  bool afterKey_ = false;
};

}  // namespace ka
