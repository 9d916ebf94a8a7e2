// page_gallery SKIN_FOLDER OUT_FOLDER
//
// Shows every kind of wizard page with sample texts and options on the skin in
// SKIN_FOLDER\rsc (as a distribution's resource folder beside the program) and
// saves a screenshot of each as OUT_FOLDER\<page>.bmp. Exit status 0 when every
// page was shown and saved, 1 otherwise, 2 for a usage error.

#include <windows.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/setup_app.h"
#include "modal_thread.h"
#include "resources/language_texts.h"
#include "robot.h"
#include "support/sample_menu.h"
#include "ui/choice_pages_win.h"
#include "ui/menu_list_pages_win.h"
#include "ui/menu_pages_win.h"
#include "ui/text_pages_win.h"

namespace {

// Wine gives a Unix path as it is: it lives on drive Z:.
std::string WindowsPath(std::string path) {
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

const char kVersion[] = "Handheld Suite 2.0\nfor Psion / EPOC";
const char kTitle[] = "Handheld Suite Setup";

void MenuTexts(CSkinDialog& page, const char* top, const char* bottom, int buttons) {
  page.SetCaption(kTitle);
  page.SetTopText(top);
  if (bottom) page.SetBottomText(bottom);
  page.SetVersionText(kVersion);
  page.SetButtons(buttons);
}

// Runs the page, lets it paint, gives the user's part (a click, a key) to
// act, and saves what the screen shows of the page.
bool Shoot(CSkinDialog& page, const std::string& outFolder, const char* name,
           const std::function<void(HWND)>& act = nullptr) {
  robot::ModalThread thread([&page] { return static_cast<int>(page.DoModal()); });
  HWND window = nullptr;
  robot::WaitUntil(
      [&] {
        HWND shown = page.m_hWnd;
        if (shown && IsWindowVisible(shown)) window = shown;
        return window != nullptr || thread.Ended();
      },
      10000);
  bool saved = false;
  if (window) {
    SetForegroundWindow(window);
    robot::Settle(window);
    if (act) {
      act(window);
      robot::Settle(window);
    }
    Sleep(100);
    robot::Settle(window);
    const std::string path = outFolder + "\\" + name + ".bmp";
    saved = robot::CaptureWindow(window).Save(path);
    std::printf("%s %s\n", saved ? "saved" : "could not save", path.c_str());
    page.m_bConfirmCancel = false;
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  } else {
    std::printf("page %s did not open\n", name);
  }
  return thread.WaitForResult(10000) != robot::kStillRunning && saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: page_gallery SKIN_FOLDER OUT_FOLDER\n", stderr);
    return 2;
  }
  const std::string skin = WindowsPath(argv[1]);
  const std::string out = WindowsPath(argv[2]);
  CSetupApp app;
  app.m_strExeFolder = skin + "\\";
  if (!app.m_config.Load()) {
    std::fprintf(stderr, "page_gallery: no skin in %s\\rsc\n", skin.c_str());
    return 1;
  }
  app.m_rcWizard = CSetupApp::ComputeWizardRect(GetScreenSize());
  CreateDirectoryA(out.c_str(), nullptr);
  const ResourceConfig& config = app.m_config;
  auto text = [&config](int n) { return std::string(config.GetText(n) ? config.GetText(n) : ""); };
  bool ok = true;

  {
    Menu menu = SampleMenu(MENU_CHECK,
                           {"Address book and calendar", "Spreadsheet", "Chess for two",
                            "Travel guide: Paris", "Travel guide: Rome"},
                           {0, 2});
    CCheckMenuPage page(menu);
    MenuTexts(page, "Choose the programs you want to install on your device.",
              "Each program needs about 200 KB on the device.", BTN_BACK | BTN_NEXT | BTN_CANCEL);
    ok &= Shoot(page, out, "check_menu");
  }
  {
    Menu menu = SampleMenu(MENU_RADIO,
                           {"English", "Deutsch",
                            "Fran\xE7"
                            "ais",
                            "Espa\xF1ol"},
                           {});
    CRadioMenuPage page(menu);
    MenuTexts(page, "In which language should the help files be installed?", nullptr,
              BTN_NEXT | BTN_CANCEL);
    ok &= Shoot(page, out, "radio_menu");
  }
  {
    const std::vector<std::string> games = {
        "Backgammon", "Battleships", "Blackjack",     "Bridge",  "Checkers", "Chess",
        "Crosswords", "Dominoes",    "Four in a row", "Go",      "Hangman",  "Hearts",
        "Mahjong",    "Mastermind",  "Minesweeper",   "Othello", "Patience", "Poker",
        "Reversi",    "Snake",       "Solitaire",     "Sudoku",  "Tetris",   "Word search"};
    Menu menu = SampleMenu(MENU_CHECK, games, {1, 5, 6});
    CCheckMenuListPage page(menu);
    MenuTexts(
        page,
        "Choose the games to install. Hold Ctrl to choose more than one; type a name to find it.",
        nullptr, BTN_BACK | BTN_NEXT | BTN_CANCEL);
    ok &= Shoot(page, out, "check_list");
  }
  {
    const std::vector<std::string> cities = {
        "Amsterdam", "Athens",    "Barcelona", "Berlin", "Brussels", "Budapest", "Dublin",
        "Helsinki",  "Lisbon",    "London",    "Madrid", "Oslo",     "Paris",    "Prague",
        "Rome",      "Stockholm", "Vienna",    "Warsaw", "Zurich"};
    Menu menu = SampleMenu(MENU_RADIO, cities, {12});
    CRadioMenuListPage page(menu);
    MenuTexts(page, "Which city guide do you want on your device?", nullptr,
              BTN_BACK | BTN_NEXT | BTN_CANCEL);
    ok &= Shoot(page, out, "radio_list");
  }
  {
    CRadioChoicePage page;
    page.SetCaption(std::string("Setup ") + g_strVersion);
    page.SetTopText(text(TEXT_PLATFORM_CHOICE_TOP));
    for (int p = 0; p < PLATFORM_COUNT; ++p) page.AddItem(text(TEXT_PLATFORM_NAME + p));
    page.SetSelection(0);
    page.SetButtons(BTN_NEXT | BTN_CANCEL);
    ok &= Shoot(page, out, "radio_choice");
  }
  {
    CCheckChoicePage page;
    page.SetCaption(kTitle);
    page.SetTopText(text(TEXT_REGISTRATION_TOP));
    page.AddItem(text(TEXT_REGISTRATION_ITEM));
    page.SetItemValue(0, 1);
    page.m_bAllowNone = true;
    page.m_bConfirmCancel = false;
    page.SetButtons(BTN_NEXT | BTN_CANCEL);
    ok &= Shoot(page, out, "check_choice");
  }
  {
    auto agreement = [&](CAcceptPage& page) {
      page.SetCaption(std::string("Setup ") + g_strVersion);
      page.SetTopText(text(TEXT_AGREEMENT_TOP));
      page.SetAgreementText(config.GetFileText(0) ? config.GetFileText(0) : "");
      page.SetAcceptText(text(TEXT_ACCEPT_LABEL));
      page.SetButtons(BTN_NEXT | BTN_CANCEL);
    };
    CAcceptPage page;
    agreement(page);
    ok &= Shoot(page, out, "accept");
    CAcceptPage accepted;
    agreement(accepted);
    ok &= Shoot(accepted, out, "accept_checked",
                [](HWND window) { SendMessageA(GetDlgItem(window, IDC_ACCEPT), BM_CLICK, 0, 0); });
  }
  {
    CTextPage page;
    MenuTexts(page, text(TEXT_SUMMARY_TOP).c_str(), nullptr, BTN_BACK | BTN_NEXT | BTN_CANCEL);
    page.SetBodyText("Address book and calendar\r\nChess for two\r\n\r\n" +
                     text(TEXT_SUMMARY_SHARED) +
                     "\r\nCalendar add-ons (in the same package as Address book and calendar)\r\n");
    ok &= Shoot(page, out, "text_summary");
  }
  {
    CTextPage page;
    page.SetCaption(kTitle);
    page.SetTopText(text(TEXT_SETUP_CAPTION));
    page.SetBodyText(text(TEXT_NO_PLATFORM));
    page.SetButtons(BTN_FINISH);
    ok &= Shoot(page, out, "text_finish");
  }
  {
    CSkinDialog page;
    MenuTexts(page, "Pressing Cancel or Escape on any page asks first.", nullptr,
              BTN_BACK | BTN_NEXT | BTN_CANCEL);
    // The question as the user sees it, over its page; answered No afterwards.
    robot::ModalThread thread([&page] { return static_cast<int>(page.DoModal()); });
    robot::WaitUntil([&] { return page.m_hWnd && IsWindowVisible(page.m_hWnd); }, 10000);
    HWND window = page.m_hWnd;
    bool saved = false;
    if (window) {
      robot::Settle(window);
      PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
      HWND box = nullptr;
      robot::WaitUntil(
          [&] {
            const std::vector<HWND> boxes = robot::MessageBoxesOfThisProcess(window);
            box = boxes.empty() ? nullptr : boxes.front();
            return box != nullptr;
          },
          10000);
      if (box) {
        // The page's place on the screen shows the question over the page.
        Sleep(200);
        robot::Settle(box);
        const robot::Image shot = robot::CaptureWindow(window);
        saved = shot.Save(out + "\\cancel_question.bmp");
        std::printf("%s %s\\cancel_question.bmp\n", saved ? "saved" : "could not save",
                    out.c_str());
        PostMessageA(box, WM_COMMAND, IDNO, 0);
      }
      robot::WaitUntil([&] { return !box || !IsWindow(box); }, 10000);
      page.m_bConfirmCancel = false;
      PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    }
    ok &= thread.WaitForResult(10000) != robot::kStillRunning && saved;
  }
  return ok ? 0 : 1;
}
