#pragma once

#include <string>

// What the distribution's page viewer makes of an HTML page: its text, laid out
// in lines for a plain text box. Texts are Windows-1252 throughout.

// The page's readable text, lines ended by "\r\n": tags dropped, the contents
// of script and style left out, blocks and line breaks on lines of their own,
// list items marked, white space collapsed (kept inside <pre>), entities read.
std::string HtmlToText(const std::string& html);

// The text of the page's <title>, white space collapsed; empty when none.
std::string HtmlTitle(const std::string& html);

// The file the viewer was asked to show. The launcher hands the viewer a path
// relative to the viewer's own folder ("..\" before the distribution's
// documents), sometimes with "..\" before a path that is already absolute;
// quotes around it are the launcher's too.
std::string ResolvePageArgument(const std::string& argument, const std::string& viewerFolder);
