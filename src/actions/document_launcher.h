#pragma once

#include <string>

#include "platform/shell.h"

// Opens a page, document or URL: a web or mail address goes to the shell as a
// URL; a local document is made absolute against the base folder and goes to
// the machine's HTML handler, or to the distribution's own viewer when that
// handler is missing or is a plain text editor. Built for one use; nothing is
// reported back, the shell's answer only ends the attempt.
class CDocumentLauncher {
 public:
  CDocumentLauncher(WindowHandle owner, const std::string& target, const std::string& viewer,
                    const std::string& baseFolder);
  void Open();

  std::string m_strTarget;      // rewritten step by step while opening
  std::string m_strViewer;      // full path of the viewer, or empty
  std::string m_strBaseFolder;  // ends in a backslash, or empty
  WindowHandle m_hOwner;
};

// The steps of Open, in the order it takes them.

// "http://" or "mailto://" at the start, in small letters only.
bool IsUrlTarget(const std::string& target);
// A "file://" at the start dropped, "|" made ":" and "/" made "\".
void RewriteLocalTarget(std::string& target);
// Whether the distribution's viewer must show local documents: the machine has
// no HTML class, or the class opens with a plain text editor. Reads the
// registry.
bool IsViewerNeeded();
// Whether an HTML class's open command starts a plain text editor (or a
// program whose name can't be found in it), as far as the viewer decision goes.
bool IsEditorCommand(const std::string& command);
// A target that names no drive and does not start at a root is taken from the
// base folder.
void MakeTargetAbsolute(std::string& target, const std::string& baseFolder);
// The target as the viewer is given it: led up from the viewer's folder by
// one "..\" per backslash of the viewer path but the first, and quoted when it
// holds a space.
void PrepareViewerTarget(std::string& target, const std::string& viewer);
// A target holding characters that are unsafe in URLs, escaped: canonicalised
// by shlwapi from version 5.0 on, by EscapeUrl before.
void PrepareShellTarget(std::string& target);
