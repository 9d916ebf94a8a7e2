/*
 * Appends JSON to the caller's string, keeping just enough state to place commas, line breaks and
 * indents. Keys and values first pass through BeforeValue, which reads first_ and afterKey_.
 * Nesting is not checked, so callers must pair each Begin with its End.
 */
#include "json_writer.h"

#include <cstdio>

#include "platform/text.h"

void JsonWriter::NewLine() {
  if (compact_) return;
  out_ += '\n';
  out_.append(static_cast<size_t>(depth_) * 2, ' ');
}

void JsonWriter::BeforeValue() {
  // Key has already placed the comma and the indent, so its value follows on the same line.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (depth_ > 0) {
    if (!first_) out_ += compact_ ? ", " : ",";
    NewLine();
  }
  first_ = false;
}

void JsonWriter::BeginObject() {
  BeforeValue();
  out_ += '{';
  ++depth_;
  first_ = true;
}

void JsonWriter::EndObject() {
  --depth_;
  // With nothing written inside, the brackets stay together as "{}".
  if (!first_) NewLine();
  out_ += '}';
  // The closed object is itself a value of its parent, so the next one needs a comma.
  first_ = false;
}

void JsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  ++depth_;
  first_ = true;
}

void JsonWriter::EndArray() {
  --depth_;
  if (!first_) NewLine();
  out_ += ']';
  first_ = false;
}

void JsonWriter::Key(const char* key) {
  BeforeValue();
  out_ += '"';
  out_ += key;
  out_ += "\": ";
  afterKey_ = true;
}

void JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
}

void JsonWriter::Number(int64_t value) {
  BeforeValue();
  out_ += std::to_string(value);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void JsonWriter::Text(const std::string& cp1252) {
  BeforeValue();
  out_ += '"';
  for (char c : Cp1252ToUtf8(cp1252)) {
    const unsigned char byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        // Tested as unsigned: where char is signed, UTF-8 bytes from 0x80 up would be negative and
        // pass for control characters.
        if (byte < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", byte);
          out_ += escape;
        } else {
          out_ += c;
        }
    }
  }
  out_ += '"';
}
