#pragma once

// Pages that offer texts the caller adds one by one: radio buttons that answer
// the chosen index (the platform and the menu folder), or check boxes that
// answer per text whether it is checked (the registration offer). Unlike the
// menu pages they place their controls once, when they are created. Win32 edge.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/skin_dialog_win.h"
#include "ui/wizard_ui.h"

class CCheckChoicePage : public CSkinDialog {
 public:
  explicit CCheckChoicePage(HWND parent = nullptr);
  ~CCheckChoicePage() override;

  // Before DoModal: the initial check state; ignored outside the items.
  virtual void SetItemValue(int index, int32_t value);
  virtual void AddItem(const std::string& text);
  // Non-zero when checked; 0 outside the items.
  virtual int32_t GetItemValue(int index);

  bool m_bAllowNone = false;  // after a click, Next stays even with nothing checked

 protected:
  BOOL OnInitDialog() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  BOOL OnControlCommand(int id, int code, HWND control) override;

  std::unique_ptr<CButton> m_buttons[CHECK_CHOICE_CAPACITY];
  CBrush m_brHollow;
  int m_nSavedButtons = 0;
  int32_t m_values[CHECK_CHOICE_CAPACITY] = {};

 private:
  int ItemCount() const;
  bool AnyChecked() const;

  std::vector<std::string> m_items;
};

class CRadioChoicePage : public CSkinDialog {
 public:
  explicit CRadioChoicePage(HWND parent = nullptr);
  ~CRadioChoicePage() override;

  // Ignored outside the items.
  virtual void SetSelection(int index);
  virtual void AddItem(const std::string& text);
  virtual int GetSelection() { return m_nSelection; }

 protected:
  BOOL OnInitDialog() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  BOOL OnControlCommand(int id, int code, HWND control) override;

 private:
  int ItemCount() const;

  std::vector<std::string> m_items;
  int m_nSelection = 0;
  CBrush m_brHollow;
  std::unique_ptr<CButton> m_buttons[RADIO_CHOICE_CAPACITY];
};
