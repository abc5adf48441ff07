#pragma once
#include <functional>
#include <string>
#include <vector>

#include "QuorUI/shell/TrayMenuContent.hpp"

typedef struct _DbusmenuServer DbusmenuServer;
typedef struct _DbusmenuMenuitem DbusmenuMenuitem;

namespace quor {

// The tray icon's menu, exported over com.canonical.dbusmenu at `path`. Its lines come from
// `content` and are rebuilt whenever the host is about to show the menu (and on `rebuild`,
// for hosts that never say so); a click hands the clicked line to `onChoose`. Main thread.
class TrayMenu {
 public:
  using Content = std::function<std::vector<TrayMenuItem>()>;
  using Choose = std::function<void(const TrayMenuItem&)>;

  static constexpr const char* path = "/MenuBar";

  TrayMenu(Content content, Choose onChoose);
  ~TrayMenu();
  TrayMenu(const TrayMenu&) = delete;
  TrayMenu& operator=(const TrayMenu&) = delete;

  void rebuild();
  const std::vector<TrayMenuItem>& shown() const { return shown_; }

 private:
  DbusmenuMenuitem* makeItem(const TrayMenuItem& line, std::size_t index);

  Content content_;
  Choose onChoose_;
  DbusmenuServer* server_ = nullptr;
  DbusmenuMenuitem* root_ = nullptr;
  std::vector<TrayMenuItem> shown_;
};

}  // namespace quor
