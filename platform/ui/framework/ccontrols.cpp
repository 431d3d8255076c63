/*
 * Thin control wrappers that turn each call into a message sent through the class's SendMessage.
 * Text is copied into a zero-terminated std::string, and pointers and indices are packed into
 * lparam and wparam; results are cast back. List-view and tab items go through LvItem or TcItem
 * structs on the stack, with a mask naming the fields the control should read or fill. Every
 * buffer and struct lives only until its send returns.
 */
#include "platform/ui/framework/ccontrols.h"

#include <vector>

#include "platform/ui/controls/animation_control.h"
#include "platform/ui/controls/button_control.h"
#include "platform/ui/controls/edit_control.h"
#include "platform/ui/controls/list_box_control.h"
#include "platform/ui/controls/list_view_control.h"
#include "platform/ui/controls/static_control.h"
#include "platform/ui/controls/tab_control.h"

namespace platform::ui {
namespace {

// Copies a string_view, which need not be terminated, into the caller's buffer. The buffer must
// outlive the message that carries the returned address.
intptr_t Text(std::string_view text, std::string& zero_terminated) {
  zero_terminated.assign(text);
  return reinterpret_cast<intptr_t>(zero_terminated.c_str());
}

template <typename T>
intptr_t Address(T* value) {
  return reinterpret_cast<intptr_t>(value);
}

// Sign-extends, so -1 becomes all bits set (UINTPTR_MAX) rather than a large zero-extended value.
uintptr_t Index(int index) {
  return static_cast<uintptr_t>(static_cast<intptr_t>(index));
}

}  // namespace

// CStatic.

Hgdiobj CStatic::SetBitmap(Hgdiobj bitmap) {
  return static_cast<Hgdiobj>(SendMessage(kStmSetImage, kImageBitmap, bitmap));
}

Hgdiobj CStatic::GetBitmap() const {
  return static_cast<Hgdiobj>(SendMessage(kStmGetImage, kImageBitmap));
}

// CButton.

int CButton::GetCheck() const {
  return static_cast<int>(SendMessage(kBmGetCheck));
}

void CButton::SetCheck(int check) {
  SendMessage(kBmSetCheck, Index(check));
}

unsigned CButton::GetState() const {
  return static_cast<unsigned>(SendMessage(kBmGetState));
}

void CButton::SetState(bool pushed) {
  SendMessage(kBmSetState, pushed ? 1 : 0);
}

void CButton::SetButtonStyle(uint32_t style, bool redraw) {
  SendMessage(kBmSetStyle, style, redraw ? 1 : 0);
}

void CButton::Click() {
  SendMessage(kBmClick);
}

// CEdit.

void CEdit::ReplaceSel(std::string_view text) {
  std::string buffer;
  SendMessage(kEmReplaceSel, 0, Text(text, buffer));
}

bool CEdit::SetReadOnly(bool read_only) {
  return SendMessage(kEmSetReadOnly, read_only ? 1 : 0) != 0;
}

void CEdit::SetSel(int start, int end) {
  SendMessage(kEmSetSel, Index(start), static_cast<intptr_t>(end));
}

void CEdit::GetSel(int& start, int& end) const {
  uint32_t first = 0;
  uint32_t last = 0;
  // The two 32-bit outputs are passed by address, one in wparam and one in lparam.
  SendMessage(kEmGetSel, static_cast<uintptr_t>(Address(&first)), Address(&last));
  start = static_cast<int>(first);
  end = static_cast<int>(last);
}

void CEdit::LimitText(unsigned characters) {
  SendMessage(kEmLimitText, characters);
}

bool CEdit::GetModify() const {
  return SendMessage(kEmGetModify) != 0;
}

void CEdit::SetModify(bool modified) {
  SendMessage(kEmSetModify, modified ? 1 : 0);
}

// CListBox.

int CListBox::AddString(std::string_view text) {
  std::string buffer;
  return static_cast<int>(SendMessage(kLbAddString, 0, Text(text, buffer)));
}

int CListBox::InsertString(int index, std::string_view text) {
  std::string buffer;
  return static_cast<int>(SendMessage(kLbInsertString, Index(index), Text(text, buffer)));
}

int CListBox::DeleteString(int index) {
  return static_cast<int>(SendMessage(kLbDeleteString, Index(index)));
}

void CListBox::ResetContent() {
  SendMessage(kLbResetContent);
}

int CListBox::GetCount() const {
  return static_cast<int>(SendMessage(kLbGetCount));
}

int CListBox::GetCurSel() const {
  return static_cast<int>(SendMessage(kLbGetCurSel));
}

int CListBox::SetCurSel(int index) {
  return static_cast<int>(SendMessage(kLbSetCurSel, Index(index)));
}

int CListBox::GetTextLen(int index) const {
  return static_cast<int>(SendMessage(kLbGetTextLen, Index(index)));
}

// The length is asked first and the buffer is made one byte longer for the terminator. A negative
// length returns kLbErr with 'text' left empty. The copied count, not the terminator, sets the
// length of 'text'.
int CListBox::GetText(int index, std::string& text) const {
  text.clear();
  const int length = GetTextLen(index);
  if (length < 0)
    return static_cast<int>(kLbErr);
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  const int copied =
      static_cast<int>(SendMessage(kLbGetText, Index(index), Address(buffer.data())));
  if (copied < 0)
    return copied;
  text.assign(buffer.data(), static_cast<size_t>(copied));
  return copied;
}

int CListBox::FindString(int start_after, std::string_view prefix) const {
  std::string buffer;
  return static_cast<int>(SendMessage(kLbFindString, Index(start_after), Text(prefix, buffer)));
}

int CListBox::FindStringExact(int start_after, std::string_view text) const {
  std::string buffer;
  return static_cast<int>(SendMessage(kLbFindStringExact, Index(start_after), Text(text, buffer)));
}

intptr_t CListBox::GetItemData(int index) const {
  return SendMessage(kLbGetItemData, Index(index));
}

int CListBox::SetItemData(int index, intptr_t data) {
  return static_cast<int>(SendMessage(kLbSetItemData, Index(index), data));
}

// CListCtrl.

uint32_t CListCtrl::SetExtendedStyle(uint32_t styles) {
  return static_cast<uint32_t>(SendMessage(kLvmSetExtendedListViewStyle, 0, styles));
}

uint32_t CListCtrl::GetExtendedStyle() const {
  return static_cast<uint32_t>(SendMessage(kLvmGetExtendedListViewStyle));
}

int CListCtrl::InsertColumn(int column, std::string_view heading, int format, int width) {
  std::string text(heading);
  LvColumn info;
  info.mask = kLvcfText | kLvcfFmt;
  info.fmt = format;
  info.text = text.data();
  // A width of -1 leaves kLvcfWidth out of the mask, so the column's width is left to the control.
  if (width != -1) {
    info.mask |= kLvcfWidth;
    info.cx = width;
  }
  return static_cast<int>(SendMessage(kLvmInsertColumn, Index(column), Address(&info)));
}

int CListCtrl::GetColumnWidth(int column) const {
  return static_cast<int>(SendMessage(kLvmGetColumnWidth, Index(column)));
}

bool CListCtrl::SetColumnWidth(int column, int width) {
  return SendMessage(kLvmSetColumnWidth, Index(column), width) != 0;
}

int CListCtrl::InsertItem(int item, std::string_view text) {
  std::string copy(text);
  LvItem info;
  info.mask = kLvifText;
  info.item = item;
  info.text = copy.data();
  return static_cast<int>(SendMessage(kLvmInsertItem, 0, Address(&info)));
}

bool CListCtrl::SetItemText(int item, int sub_item, std::string_view text) {
  std::string copy(text);
  LvItem info;
  info.sub_item = sub_item;
  info.text = copy.data();
  return SendMessage(kLvmSetItemText, Index(item), Address(&info)) != 0;
}

// The buffer doubles from 256 (256, 512, ...) until the copy leaves at least two bytes unused. A
// 255-character text at size 256 gives copied 255, which is not below 255, so it retries at 512. A
// negative count yields an empty string.
std::string CListCtrl::GetItemText(int item, int sub_item) const {
  // As the original: a buffer that grows until the text fits with room to spare.
  for (int size = 256;; size *= 2) {
    std::vector<char> buffer(static_cast<size_t>(size), '\0');
    LvItem info;
    info.sub_item = sub_item;
    info.text = buffer.data();
    info.text_max = size;
    const auto copied = static_cast<int>(SendMessage(kLvmGetItemText, Index(item), Address(&info)));
    if (copied < size - 1)
      return std::string(buffer.data(), static_cast<size_t>(copied < 0 ? 0 : copied));
  }
}

int CListCtrl::GetItemCount() const {
  return static_cast<int>(SendMessage(kLvmGetItemCount));
}

bool CListCtrl::DeleteItem(int item) {
  return SendMessage(kLvmDeleteItem, Index(item)) != 0;
}

bool CListCtrl::DeleteAllItems() {
  return SendMessage(kLvmDeleteAllItems) != 0;
}

bool CListCtrl::GetCheck(int item) const {
  // The state image: 1 unchecked, 2 checked.
  return ((GetItemState(item, kLvisStateImageMask) >> 12) - 1) == 1;
}

bool CListCtrl::SetCheck(int item, bool check) {
  // The mask limits the change to the state-image bits, so selection and focus state are kept.
  return SetItemState(item, IndexToStateImageMask(check ? 2 : 1), kLvisStateImageMask);
}

unsigned CListCtrl::GetItemState(int item, unsigned mask) const {
  return static_cast<unsigned>(SendMessage(kLvmGetItemState, Index(item), mask));
}

bool CListCtrl::SetItemState(int item, unsigned state, unsigned mask) {
  LvItem info;
  info.state = state;
  info.state_mask = mask;
  return SendMessage(kLvmSetItemState, Index(item), Address(&info)) != 0;
}

intptr_t CListCtrl::GetItemData(int item) const {
  LvItem info;
  info.mask = kLvifParam;
  info.item = item;
  SendMessage(kLvmGetItem, 0, Address(&info));
  return info.lparam;
}

bool CListCtrl::SetItemData(int item, intptr_t data) {
  LvItem info;
  info.mask = kLvifParam;
  info.item = item;
  info.lparam = data;
  return SendMessage(kLvmSetItem, 0, Address(&info)) != 0;
}

int CListCtrl::GetNextItem(int start, unsigned flags) const {
  return static_cast<int>(SendMessage(kLvmGetNextItem, Index(start), flags));
}

unsigned CListCtrl::GetSelectedCount() const {
  return static_cast<unsigned>(SendMessage(kLvmGetSelectedCount));
}

// CTabCtrl.

int CTabCtrl::InsertItem(int item, std::string_view text) {
  std::string copy(text);
  TcItem info;
  info.mask = kTcifText;
  info.text = copy.data();
  return static_cast<int>(SendMessage(kTcmInsertItem, Index(item), Address(&info)));
}

std::string CTabCtrl::GetItemText(int item) const {
  std::vector<char> buffer(256, '\0');
  TcItem info;
  info.mask = kTcifText;
  info.text = buffer.data();
  info.text_max = static_cast<int>(buffer.size());
  // A failed get returns an empty string; text is read up to its terminator in the 256-byte
  // buffer.
  if (SendMessage(kTcmGetItem, Index(item), Address(&info)) == 0)
    return {};
  return std::string(buffer.data());
}

int CTabCtrl::GetItemCount() const {
  return static_cast<int>(SendMessage(kTcmGetItemCount));
}

bool CTabCtrl::DeleteItem(int item) {
  return SendMessage(kTcmDeleteItem, Index(item)) != 0;
}

bool CTabCtrl::DeleteAllItems() {
  return SendMessage(kTcmDeleteAllItems) != 0;
}

int CTabCtrl::GetCurSel() const {
  return static_cast<int>(SendMessage(kTcmGetCurSel));
}

int CTabCtrl::SetCurSel(int item) {
  return static_cast<int>(SendMessage(kTcmSetCurSel, Index(item)));
}

bool CTabCtrl::GetItemRect(int item, gfx::Rect* rect) const {
  return SendMessage(kTcmGetItemRect, Index(item), Address(rect)) != 0;
}

void CTabCtrl::AdjustRect(bool larger, gfx::Rect* rect) const {
  SendMessage(kTcmAdjustRect, larger ? 1 : 0, Address(rect));
}

// CAnimateCtrl.

bool CAnimateCtrl::Open(std::span<const uint8_t> clip) {
  AnimationSource source{clip.data(), clip.size()};
  return SendMessage(kAcmOpen, 0, Address(&source)) != 0;
}

bool CAnimateCtrl::Play(unsigned from, unsigned to, unsigned repeat) {
  // from goes in the low 16 bits and to in the high 16. From 0 to 10 gives 0x000A0000, and bits
  // above 16 in either are dropped.
  const auto range = static_cast<intptr_t>((from & 0xFFFF) | ((to & 0xFFFF) << 16));
  return SendMessage(kAcmPlay, repeat, range) != 0;
}

bool CAnimateCtrl::Stop() {
  return SendMessage(kAcmStop) != 0;
}

bool CAnimateCtrl::Close() {
  // Closing sends kAcmOpen with a null source.
  return SendMessage(kAcmOpen, 0, 0) != 0;
}

bool CAnimateCtrl::IsPlaying() const {
  return SendMessage(kAcmIsPlaying) != 0;
}

}  // namespace platform::ui
