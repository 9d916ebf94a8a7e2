/*
 * Makes the link with POSIX symlink, both Windows-form paths turned into native ones first.
 */
#include <unistd.h>

#include "platform/native_path.h"
#include "support/links.h"

bool MakeSymbolicLink(const std::string& link, const std::string& target, bool /*folder*/) {
  return symlink(ResolveNativePath(target).c_str(), ResolveNativePath(link).c_str()) == 0;
}
