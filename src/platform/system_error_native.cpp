/*
 * Reads errno and puts such a code into strerror's words.
 */
#include <cerrno>
#include <cstring>

#include "platform/system_error.h"

int LastSystemError() { return errno; }

std::string SystemErrorText(int code) { return std::strerror(code); }
