/*
 * Runs the "SysTabControl32" window class. TabControlProcedure hands each message, with the
 * window's TabState, to HandleTabControl. That function tries the shared control handling first,
 * then the TCM_ messages in HandleTabMessage, then painting, clicks and arrow keys. The state is
 * an ordered list of tabs plus the selected index, which is -1 for none; insertions and deletions
 * shift that index so it keeps naming the same tab. Tab positions are not stored: TabRects
 * recomputes them from the font and the texts whenever painting, hit tests or TCM_GETITEMRECT need
 * them. Only the user's choices go through SelectByUser and its notifications; TCM_SETCURSEL sets
 * the index directly.
 */
#include "platform/ui/controls/tab_control.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/text_layout.h"
#include "platform/ui/classic_edges.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/control_drawing.h"
#include "platform/ui/controls/control_notify.h"
#include "platform/ui/controls/control_paint.h"
#include "platform/ui/controls/control_procedures.h"
#include "platform/ui/controls/control_state.h"
#include "platform/ui/controls/dialog_codes.h"
#include "platform/ui/input_injection.h"
#include "platform/ui/message_ids.h"
#include "platform/ui/messages.h"
#include "platform/ui/rect_math.h"
#include "platform/ui/text_buffer.h"
#include "platform/ui/window_geometry.h"
#include "platform/ui/window_state.h"

namespace platform::ui {
namespace {

struct Tab {
  std::string text;
  intptr_t lparam = 0;
};

struct TabState {
  ControlBasics basics;
  std::vector<Tab> tabs;
  // -1 while no tab is selected; otherwise an index into tabs.
  int selected = -1;
};

// The tab row's measures: tabs start kRowInset from the left and top (the selected one grows by
// that much to stand out), each at least kMinTabWidth wide with kTabPadding beside its text.
constexpr int kRowInset = 2;
constexpr int kTabPadding = 6;
constexpr int kMinTabWidth = 40;
// The display area lies this far inside the frame below the tabs.
constexpr int kDisplayInset = 4;

// The font height plus 7 pixels of room. With a 13-pixel font a row is 20 high, so BodyTop is 22.
int RowHeight(const TabState& state) {
  return ControlFont(state.basics.font)->metrics().height + 7;
}

// Where the frame around the display area starts.
int BodyTop(const TabState& state) {
  return kRowInset + RowHeight(state);
}

// Lays the tabs side by side from x = kRowInset, one rectangle per tab, in order. Example with
// BodyTop 22: a 25-pixel "File" is widened to kMinTabWidth and gets {2, 2, 42, 22}; a 60-pixel
// "Properties" after it is 72 wide and gets {42, 2, 114, 22}.
std::vector<gfx::Rect> TabRects(const TabState& state) {
  const auto font = ControlFont(state.basics.font);
  std::vector<gfx::Rect> rects;
  int x = kRowInset;
  for (const Tab& tab : state.tabs) {
    const int width = std::max(font->TextWidth(tab.text) + 2 * kTabPadding, kMinTabWidth);
    rects.push_back({x, kRowInset, x + width, BodyTop(state)});
    x += width;
  }
  return rects;
}

// The comparison is unsigned, so a negative index cast from wparam becomes a huge value and fails
// too.
bool IsIndex(const TabState& state, uintptr_t index) {
  return index < state.tabs.size();
}

// A selection by the user, which the parent may refuse.
void SelectByUser(TabState& state, PLATFORM_HWND window, int index) {
  // The arrow keys can produce -1 or one past the end. Those indices, and the tab already
  // selected, are ignored without any notification.
  if (index < 0 || index >= static_cast<int>(state.tabs.size()) || index == state.selected)
    return;
  NmHdr changing{0, 0, kTcnSelChanging};
  // A non-zero answer from the parent keeps the current selection.
  if (SendNotify(window, changing) != 0)
    return;
  if (!IsIndex(state, static_cast<uintptr_t>(index)))  // the parent may have removed tabs
    return;
  state.selected = index;
  Repaint(window);
  NmHdr changed{0, 0, kTcnSelChange};
  SendNotify(window, changed);
}

// A tab's top and sides; the bottom is open towards the display area.
void DrawTabEdges(gfx::DeviceContext& dc, const gfx::Rect& r) {
  // Highlight runs down the left side and along the top, with one diagonal pixel cutting the
  // corner; shadow and dark shadow run down the right.
  dc.FillRect({r.left, r.top + 2, r.left + 1, r.bottom}, GetSysColor(kColor3dHilight));
  dc.FillRect({r.left + 1, r.top + 1, r.left + 2, r.top + 2}, GetSysColor(kColor3dHilight));
  dc.FillRect({r.left + 2, r.top, r.right - 2, r.top + 1}, GetSysColor(kColor3dHilight));
  dc.FillRect({r.right - 2, r.top + 1, r.right - 1, r.bottom}, GetSysColor(kColor3dShadow));
  dc.FillRect({r.right - 1, r.top + 2, r.right, r.bottom}, GetSysColor(kColor3dDkShadow));
}

void Paint(PLATFORM_HWND window, const TabState& state) {
  const ControlPaint paint(window, state.basics.font);
  gfx::DeviceContext* dc = paint.dc();
  if (dc == nullptr)
    return;
  const gfx::Rect& client = paint.client();
  dc->FillRect(client, GetSysColor(kColor3dFace));
  const int body_top = BodyTop(state);
  DrawRaisedEdge(*dc, {client.left, body_top, client.right, client.bottom});
  dc->SetBkMode(gfx::BackgroundMode::kTransparent);
  dc->SetTextColor(GetSysColor(IsWindowEnabled(window) ? kColorBtnText : kColorGrayText));
  const std::vector<gfx::Rect> rects = TabRects(state);
  for (size_t i = 0; i < rects.size(); ++i) {
    gfx::Rect tab = rects[i];
    const bool selected = static_cast<int>(i) == state.selected;
    if (selected) {
      // The selected tab stands out and opens into the display area below it.
      tab = {tab.left - kRowInset, tab.top - kRowInset, tab.right + kRowInset, body_top + 2};
      // Filling inside the edges covers the frame's top line beneath the tab, which is what opens
      // it. Example: {42, 2, 114, 22} with BodyTop 22 becomes {40, 0, 116, 24}.
      dc->FillRect({tab.left + 1, tab.top + 1, tab.right - 1, tab.bottom},
                   GetSysColor(kColor3dFace));
    }
    DrawTabEdges(*dc, tab);
    // The selected tab's text stays above BodyTop, even though its rectangle reaches 2 pixels
    // lower.
    gfx::Rect text{tab.left, tab.top, tab.right, selected ? body_top : tab.bottom};
    dc->DrawText(state.tabs[i].text, &text,
                 gfx::kDtCenter | gfx::kDtVCenter | gfx::kDtSingleLine | gfx::kDtNoPrefix);
    // Focus is drawn only on the selected tab, and only while the control has the focus.
    if (selected && state.basics.focused)
      DrawFocusRect(*dc, {tab.left + 3, tab.top + 3, tab.right - 3, body_top - 1});
  }
}

// With larger false, the rectangle shrinks by kDisplayInset at the sides and bottom and by BodyTop
// + kDisplayInset at the top; larger flips the sign. Example: {0, 0, 200, 150} with BodyTop 22
// becomes {4, 26, 196, 146}, and returns to {0, 0, 200, 150} with larger true.
void AdjustRect(const TabState& state, bool larger, gfx::Rect* rect) {
  const int top = BodyTop(state) + kDisplayInset;
  const int sign = larger ? -1 : 1;
  *rect = {rect->left + sign * kDisplayInset, rect->top + sign * top,
           rect->right - sign * kDisplayInset, rect->bottom - sign * kDisplayInset};
}

intptr_t Insert(TabState& state, PLATFORM_HWND window, uintptr_t wparam, const TcItem* item) {
  // Read as signed, so an index of -1 fails instead of counting as past the end.
  const auto requested = static_cast<int32_t>(wparam);
  if (item == nullptr || requested < 0)
    return -1;
  // An index past the end adds the tab last.
  const int index = std::min(requested, static_cast<int32_t>(state.tabs.size()));
  Tab tab;
  if ((item->mask & kTcifText) != 0 && item->text != nullptr)
    tab.text = item->text;
  if ((item->mask & kTcifParam) != 0)
    tab.lparam = item->lparam;
  state.tabs.insert(state.tabs.begin() + index, std::move(tab));
  // The first tab becomes selected. A later insertion at or before the selected index moves that
  // index up so it keeps the same tab; for example, selected 1 and an insert at 1 give 2. No
  // notification is sent.
  if (state.tabs.size() == 1)
    state.selected = 0;
  else if (index <= state.selected)
    ++state.selected;
  Repaint(window);
  return index;
}

std::optional<intptr_t> HandleTabMessage(TabState& state, PLATFORM_HWND window, unsigned message,
                                         uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case kTcmInsertItem:
      return Insert(state, window, wparam, reinterpret_cast<const TcItem*>(lparam));
    case kTcmGetItem: {
      auto* item = reinterpret_cast<TcItem*>(lparam);
      if (!IsIndex(state, wparam) || item == nullptr)
        return 0;
      if ((item->mask & kTcifText) != 0)
        CopyToBuffer(state.tabs[wparam].text, item->text, item->text_max);
      if ((item->mask & kTcifParam) != 0)
        item->lparam = state.tabs[wparam].lparam;
      return 1;
    }
    case kTcmDeleteItem: {
      if (!IsIndex(state, wparam))
        return 0;
      const int index = static_cast<int>(wparam);
      state.tabs.erase(state.tabs.begin() + index);
      // Removing the selected tab leaves no tab selected rather than picking a neighbour; removing
      // an earlier tab moves the index down by one.
      if (index == state.selected)
        state.selected = -1;
      else if (index < state.selected)
        --state.selected;
      Repaint(window);
      return 1;
    }
    case kTcmDeleteAllItems:
      state.tabs.clear();
      state.selected = -1;
      Repaint(window);
      return 1;
    case kTcmGetItemCount:
      return static_cast<intptr_t>(state.tabs.size());
    case kTcmGetCurSel:
      return state.selected;
    case kTcmSetCurSel: {
      if (!IsIndex(state, wparam))
        return -1;
      const int previous = state.selected;
      // No TCN_ notifications are sent, and the index is not compared with the current one.
      state.selected = static_cast<int>(wparam);
      Repaint(window);
      return previous;
    }
    case kTcmGetItemRect: {
      auto* rect = reinterpret_cast<gfx::Rect*>(lparam);
      if (!IsIndex(state, wparam) || rect == nullptr)
        return 0;
      *rect = TabRects(state)[wparam];
      return 1;
    }
    case kTcmAdjustRect:
      // With a null rectangle nothing changes; the answer is 0 either way.
      if (auto* rect = reinterpret_cast<gfx::Rect*>(lparam))
        AdjustRect(state, wparam != 0, rect);
      return 0;
    default:
      // Not a tab message: HandleTabControl goes on with its own cases.
      return std::nullopt;
  }
}

intptr_t HandleTabControl(TabState& state, PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                          intptr_t lparam) {
  if (const auto common = HandleCommonControlMessage(state.basics, window, message, wparam, lparam))
    return *common;
  if (const auto handled = HandleTabMessage(state, window, message, wparam, lparam))
    return *handled;
  switch (message) {
    case kWmPaint:
      Paint(window, state);
      return 0;
    case kWmGetDlgCode:
      // Asking for arrow keys keeps dialog navigation from taking Left and Right, which move the
      // selection here.
      return kDlgcWantArrows | kDlgcWantChars;
    case kWmLButtonDown: {
      // Hit tests use the unenlarged rectangles, so the 2 pixels by which the selected tab grows
      // do not count. A click outside every tab does nothing.
      const std::vector<gfx::Rect> rects = TabRects(state);
      const gfx::Point point{GetXLparam(lparam), GetYLparam(lparam)};
      for (size_t i = 0; i < rects.size(); ++i) {
        if (RectContains(rects[i], point)) {
          SelectByUser(state, window, static_cast<int>(i));
          break;
        }
      }
      return 0;
    }
    case kWmKeyDown:
      if (wparam == kVkLeft || wparam == kVkRight)
        SelectByUser(state, window, state.selected + (wparam == kVkLeft ? -1 : 1));
      return 0;
    default:
      return DefWindowProc(window, message, wparam, lparam);
  }
}

}  // namespace

intptr_t TabControlProcedure(PLATFORM_HWND window, unsigned message, uintptr_t wparam,
                             intptr_t lparam) {
  return RunControlProcedure<TabState>(window, message, wparam, lparam, HandleTabControl);
}

}  // namespace platform::ui
