#pragma once

#include <string>

// Makes a symbolic link at link (program's Windows form) that leads to target,
// a folder or a file. False where the system makes none (Wine's
// CreateSymbolicLinkA answers success and makes nothing): the test then has
// nothing to show there.
bool MakeSymbolicLink(const std::string& link, const std::string& target, bool folder);
