#pragma once

#include <cstdint>
#include <string>

// A small writer of indented JSON, or of JSON on one line (compact). Texts come
// in Windows-1252 and leave as UTF-8.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out, bool compact = false) : out_(out), compact_(compact) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(const char* key);  // the value follows
  void Null();
  void Number(int64_t value);
  void Bool(bool value);
  void Text(const std::string& cp1252);

 private:
  void BeforeValue();
  void NewLine();

  std::string& out_;
  bool compact_;
  int depth_ = 0;
  bool first_ = true;      // no value yet in the current object or array
  bool afterKey_ = false;  // the value of a key comes next
};
