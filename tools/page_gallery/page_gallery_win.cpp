// page_gallery SKIN_FOLDER OUT_FOLDER
// page_gallery --distribution DISTRIBUTION OUT_FOLDER [FOLDER-DEVICE]
//
// Shows every kind of wizard page with sample texts and options on the skin in
// SKIN_FOLDER\rsc (as a distribution's resource folder beside the program), or
// every page of a distribution folder (distribution_gallery_win.h), and saves
// a screenshot of each as OUT_FOLDER\<page>.bmp. Exit status 0 when every page
// was shown and saved, 1 otherwise, 2 for a usage error.

#include <windows.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/setup_app.h"
#include "distribution_gallery_win.h"
#include "gallery_shots_win.h"
#include "resources/language_texts.h"
#include "support/sample_menu.h"
#include "ui/choice_pages_win.h"
#include "ui/menu_list_pages_win.h"
#include "ui/menu_pages_win.h"
#include "ui/text_pages_win.h"

namespace {

// The line feed splits this sample text in two lines.
const char kVersion[] = "Handheld Suite 2.0\nfor Psion / EPOC";
const char kTitle[] = "Handheld Suite Setup";

// Gives a page the sample texts and buttons; it has to come before Shoot, which runs the page. A
// null bottom means the page has no bottom text, and SetBottomText is then not called at all.
// There is no such check for top, so a caller has to pass a text there.
void MenuTexts(CSkinDialog& page, const char* top, const char* bottom, int buttons) {
  page.SetCaption(kTitle);
  page.SetTopText(top);
  if (bottom) page.SetBottomText(bottom);
  page.SetVersionText(kVersion);
  page.SetButtons(buttons);
}

}  // namespace

int main(int argc, char** argv) {
  // argc counts the program's own name, so 4 is the call without FOLDER-DEVICE and 5 the one with
  // it; a missing device is handed on as an empty string.
  if ((argc == 4 || argc == 5) && std::string(argv[1]) == "--distribution") {
    return DistributionGallery(WindowsPath(argv[2]), WindowsPath(argv[3]),
                               argc == 5 ? argv[4] : "");
  }
  if (argc != 3) {
    std::fputs(
        "usage: page_gallery SKIN_FOLDER OUT_FOLDER\n"
        "       page_gallery --distribution DISTRIBUTION OUT_FOLDER [FOLDER-DEVICE]\n",
        stderr);
    return 2;
  }
  const std::string skin = WindowsPath(argv[1]);
  const std::string out = WindowsPath(argv[2]);
  CSetupApp app;
  // WindowsPath leaves no trailing backslash, so one is added. The skin folder takes the place of
  // the program's own folder here, and is set before Load so that rsc is looked for beneath it.
  app.m_strExeFolder = skin + "\\";
  if (!app.m_config.Load()) {
    std::fprintf(stderr, "page_gallery: no skin in %s\\rsc\n", skin.c_str());
    return 1;
  }
  // Set before the first page is built, from the size of the screen the gallery runs on.
  app.m_rcWizard = CSetupApp::ComputeWizardRect(GetScreenSize());
  // The result is not looked at, since the call also fails when the folder is already there. Only
  // the last level of the path is made: the folder above it must exist.
  CreateDirectoryA(out.c_str(), nullptr);
  const ResourceConfig& config = app.m_config;
  // GetText can return null for a text the skin lacks; building a std::string from null is
  // undefined, so an empty string takes its place.
  auto text = [&config](int n) { return std::string(config.GetText(n) ? config.GetText(n) : ""); };
  // Gathered with &=, which does not short-circuit: after a failed shot the remaining pages are
  // still shown, and the exit status tells of the failure at the end.
  bool ok = true;

  {
    // In each block that has a menu it is declared before its page, so the page is destroyed first
    // and the menu outlives it.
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
    // "Fran\xE7" and "ais" are separate literals because a hex escape takes every hex digit that
    // follows: written in one piece, the "a" would be read as part of the number. "Espa\xF1ol"
    // needs no split, as "o" is no hex digit.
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
    // With 24 names against the five of the first check menu, this one goes to the list form of
    // the page.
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
    // Counts on the platform names having consecutive text numbers, from TEXT_PLATFORM_NAME on, in
    // the order of the platforms. The items are added before SetSelection(0) chooses the first of
    // them.
    for (int p = 0; p < PLATFORM_COUNT; ++p) page.AddItem(text(TEXT_PLATFORM_NAME + p));
    page.SetSelection(0);
    page.SetButtons(BTN_NEXT | BTN_CANCEL);
    ok &= Shoot(page, out, "radio_choice");
  }
  // This page is built inside the helper, so only its texts are passed.
  ok &= ShootRegistrationOffer(kTitle, text(TEXT_REGISTRATION_TOP), text(TEXT_REGISTRATION_ITEM),
                               out, "check_choice");
  {
    // Sets up both agreement pages alike, so that the two pictures differ only by the box. A
    // missing agreement file comes as null and is shown as an empty text.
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
    // SendMessageA returns only after the box has handled the click, so the tick is set by the
    // time the picture is taken; a posted click could still be waiting in the queue.
    ok &= Shoot(accepted, out, "accept_checked",
                [](HWND window) { SendMessageA(GetDlgItem(window, IDC_ACCEPT), BM_CLICK, 0, 0); });
  }
  {
    CTextPage page;
    MenuTexts(page, text(TEXT_SUMMARY_TOP).c_str(), nullptr, BTN_BACK | BTN_NEXT | BTN_CANCEL);
    // The doubled "\r\n" puts an empty line between the chosen programs and the shared ones.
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
    // The plain base page is enough here, as the picture is about the question asked over it.
    CSkinDialog page;
    MenuTexts(page, "Pressing Cancel or Escape on any page asks first.", nullptr,
              BTN_BACK | BTN_NEXT | BTN_CANCEL);
    ok &= ShootCancelQuestion(page, out, "cancel_question");
  }
  return ok ? 0 : 1;
}
