// The class framework's controls: thin CWnd classes over the standard controls that send their
// messages (platform/ui/controls/*_control.h) through typed methods, as the original's do. Attach
// one to a dialog's control with DDX_Control or SubclassDlgItem; the control's own procedure
// stays the default handling. A method called on an object that is not attached sends nothing
// and returns what the control answers to an unknown window (0, or -1 where noted).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/gfx/geometry.h"
#include "platform/ui/framework/cwnd.h"
#include "platform/ui/gdi_objects.h"

namespace platform::ui {

// "Static": labels and pictures.
class CStatic : public CWnd {
 public:
  // Shows a bitmap object in an SS_BITMAP control; returns the previous one. The bitmap stays
  // the caller's.
  Hgdiobj SetBitmap(Hgdiobj bitmap);
  Hgdiobj GetBitmap() const;
};

// "Button": push buttons, check boxes and radio buttons.
class CButton : public CWnd {
 public:
  // kBstUnchecked, kBstChecked or kBstIndeterminate.
  int GetCheck() const;
  void SetCheck(int check);
  // The check state with kBstPushed and kBstFocus.
  unsigned GetState() const;
  void SetState(bool pushed);
  // Changes the kind (kBs... in button_control.h), as between push and default push button.
  void SetButtonStyle(uint32_t style, bool redraw = true);
  // Clicks the button as the mouse would.
  void Click();
};

// "Edit": single- and multi-line text entry. The text itself is CWnd's GetWindowText and
// SetWindowText.
class CEdit : public CWnd {
 public:
  // Replaces the selection (the caret when nothing is selected), also in a read-only edit.
  void ReplaceSel(std::string_view text);
  bool SetReadOnly(bool read_only = true);
  // Selects from start to end (end -1: the end of the text; start -1: no selection).
  void SetSel(int start, int end);
  void GetSel(int& start, int& end) const;
  void LimitText(unsigned characters = 0);
  bool GetModify() const;
  void SetModify(bool modified = true);
};

// "ListBox". Indices are 0-based; kLbErr (-1) answers an index out of range.
class CListBox : public CWnd {
 public:
  int AddString(std::string_view text);
  int InsertString(int index, std::string_view text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  // The item's text into 'text'; returns its length, or kLbErr (text left empty).
  int GetText(int index, std::string& text) const;
  int GetTextLen(int index) const;
  int FindString(int start_after, std::string_view prefix) const;
  int FindStringExact(int start_after, std::string_view text) const;
  intptr_t GetItemData(int index) const;
  int SetItemData(int index, intptr_t data);
};

// "SysListView32" in its report view.
class CListCtrl : public CWnd {
 public:
  // Extended styles (kLvsEx...); returns the previous ones.
  uint32_t SetExtendedStyle(uint32_t styles);
  uint32_t GetExtendedStyle() const;
  // Returns the new column's index, or -1.
  int InsertColumn(int column, std::string_view heading, int format = 0, int width = -1);
  int GetColumnWidth(int column) const;
  bool SetColumnWidth(int column, int width);
  // Returns the new item's index, or -1.
  int InsertItem(int item, std::string_view text);
  bool SetItemText(int item, int sub_item, std::string_view text);
  std::string GetItemText(int item, int sub_item) const;
  int GetItemCount() const;
  bool DeleteItem(int item);
  bool DeleteAllItems();
  // The item's check box: true when ticked (with LVS_EX_CHECKBOXES).
  bool GetCheck(int item) const;
  bool SetCheck(int item, bool check = true);
  unsigned GetItemState(int item, unsigned mask) const;
  bool SetItemState(int item, unsigned state, unsigned mask);
  intptr_t GetItemData(int item) const;
  bool SetItemData(int item, intptr_t data);
  // The next item after 'start' (-1: from the first) with the kLvni... flags, or -1.
  int GetNextItem(int start, unsigned flags) const;
  unsigned GetSelectedCount() const;
};

// "SysTabControl32".
class CTabCtrl : public CWnd {
 public:
  // Returns the new tab's index, or -1.
  int InsertItem(int item, std::string_view text);
  std::string GetItemText(int item) const;
  int GetItemCount() const;
  bool DeleteItem(int item);
  bool DeleteAllItems();
  int GetCurSel() const;
  // Selects without notifying; returns the previous selection, -1 for an index out of range.
  int SetCurSel(int item);
  bool GetItemRect(int item, gfx::Rect* rect) const;
  // larger false: the control's rectangle into its display area; true: the other way round.
  void AdjustRect(bool larger, gfx::Rect* rect) const;
};

// "SysAnimate32": plays a silent AVI clip.
class CAnimateCtrl : public CWnd {
 public:
  // Opens a clip from its bytes (they need only live for the call) and shows its first frame;
  // false for a clip that does not read.
  bool Open(std::span<const uint8_t> clip);
  // Plays frames from..to (to 0xFFFF: the last), 'repeat' times (-1: for ever).
  bool Play(unsigned from = 0, unsigned to = 0xFFFF, unsigned repeat = static_cast<unsigned>(-1));
  bool Stop();
  // Closes the clip shown.
  bool Close();
  bool IsPlaying() const;
};

}  // namespace platform::ui
