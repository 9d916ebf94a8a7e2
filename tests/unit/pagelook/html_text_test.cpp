/*
 * Compares the plain text, title and file path obtained from fixed inputs with the exact strings
 * expected. Text comes out with CR LF line ends and one byte per character, and a path is built
 * from the argument and the folder passed beside it.
 */
#include "html_text.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlToText, LaysOutTheTextOfAPage) {
  // Paragraphs, headings and list items are parted by one empty line, <br> gives a single line
  // end, and none is left at either end. Number 233 becomes byte 0xE9, 8364 becomes a question
  // mark, and an unknown name stays as written.
  struct Case {
    const char* html;
    const char* text;
  } cases[] = {
      {"plain words", "plain words"},
      {"  many \t\n  blanks  between   words ", "many blanks between words"},
      {"<p>First</p><p>Second</p>", "First\r\n\r\nSecond"},
      {"one<br>two<BR/>three", "one\r\ntwo\r\nthree"},
      {"<h1>Title</h1>text", "Title\r\n\r\ntext"},
      {"<ul><li>a</li><li>b</li></ul>", "- a\r\n\r\n- b"},
      {"<b>bold</b> and <a href=\"x.htm\">a link</a>", "bold and a link"},
      {"a &amp; b &lt;c&gt; &quot;d&quot; &#65;&#x42; &nbsp;e", "a & b <c> \"d\" AB e"},
      {"caf&eacute; &#233; &#8364; &unknown; & alone", "caf\xE9 \xE9 ? &unknown; & alone"},
      {"<script>var x = '<p>';</script>shown<style>p {}</style>", "shown"},
      {"<title>Ignored here</title>body", "body"},
      {"<!-- a <p> comment -->after", "after"},
      {"<pre>  two\n    lines</pre>", "  two\r\n    lines"},
      {"<p>unclosed <b", "unclosed"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlToText(c.html), c.text) << c.html;
}

TEST(HtmlTitle, TakesTheTitleElement) {
  EXPECT_EQ(HtmlTitle("<html><head><TITLE> The  manual &amp; more </TITLE></head>"),
            "The manual & more");
  EXPECT_EQ(HtmlTitle("<p>no title</p>"), "");
  // Without a closing tag the title runs to the end of the input.
  EXPECT_EQ(HtmlTitle("<title>cut"), "cut");
}

TEST(ResolvePageArgument, FindsThePageTheLauncherMeant) {
  // Quotes are removed, and relative paths are appended with their ".." kept. Leading "..\" steps
  // are dropped when a drive or server path follows: "..\..\" goes and "\\server" remains.
  struct Case {
    const char* argument;
    const char* expected;
  } cases[] = {
      {"..\\english\\PALM\\docs\\a.htm", "D:\\cd\\rsc\\..\\english\\PALM\\docs\\a.htm"},
      {"\"..\\my docs\\a b.htm\"", "D:\\cd\\rsc\\..\\my docs\\a b.htm"},
      {"..\\D:\\cd\\english\\PALM\\a.htm", "D:\\cd\\english\\PALM\\a.htm"},
      {"..\\..\\\\\\server\\share\\a.htm", "\\\\server\\share\\a.htm"},
      {"C:\\pages\\a.htm", "C:\\pages\\a.htm"},
      {"local.htm", "D:\\cd\\rsc\\local.htm"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResolvePageArgument(c.argument, "D:\\cd\\rsc\\"), c.expected) << c.argument;
}

}  // namespace
