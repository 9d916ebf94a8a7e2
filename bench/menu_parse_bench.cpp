// The full read of a large menu script against the floor of reading its lines:
// a plain fgets loop over the same file. The echo of every line goes to
// /dev/null, as it would to a closed console.
//
//   build/release/bench/bench_menu_parse [runs]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "menu/menu_parser.h"
#include "platform/paths.h"

namespace {

constexpr int kMenus = 999;
constexpr int kOptionsPerMenu = 200;

std::string MakeScript() {
  std::string text = "PALM\n999\nBenchmark Suite\nVersion 1.0\nhttp://example.com/register\n";
  text.reserve(12 << 20);
  char line[256];
  for (int menu = 0; menu < kMenus; ++menu) {
    std::snprintf(line, sizeof line,
                  "MENU %d %d CHECK packages %d\nTOPTEXT\nMenu %d of the suite.\n"
                  "; a comment line\nPick what to install.\n*\n",
                  menu, kOptionsPerMenu, menu, menu);
    text += line;
    for (int option = 0; option < kOptionsPerMenu; ++option) {
      std::snprintf(line, sizeof line, "INSTALLOPTION\n  Package %d of menu %d  \npackage_%d_%d\n",
                    option, menu, menu, option);
      text += line;
    }
  }
  text += "END\n";
  return text;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

template <class Fn>
double Median(int runs, Fn fn) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    times.push_back(Seconds(std::chrono::steady_clock::now() - start));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  char folderTemplate[] = "/tmp/bench-menu-XXXXXX";
  if (!mkdtemp(folderTemplate)) return 1;
  const std::string nativePath = std::string(folderTemplate) + "/PALM.mnu";
  const std::string script = MakeScript();
  FILE* out = std::fopen(nativePath.c_str(), "wb");
  std::fwrite(script.data(), 1, script.size(), out);
  std::fclose(out);

  // The echo goes nowhere; the report goes to standard output.
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 2);

  size_t lines = 0;
  const double floor = Median(runs, [&] {
    FILE* file = std::fopen(nativePath.c_str(), "r");
    char buffer[1024];
    lines = 0;
    while (std::fgets(buffer, sizeof buffer, file)) ++lines;
    std::fclose(file);
  });

  const std::string path = NativeToWindowsPath(nativePath);
  int32_t result = 0;
  size_t options = 0;
  // Each script is freed after its clock has stopped: the parse is measured,
  // not the release of the one before.
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    std::unique_ptr<MenuScript> parsed;
    const auto start = std::chrono::steady_clock::now();
    result = ParseMenuScript(path, parsed, false, false);
    times.push_back(Seconds(std::chrono::steady_clock::now() - start));
    options = 0;
    for (const Menu& menu : parsed->menus) options += static_cast<size_t>(menu.optionCount);
  }
  std::sort(times.begin(), times.end());
  const double full = times[times.size() / 2];
  const double header = Median(runs, [&] {
    std::unique_ptr<MenuScript> parsed;
    ParseMenuScript(path, parsed, true, false);
  });

  std::printf("script: %.1f MB, %zu lines, %d menus, %zu options (result %d)\n",
              script.size() / 1e6, lines, kMenus, options, result);
  std::printf("fgets loop (floor):  %8.2f ms\n", floor * 1e3);
  std::printf("full parse:          %8.2f ms   ratio to fgets loop: %.2fx\n", full * 1e3,
              full / floor);
  std::printf("header-only parse:   %8.3f ms   ratio to fgets loop: %.4fx\n", header * 1e3,
              header / floor);
  std::remove(nativePath.c_str());
  rmdir(folderTemplate);
  return result == 0 ? 0 : 1;
}
