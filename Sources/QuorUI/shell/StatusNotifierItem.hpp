#pragma once
#include <gio/gio.h>
#include <sigc++/sigc++.h>

#include <string>

#include "QuorUI/shell/TrayIconImage.hpp"

namespace quor {

// The application's tray icon: an org.kde.StatusNotifierItem on the session bus, registered
// with the StatusNotifierWatcher whenever one appears (also after the tray restarts). The
// count of running services goes into the label (for hosts that show one) and the tooltip.
// `hostAvailable` tells whether a tray host shows items at all; without one the quick panel
// has no icon to hang under. The menu is exported apart (TrayMenu) at `menuPath`. Main thread.
class StatusNotifierItem {
 public:
  static constexpr const char* objectPath = "/StatusNotifierItem";
  static constexpr const char* interfaceName = "org.kde.StatusNotifierItem";
  static constexpr const char* watcherName = "org.kde.StatusNotifierWatcher";

  StatusNotifierItem(std::string title, std::string iconName, std::string menuPath, TrayIconImage image = {});
  ~StatusNotifierItem();
  StatusNotifierItem(const StatusNotifierItem&) = delete;
  StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

  // `label` is shown beside the icon where the host can ("" for none); `description` is the
  // tooltip's second line.
  void setStatus(const std::string& label, const std::string& description);
  const std::string& label() const { return label_; }

  const std::string& busName() const { return busName_; }
  bool hostAvailable() const { return hostAvailable_; }

  // A click on the icon, with the screen position the host gives (0, 0 when it gives none).
  sigc::signal<void(int x, int y)>& signalActivate() { return activate_; }
  sigc::signal<void()>& signalHostAvailabilityChanged() { return hostChanged_; }

 private:
  static void onMethodCall(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant*,
                           GDBusMethodInvocation* invocation, gpointer self);
  static GVariant* onGetProperty(GDBusConnection*, const char*, const char*, const char*, const char* property,
                                 GError**, gpointer self);
  static void onWatcherAppeared(GDBusConnection*, const char*, const char*, gpointer self);
  static void onWatcherVanished(GDBusConnection*, const char*, gpointer self);
  static void onWatcherSignal(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
                              gpointer self);

  GVariant* property(const std::string& name) const;
  void emit(const char* signal, GVariant* parameters = nullptr);
  void registerWithWatcher();
  void readHostRegistered();
  void setHostAvailable(bool available);

  std::string title_;
  std::string iconName_;
  TrayIconImage image_;
  std::string menuPath_;
  std::string label_;
  std::string description_;
  std::string busName_;
  bool hostAvailable_ = false;
  GDBusConnection* bus_ = nullptr;
  GCancellable* cancellable_ = nullptr;
  unsigned objectID_ = 0;
  unsigned ownerID_ = 0;
  unsigned watchID_ = 0;
  unsigned hostSignalID_ = 0;
  sigc::signal<void(int, int)> activate_;
  sigc::signal<void()> hostChanged_;
};

}  // namespace quor
