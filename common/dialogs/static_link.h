// A static text that works as a web link: blue and underlined until it has been opened once,
// purple after, and opened in the browser when clicked.
#pragma once

#include <string>

#include "platform/gfx/color.h"
#include "platform/ui/framework/ccontrols.h"
#include "platform/ui/module_resources.h"

namespace common {

// A link target, opened through the shell.
class CHyperlink {
 public:
  void SetTarget(std::string target) { target_ = std::move(target); }
  const std::string& target() const { return target_; }
  // Asks the shell to open the target; a value above 32 is success, an empty target gives 0.
  intptr_t Navigate() const;

 private:
  std::string target_;
};

class CStaticLink : public platform::ui::CStatic {
 public:
  static constexpr platform::gfx::ColorRef kUnvisited = platform::gfx::Rgb(0, 0, 255);
  static constexpr platform::gfx::ColorRef kVisited = platform::gfx::Rgb(128, 0, 128);
  // The hand cursor shown over a link: this cursor resource of "winhlp32.exe" in the Windows
  // directory (platform::WindowsDirectory, a module file as platform/ui/module_file.h reads).
  static constexpr int kHandCursorId = 106;

  // 'resources' give the string-table entry named by the control's number when the link has no
  // target of its own.
  explicit CStaticLink(const platform::ui::ModuleResources& resources,
                       bool delete_on_destroy = false);

  platform::gfx::ColorRef color() const { return color_; }
  CHyperlink& link() { return link_; }

 protected:
  bool OnReflectedCtlColor(uint32_t hdc, intptr_t* brush) override;
  void PostNcDestroy() override;

 private:
  void Click();

  const platform::ui::ModuleResources& resources_;
  CHyperlink link_;
  platform::gfx::ColorRef color_ = kUnvisited;
  uint32_t underlined_font_ = 0;
  bool delete_on_destroy_;
};

}  // namespace common
