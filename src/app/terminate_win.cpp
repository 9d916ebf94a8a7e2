#include <cstdlib>

// The shipped program has no console: the library's own handler of a fatal
// C++ error would demangle the error's type name only to print it where nobody
// sees it, and brings some 46 KB of demangler into setup.exe with it. Ending
// at once gives the user what the library's handler gives (the process ends),
// without the weight.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
