/*
 * Shows the setup pages of a distribution folder one after another and has a picture of each
 * saved. DistributionGallery loads the configuration into a CSetupApp and makes two passes with
 * one Gallery: the start pages in each language that has a caption text, then the menus of the
 * wanted scripts. Both passes read the shared configuration, whose chosen language and skin
 * bitmaps change on the way, so these must be set before the pages that use them are built. A page
 * or script that fails is remembered in ok, and the rest are still tried.
 */
#include "distribution_gallery_win.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/setup_app.h"
#include "gallery_shots_win.h"
#include "menu/menu_parser.h"
#include "resources/language_texts.h"
#include "ui/choice_pages_win.h"
#include "ui/menu_list_pages_win.h"
#include "ui/menu_pages_win.h"
#include "ui/text_pages_win.h"

namespace {

// Text is the scripts' optional string here. Inside Gallery the same name means the method that
// looks up a resource text, which hides this type.
std::string Or(const Text& text, const std::string& otherwise = "") {
  return text ? *text : otherwise;
}

// Holds the application by reference, so the CSetupApp must outlive it.
class Gallery {
 public:
  Gallery(CSetupApp& app, std::string out) : app_(app), out_(std::move(out)) {}
  // Once false it stays false. The pages are added with &=, which does not short-circuit, so a
  // page is still shown after an earlier one has failed.
  bool ok = true;

  // The pages whose words come from the resource pack, in language n.
  void LanguagePages(int n) {
    // The digit after the prefix keeps the files in page order: language 2 starts with
    // "lang2-1-platform".
    const std::string name = "lang" + std::to_string(n) + "-";
    const std::string setupCaption = std::string("Setup ") + g_strVersion;
    const std::string wizardCaption = Text(TEXT_SETUP_CAPTION);
    std::vector<std::string> platforms;
    for (int p = 0; p < PLATFORM_COUNT; ++p) {
      // Platforms without a menu folder are left out, so a place in this list need not be the
      // platform's number.
      if (!app_.m_config.m_menuFolders[p].empty())
        platforms.push_back(Text(TEXT_PLATFORM_NAME + p));
    }
    ShootChoice(TEXT_PLATFORM_CHOICE_TOP, platforms, name + "1-platform");
    {
      CAcceptPage page;
      page.SetCaption(setupCaption);
      page.SetTopText(Text(TEXT_AGREEMENT_TOP));
      // Without an agreement file the page is still shown, with an empty text, because a
      // std::string must not be made from null.
      page.SetAgreementText(app_.m_config.GetFileText(0) ? app_.m_config.GetFileText(0) : "");
      page.SetAcceptText(Text(TEXT_ACCEPT_LABEL));
      page.SetButtons(BTN_NEXT | BTN_CANCEL);
      ok &= Shoot(page, out_, name + "2-agreement");
    }
    // One entry per menu folder of the first platform that has several.
    std::vector<std::string> languages;
    for (const std::vector<std::string>& folders : app_.m_config.m_menuFolders) {
      if (folders.size() < 2) continue;
      for (const std::string& folder : folders) languages.push_back(HeaderTitle(folder));
      // Only the first such platform counts; going on would mix the folders of several platforms
      // in one list.
      break;
    }
    ShootChoice(TEXT_LANGUAGE_CHOICE_TOP, languages, name + "3-language");
    ok &= ShootRegistrationOffer(wizardCaption, Text(TEXT_REGISTRATION_TOP),
                                 Text(TEXT_REGISTRATION_ITEM), out_, name + "4-registration");
    {
      CTextPage page;
      page.SetCaption(wizardCaption);
      page.SetTopText(Text(TEXT_SETUP_CAPTION));
      page.SetBodyText(Text(TEXT_NO_PLATFORM));
      page.SetButtons(BTN_FINISH);
      ok &= Shoot(page, out_, name + "5-no-platform");
    }
    {
      CSkinDialog page;
      page.SetCaption(wizardCaption);
      page.SetButtons(BTN_BACK | BTN_NEXT | BTN_CANCEL);
      ok &= ShootCancelQuestion(page, out_, name + "6-cancel-question");
    }
  }

  // Every menu of one script, as the wizard shows it (automatic menus too: a
  // plain menu option may lead to them), on the skin its folder gives it.
  void ScriptPages(const std::string& folder, int platform) {
    const std::string device = g_deviceNames[platform];
    std::unique_ptr<MenuScript> script;
    const std::string path = app_.m_strExeFolder + folder + "\\" + device + ".mnu";
    // The script pointer is tested as well as the return code, as the menus are read through it
    // below.
    if (ParseMenuScript(path, script, false, false) != 0 || !script) {
      std::printf("could not read %s\n", path.c_str());
      ok = false;
      return;
    }
    // Each folder's skin starts from the resource folder's.
    app_.m_config.LoadSkinBitmaps();
    // The folder and the captions come from menu 0, which stands for the whole script.
    app_.m_config.LoadScriptBitmaps(Or(script->menus[0].scriptFolder));
    const std::string caption = Or(script->menus[0].title) + " Setup";
    for (Menu& menu : script->menus) {
      std::unique_ptr<CSkinDialog> page = PageFor(menu);
      // A menu that is neither a check nor a radio menu has no page and is passed over without
      // counting as a failure.
      if (!page) continue;
      page->SetCaption(caption);
      page->SetTopText(Or(menu.topText));
      page->SetBottomText(Or(menu.bottomText));
      page->SetVersionText(Or(menu.version));
      // Menu 0 gets no Back button, as nothing comes before it.
      page->SetButtons(menu.index == 0 ? BTN_NEXT | BTN_CANCEL : BTN_BACK | BTN_NEXT | BTN_CANCEL);
      ok &= Shoot(*page, out_, folder + "-" + device + "-menu" + std::to_string(menu.index));
    }
  }

 private:
  // A choice of the start (platform, language): captioned with the version.
  void ShootChoice(int topText, const std::vector<std::string>& items, const std::string& name) {
    CRadioChoicePage page;
    page.SetCaption(std::string("Setup ") + g_strVersion);
    page.SetTopText(Text(topText));
    for (const std::string& item : items) page.AddItem(item);
    page.SetSelection(0);
    page.SetButtons(BTN_NEXT | BTN_CANCEL);
    ok &= Shoot(page, out_, name);
  }

  std::string Text(int n) const {
    const char* text = app_.m_config.GetText(n);
    return text ? text : "";
  }

  // What the language choice lists for a folder: its script's application name.
  std::string HeaderTitle(const std::string& folder) const {
    // Platforms are tried in order and the first script that can be read gives the title. If none
    // can, the folder's own name is listed, so the entry is not blank.
    for (int p = 0; p < PLATFORM_COUNT; ++p) {
      std::unique_ptr<MenuScript> script;
      const std::string path = app_.m_strExeFolder + folder + "\\" + g_deviceNames[p] + ".mnu";
      if (ParseMenuScript(path, script, true, false) == 0 && script)
        return Or(script->menus[0].title);
    }
    return folder;
  }

  // Long menus get the list page: 19 check options still make a plain page and 20 a list, while
  // for radio options the change comes between 11 and 12. The page is built on the caller's menu,
  // so the script has to stay alive while the page is in use.
  static std::unique_ptr<CSkinDialog> PageFor(Menu& menu) {
    if (menu.style == MENU_CHECK) {
      if (menu.optionCount >= 20) return std::make_unique<CCheckMenuListPage>(menu);
      return std::make_unique<CCheckMenuPage>(menu);
    }
    if (menu.style == MENU_RADIO) {
      if (menu.optionCount >= 12) return std::make_unique<CRadioMenuListPage>(menu);
      return std::make_unique<CRadioMenuPage>(menu);
    }
    return nullptr;
  }

  CSetupApp& app_;
  std::string out_;
};

// The language sections the resource pack fills: those with a caption text.
std::vector<int> Languages(ResourceConfig& config) {
  // GetText answers for the selected language, so each one has to be selected to be asked. The
  // earlier choice is put back before returning.
  std::vector<int> languages;
  const int chosen = config.m_nLanguage;
  for (int n = 0; n < LANGUAGE_COUNT; ++n) {
    config.SelectLanguage(n);
    if (config.GetText(TEXT_SETUP_CAPTION)) languages.push_back(n);
  }
  config.SelectLanguage(chosen);
  return languages;
}

}  // namespace

int DistributionGallery(const std::string& distribution, const std::string& out,
                        const std::string& only) {
  CSetupApp app;
  // The trailing backslash is needed because the script paths are made by appending the folder
  // name directly.
  app.m_strExeFolder = distribution + "\\";
  if (!app.m_config.Load()) {
    std::fprintf(stderr, "page_gallery: no skin in %s\\rsc\n", distribution.c_str());
    return 1;
  }
  app.m_config.FindMenuFolders();
  app.m_rcWizard = CSetupApp::ComputeWizardRect(GetScreenSize());
  CreateDirectoryA(out.c_str(), nullptr);

  Gallery gallery(app, out);
  const int chosen = app.m_config.m_nLanguage;
  for (int n : Languages(app.m_config)) {
    app.m_config.SelectLanguage(n);
    gallery.LanguagePages(n);
  }
  app.m_config.SelectLanguage(chosen);
  // This pass comes second because it loads a skin for each script and does not put the first one
  // back; the language pages would otherwise be drawn on the last script's skin.
  for (int p = 0; p < PLATFORM_COUNT; ++p) {
    for (const std::string& folder : app.m_config.m_menuFolders[p]) {
      // The name to match is folder, hyphen, device, the same start the picture files have. It
      // limits the scripts only; the language pages have been made by now.
      if (only.empty() || only == folder + "-" + g_deviceNames[p]) gallery.ScriptPages(folder, p);
    }
  }
  return gallery.ok ? 0 : 1;
}
