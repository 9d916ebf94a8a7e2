/*
 * Turns HTML, held as a string of single bytes, into plain text in one pass without building a
 * tree, and works out which file a page argument means. HtmlToText moves one index through the
 * page; the helpers for tags and entities take it by reference and leave it behind what they have
 * read, so every step goes forward. The characters go to a TextBuilder, which holds the unfinished
 * line and decides on blanks and empty lines until Finish. HtmlTitle uses the same helpers but
 * stops at the first title. Markup that breaks off is no error: an unclosed tag or script takes
 * the rest of the page.
 */
#include "html_text.h"

#include <cctype>
#include <cstdlib>

#include "platform/text.h"

namespace {

// The byte A0 is not in the list: a no-break space written as &#160; is kept as it is, while
// ReadEntity turns &nbsp; into a plain blank, which collapses with its neighbours.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Tags that stand on lines of their own.
bool IsBlockTag(const std::string& name) {
  // Names have to stand here in small letters, because ReadTag folds the name before it is
  // compared.
  static const char* const kBlocks[] = {"p",  "div", "h1", "h2", "h3",    "h4",     "h5",
                                        "h6", "ul",  "ol", "li", "table", "tr",     "pre",
                                        "hr", "dl",  "dt", "dd", "title", "center", "blockquote"};
  for (const char* block : kBlocks) {
    if (name == block) return true;
  }
  return false;
}

// Builds the text: words joined by single blanks, lines broken where blocks
// begin and end, no more than one empty line in a row.
class TextBuilder {
 public:
  void Word(char c) {
    // A blank is only remembered, and written when another character follows on the same line. So
    // blanks at the start and end of a line vanish and several become one: " a  b " gives "a b".
    // Preformatted blanks are written at once.
    if (c == ' ' && !preformatted_) {
      pendingBlank_ = !line_.empty();
      return;
    }
    if (pendingBlank_) line_ += ' ';
    pendingBlank_ = false;
    line_ += c;
  }
  // Ends the line even when it is empty, so "a<br><br>b" has an empty line between a and b.
  void LineBreak() {
    EndLine();
    emptyLines_ = 0;
  }
  // Called for opening and closing tags alike. In "a</p><p>b" the first call ends the line and
  // adds an empty one, and the second finds emptyLines_ at 1 and adds nothing. Before any text
  // there is no empty line at all.
  void Block() {
    if (!line_.empty()) EndLine();
    if (!out_.empty() && emptyLines_ == 0) {
      out_ += "\r\n";
      emptyLines_ = 1;
    }
  }
  void SetPreformatted(bool on) { preformatted_ = on; }
  bool Preformatted() const { return preformatted_; }
  // Line ends at the end of the text are all taken off, the last line's own included.
  std::string Finish() {
    if (!line_.empty()) EndLine();
    while (out_.size() >= 2 && out_.compare(out_.size() - 2, 2, "\r\n") == 0)
      out_.resize(out_.size() - 2);
    return out_;
  }

 private:
  void EndLine() {
    out_ += line_;
    out_ += "\r\n";
    line_.clear();
    pendingBlank_ = false;
    emptyLines_ = 0;
  }
  std::string out_;
  std::string line_;
  bool pendingBlank_ = false;
  bool preformatted_ = false;
  // 1 once Block has added an empty line, back to 0 when another line is ended.
  int emptyLines_ = 0;
};

// An entity starting at html[i] ("&..."); the byte it stands for, and where the
// text goes on. Anything unknown is an ampersand of its own.
char ReadEntity(const std::string& html, size_t& i) {
  struct Named {
    const char* name;
    char c;
  } static const kNamed[] = {
      {"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},      {"apos", '\''},
      {"nbsp", ' '},    {"copy", '\xA9'}, {"reg", '\xAE'},  {"eacute", '\xE9'}, {"egrave", '\xE8'},
      {"auml", '\xE4'}, {"ouml", '\xF6'}, {"uuml", '\xFC'}, {"szlig", '\xDF'}};
  const size_t semicolon = html.find(';', i + 1);
  // Looks at no more than 9 characters between "&" and ";", so a plain ampersand is not paired
  // with a semicolon far behind it. Only the ampersand is consumed, and the rest is read as
  // ordinary text.
  if (semicolon == std::string::npos || semicolon - i > 10) {
    ++i;
    return '&';
  }
  const std::string body = html.substr(i + 1, semicolon - i - 1);
  if (!body.empty() && body[0] == '#') {
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string digits = body.substr(hex ? 2 : 1);
    // Six digits at most keep the number well inside a long, even in hex.
    bool valid = !digits.empty() && digits.size() <= 6;
    for (char d : digits) {
      const int digit = static_cast<unsigned char>(d);
      valid = valid && (hex ? std::isxdigit(digit) : std::isdigit(digit)) != 0;
    }
    if (valid) {
      // "&#233;" and "&#xE9;" both give the byte E9; "&#8212;" is above 255 and gives a question
      // mark, as does 0.
      const long code = std::strtol(digits.c_str(), nullptr, hex ? 16 : 10);
      i = semicolon + 1;
      // Code points the single-byte text can hold stand for themselves.
      return code > 0 && code < 256 ? static_cast<char>(code) : '?';
    }
  }
  for (const Named& named : kNamed) {
    if (body == named.name) {
      i = semicolon + 1;
      return named.c;
    }
  }
  ++i;
  return '&';
}

// The tag starting at html[i] ("<..."): its name in small letters, whether it
// closes, and where the text goes on.
std::string ReadTag(const std::string& html, size_t& i, bool& closing) {
  // The name ends at the first character that is no letter or digit, so "<p class=x>" gives "p".
  // "<!DOCTYPE html>" gives an empty name, which callers pass over.
  size_t p = i + 1;
  closing = p < html.size() && html[p] == '/';
  if (closing) ++p;
  std::string name;
  while (p < html.size() && (std::isalnum(static_cast<unsigned char>(html[p])) != 0)) {
    name += FoldAscii(html[p]);
    ++p;
  }
  // Comments end at "-->", everything else at the next ">".
  const bool comment = html.compare(i, 4, "<!--") == 0;
  const size_t end = comment ? html.find("-->", i + 4) : html.find('>', p);
  // Without an end the index goes to the end of the page, which also ends the callers' loops.
  i = end == std::string::npos ? html.size() : end + (comment ? 3 : 1);
  return comment ? std::string() : name;
}

// Skips the contents of a script or style element, up to its end tag.
void SkipElement(const std::string& html, size_t& i, const std::string& name) {
  // Expects i behind the opening tag. A "<" that does not begin the end tag, as in a script's
  // "a<b", is stepped over.
  const std::string end = "</" + name;
  while (i < html.size()) {
    const size_t at = html.find('<', i);
    if (at == std::string::npos) {
      i = html.size();
      return;
    }
    if (html.size() - at >= end.size() && StartsWithNoCase(html.c_str() + at, end.c_str())) {
      const size_t close = html.find('>', at);
      i = close == std::string::npos ? html.size() : close + 1;
      return;
    }
    i = at + 1;
  }
}

// Holds blanks back as TextBuilder does: none is written before the first word or after the last.
std::string CollapseSpaces(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (IsSpace(c)) {
      blank = !out.empty();
    } else {
      if (blank) out += ' ';
      blank = false;
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string HtmlToText(const std::string& html) {
  TextBuilder text;
  size_t i = 0;
  while (i < html.size()) {
    const char c = html[i];
    if (c == '<') {
      bool closing = false;
      const std::string name = ReadTag(html, i, closing);
      // The title is left out of the text because HtmlTitle reads it separately.
      if (!closing && (name == "script" || name == "style" || name == "title")) {
        SkipElement(html, i, name);
      } else if (name == "br") {
        text.LineBreak();
      } else if (IsBlockTag(name)) {
        text.Block();
        if (name == "pre") text.SetPreformatted(!closing);
        if (name == "li" && !closing) {
          // The blank after the dash stays pending until the item's first character, so an empty
          // item shows a dash alone.
          text.Word('-');
          text.Word(' ');
        }
      }
    } else if (c == '&') {
      text.Word(ReadEntity(html, i));
    } else if (text.Preformatted() && (c == '\n' || c == '\r')) {
      // Only "\n" breaks the line and "\r" is dropped, so "\r\n" makes one break and not two.
      if (c == '\n') text.LineBreak();
      ++i;
    } else {
      text.Word(IsSpace(c) && !text.Preformatted() ? ' ' : c);
      ++i;
    }
  }
  return text.Finish();
}

std::string HtmlTitle(const std::string& html) {
  size_t i = 0;
  while ((i = html.find('<', i)) != std::string::npos) {
    bool closing = false;
    const std::string name = ReadTag(html, i, closing);
    if (name == "title" && !closing) {
      size_t end = i;
      // The title ends at the first "</", whichever tag it belongs to; a lone "<" stays part of
      // it.
      while (end < html.size() &&
             !(html[end] == '<' && end + 1 < html.size() && html[end + 1] == '/'))
        ++end;
      std::string title;
      for (size_t k = i; k < end;) {
        if (html[k] == '&') {
          title += ReadEntity(html, k);
        } else {
          title += html[k++];
        }
      }
      return CollapseSpaces(title);
    }
  }
  return std::string();
}

std::string ResolvePageArgument(const std::string& argument, const std::string& viewerFolder) {
  // Outer blanks go first, since the quotes are only recognised as the first and last characters.
  // Blanks inside the quotes are kept.
  std::string path = argument;
  while (!path.empty() && IsSpace(path.back())) path.pop_back();
  size_t start = 0;
  while (start < path.size() && IsSpace(path[start])) ++start;
  path.erase(0, start);
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
    path = path.substr(1, path.size() - 2);
  // Absolute means a colon in second place, as in "C:\docs", or a leading backslash, which covers
  // network paths too.
  auto absolute = [](const std::string& p) {
    return (p.size() >= 2 && p[1] == ':') || (!p.empty() && p[0] == '\\');
  };
  // "..\" before an absolute path only climbs out of the viewer's folder to
  // where that path begins: the path alone says the same.
  size_t rest = 0;
  while (path.compare(rest, 3, "..\\") == 0) rest += 3;
  // "..\..\C:\docs\a.htm" becomes "C:\docs\a.htm". "..\docs\a.htm" keeps its "..\" and, with the
  // viewer in "D:\view", becomes "D:\view\..\docs\a.htm".
  if (rest > 0 && absolute(path.substr(rest))) return path.substr(rest);
  if (absolute(path)) return path;
  // With an empty folder no backslash is added, as that would make the path start at the drive's
  // root.
  std::string folder = viewerFolder;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder + path;
}
