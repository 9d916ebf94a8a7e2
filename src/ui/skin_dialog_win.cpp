#include "ui/skin_dialog_win.h"

#include <new>

#include "platform/message_box.h"
#include "resource.h"
#include "resources/language_texts.h"
#include "resources/resource_config.h"
#include "resources/skin_bitmap_win.h"
#include "ui/page_layout.h"
#include "ui/wizard_place.h"

namespace {

const SkinBitmap* Skin(int index) { return TheConfig().GetBitmap(index); }

PictureSize SizeOf(int index) {
  const SkinBitmap* bitmap = Skin(index);
  return bitmap ? PictureSize{bitmap->GetWidth(), bitmap->GetHeight()} : PictureSize{};
}

void CopyPicture(HDC dc, int index, int x, int y) {
  if (const SkinBitmap* bitmap = Skin(index)) {
    BitBlt(dc, x, y, bitmap->GetWidth(), bitmap->GetHeight(), GetMemDC(*bitmap), 0, 0, SRCCOPY);
  }
}

std::string LanguageText(int n) {
  const char* text = TheConfig().GetText(n);
  return text ? text : "";
}

bool IsShownButton(const std::unique_ptr<CSkinButton>& button) {
  return button && button->m_hWnd && (GetWindowLongA(button->m_hWnd, GWL_STYLE) & WS_VISIBLE);
}

}  // namespace

CSkinDialog::CSkinDialog(HWND parent) : CDialog(IDD_WIZARD_PAGE, parent) {}

CSkinDialog::~CSkinDialog() = default;

int CSkinDialog::OnCreate() {
  PageMetrics metrics;
  metrics.panel = SizeOf(SKIN_DBG);
  metrics.back = SizeOf(SKIN_BLEFT);
  metrics.next = SizeOf(SKIN_BRIGHT);
  metrics.cancel = SizeOf(SKIN_BCANCEL);
  const PageLayout layout = ComputePageLayout(metrics, m_nButtons);
  m_rcTopText = layout.topText;
  m_rcBar = layout.bar;
  m_rcVersion = layout.version;
  m_rcControls = layout.controls;
  m_rcBack = layout.back;
  m_rcNext = layout.next;
  m_rcCancel = layout.cancel;

  // The page font is the System font at its own size. Windows has it only as a
  // bitmap font of one size, which is what any request for it (the page used
  // to ask for one point) comes out as; Wine scales it, and one point would be
  // one pixel there. So the size is taken from the font itself.
  if (!m_font.CreateLike(SYSTEM_FONT)) return -1;
  HDC dc = GetDC(m_hWnd);
  HGDIOBJ previous = SelectObject(dc, m_font.GetSafeHandle());
  SIZE extent{};
  GetTextExtentPoint32A(dc, "hj", 2, &extent);
  SelectObject(dc, previous);
  ReleaseDC(m_hWnd, dc);
  m_nLineHeight = extent.cy;

  m_brCaption.CreateSolidBrush(TheConfig().GetCaptionColour());
  return 0;
}

BOOL CSkinDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetText(LanguageText(TEXT_SETUP_CAPTION));
  if (const Rect* place = TheWizardPlace()) {
    SetWindowPos(nullptr, place->left, place->top, place->Width(), place->Height(),
                 SWP_SHOWWINDOW | SWP_NOZORDER);
  }

  m_pBack.reset(new (std::nothrow) CSkinButton(Skin(SKIN_BLEFT), Skin(SKIN_BLEFTF)));
  m_pNext.reset(new (std::nothrow) CSkinButton(Skin(SKIN_BRIGHT), Skin(SKIN_BRIGHTF)));
  m_pCancel.reset(new (std::nothrow) CSkinButton(Skin(SKIN_BCANCEL), Skin(SKIN_BCANCELF)));
  m_pFinish.reset(new (std::nothrow) CSkinButton(Skin(SKIN_BFINISH), Skin(SKIN_BFINISHF)));

  // Creation order is tab order: Next, Finish, Cancel, Back.
  const WizardButtonsShown shown = ShownButtons(m_nButtons);
  const DWORD style = WS_CHILD | WS_TABSTOP | BS_OWNERDRAW;
  auto create = [this, style](const std::unique_ptr<CSkinButton>& button, const char* text,
                              bool visible, const Rect& rect, int id) {
    if (button) button->Create(text, style | (visible ? WS_VISIBLE : 0), ToRect(rect), m_hWnd, id);
  };
  create(m_pNext, "&Next", shown.next, m_rcNext, PAGE_NEXT);
  create(m_pFinish, "&Finish", shown.finish, m_rcNext, IDC_FINISH);
  create(m_pCancel, "&Cancel", shown.cancel, m_rcCancel, PAGE_CANCEL);
  create(m_pBack, "&Back", shown.back, m_rcBack, IDC_BACK);

  // Also when Next is hidden: the pages move the focus on from here.
  if (m_pNext && m_pNext->m_hWnd) {
    m_pNext->SetFocus();
    m_pNext->Invalidate();
  }
  return FALSE;
}

CommandFocus CSkinDialog::FocusOwner() const {
  HWND focus = GetFocus();
  auto is = [focus](const std::unique_ptr<CSkinButton>& button) {
    return focus && button && button->m_hWnd == focus;
  };
  if (is(m_pNext)) return CommandFocus::kNextButton;
  if (is(m_pBack)) return CommandFocus::kBackButton;
  if (is(m_pFinish)) return CommandFocus::kFinishButton;
  if (is(m_pCancel)) return CommandFocus::kCancelButton;
  return CommandFocus::kOther;
}

bool CSkinDialog::AdvanceShown() const {
  return IsShownButton(m_pNext) || IsShownButton(m_pFinish);
}

BOOL CSkinDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const CommandRoute route = RouteCommand(id, FocusOwner(), AdvanceShown());
  switch (route.action) {
    case CommandAction::kEnd:
      EndDialog(route.result);
      return TRUE;
    case CommandAction::kCancelPath:
      CancelPath();
      return TRUE;
    case CommandAction::kNothing:
      return TRUE;
    case CommandAction::kDefault:
      break;
  }
  const int code = HIWORD(wParam);
  if (id == IDC_BACK && code == BN_CLICKED) {
    EndDialog(PAGE_BACK);
    return TRUE;
  }
  return OnControlCommand(id, code, reinterpret_cast<HWND>(lParam));
}

void CSkinDialog::CancelPath() {
  int answer = 0;
  if (m_bConfirmCancel) {
    // The box has no owner: the page is kept from taking clicks and keys (a
    // second Cancel, a Next) while the question is open, as an owner would be.
    EnableWindow(m_hWnd, FALSE);
    answer = ShowMessageBox(TheConfig().GetText(TEXT_CANCEL_QUESTION),
                            TheConfig().GetText(TEXT_SETUP_CAPTION), BOX_YESNO | BOX_ICONWARNING);
    EnableWindow(m_hWnd, TRUE);
    SetForegroundWindow(m_hWnd);
  }
  if (CancelConfirmed(m_bConfirmCancel, answer)) EndDialog(PAGE_CANCEL);
}

void CSkinDialog::ApplyAdvanceChange(const AdvanceChange& change) {
  m_nButtons = change.buttons;
  const std::unique_ptr<CSkinButton>* button = nullptr;
  if (change.button == AdvanceButton::kNext) button = &m_pNext;
  if (change.button == AdvanceButton::kFinish) button = &m_pFinish;
  if (button && *button && (*button)->m_hWnd)
    (*button)->ShowWindow(change.show ? SW_SHOW : SW_HIDE);
}

void CSkinDialog::MoveFocusOnActivation(bool activating, const CWnd* chosen) {
  if (activating) {
    // Posted: the dialog manager gives the focus back to the control it saved
    // when the page went inactive, and that comes after this message.
    if (chosen && chosen->m_hWnd) {
      PostMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(chosen->m_hWnd), TRUE);
    }
  } else if (m_pFinish && m_pFinish->m_hWnd) {
    SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_pFinish->m_hWnd), TRUE);
  }
}

void CSkinDialog::OnDestroy() {
  m_pBack.reset();
  m_pNext.reset();
  m_pCancel.reset();
  m_pFinish.reset();
  // The next page opens where this one was left (it may have been dragged).
  RECT window{};
  if (Rect* place = TheWizardPlace(); place && GetWindowRect(m_hWnd, &window)) {
    *place = Rect{window.left, window.top, window.right, window.bottom};
  }
}

bool CSkinDialog::EraseBackground(HDC dc) {
  RECT client{};
  GetClientRect(m_hWnd, &client);
  const PageBackground background = ComputePageBackground(
      client.right, client.bottom, SizeOf(SKIN_DBG).width, SizeOf(SKIN_CBRAND).width);
  const Rect& body = background.body;
  PatBlt(dc, body.left, body.top, body.Width(), body.Height(), WHITENESS);

  const Rect& bar = background.captionBar;
  HGDIOBJ previousBrush = SelectObject(dc, m_brCaption.GetSafeHandle());
  PatBlt(dc, bar.left, bar.top, bar.Width(), bar.Height(), PATCOPY);
  SelectObject(dc, previousBrush);

  // The caption in a bold copy of whatever font the context holds.
  LOGFONTA font{};
  GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
  font.lfWeight = FW_BOLD;
  HFONT bold = CreateFontIndirectA(&font);
  HGDIOBJ previousFont = bold ? SelectObject(dc, bold) : nullptr;
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  // The paint context that comes next draws the page texts in black.
  const COLORREF previousColour = SetTextColor(dc, RGB(255, 255, 255));
  TextOutA(dc, background.captionText.x, background.captionText.y, m_strCaption.c_str(),
           static_cast<int>(m_strCaption.size()));
  SetTextColor(dc, previousColour);
  SetBkMode(dc, previousMode);
  if (bold) {
    SelectObject(dc, previousFont);
    DeleteObject(bold);
  }

  const Rect& line = background.line;
  PatBlt(dc, line.left, line.top, line.Width(), line.Height(), BLACKNESS);
  CopyPicture(dc, SKIN_DBG, background.panel.x, background.panel.y);
  CopyPicture(dc, SKIN_CBRAND, background.brand.x, background.brand.y);
  CopyPicture(dc, SKIN_CLOGO, background.logo.x, background.logo.y);
  return true;
}

void CSkinDialog::DrawPageTexts(HDC dc) {
  HGDIOBJ previousFont = SelectObject(dc, m_font.GetSafeHandle());
  if (!m_strTopText.empty()) {
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    RECT top = ToRect(m_rcTopText);
    // Measured in place: the rectangle keeps the height (and width) of its text.
    const int height = DrawTextA(dc, m_strTopText.c_str(), -1, &top, DT_CALCRECT | DT_WORDBREAK);
    m_rcTopText = Rect{top.left, top.top, top.right, top.top + height};
    top = ToRect(m_rcTopText);
    DrawTextA(dc, m_strTopText.c_str(), -1, &top, DT_WORDBREAK);
    SetBkMode(dc, previousMode);
  }
  if (!m_strBottomText.empty()) {
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    RECT bottom = ToRect(BottomTextRect(m_rcControls));
    DrawTextA(dc, m_strBottomText.c_str(), -1, &bottom, DT_WORDBREAK);
    SetBkMode(dc, previousMode);
  }
  SelectObject(dc, previousFont);

  // The program's own stand-by picture is never shown.
  const SkinBitmap* bar = Skin(SKIN_BAR);
  if (bar && !bar->m_bBuiltIn) {
    RECT area = ToRect(m_rcBar);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    BitBlt(dc, m_rcBar.left, m_rcBar.top, m_rcBar.Width(), m_rcBar.Height(), GetMemDC(*bar), 0, 0,
           SRCCOPY);
  }
  if (!m_strVersionText.empty()) {
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    RECT version = ToRect(m_rcVersion);
    DrawTextA(dc, m_strVersionText.c_str(), -1, &version, DT_CENTER | DT_WORDBREAK);
    SetBkMode(dc, previousMode);
  }
}

bool CSkinDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_ERASEBKGND:
      result = EraseBackground(reinterpret_cast<HDC>(wParam)) ? TRUE : FALSE;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(m_hWnd, &paint);
      OnPaint(dc);
      EndPaint(m_hWnd, &paint);
      result = 0;
      return true;
    }
    case WM_NCHITTEST: {
      POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ScreenToClient(m_hWnd, &point);
      result = IsInCaptionBar(point.y) ? HTCAPTION : HTCLIENT;
      return true;
    }
    default:
      return false;
  }
}
