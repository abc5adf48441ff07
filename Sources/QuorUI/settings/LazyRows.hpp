#pragma once
#include <gtkmm/box.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quor {

// A column of rows inside a scrolling page that makes a row's widgets only once the row comes
// near the visible part of the page: until then a row is an empty slot of the estimated
// height. So a list of hundreds (the services of every project) costs a few rows of widgets,
// however long it is. Rows are keyed: showing a new list keeps the row (and whatever was typed
// into it) of every key that stays, and makes rows only for new keys. Main thread only.
class LazyRows : public Gtk::Box {
 public:
  using MakeRow = std::function<Gtk::Widget*(const std::string& key)>;

  LazyRows(int estimatedHeight, int spacing);
  ~LazyRows() override;

  // The rows in this order; `make` builds the row of a key when it is first needed.
  void show(std::vector<std::string> keys, MakeRow make);

  std::size_t size() const { return slots_.size(); }
  // Rows whose widgets exist.
  std::size_t builtCount() const;
  // The row of the key, when it is built.
  Gtk::Widget* row(const std::string& key) const;
  // Builds every row near the visible part now instead of after the next layout.
  void buildVisible();

 protected:
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  struct Slot {
    std::unique_ptr<Gtk::Box> holder;
    Gtk::Widget* row = nullptr;
  };

  void onMap();
  void scheduleBuild();
  bool nearView(Gtk::Widget& holder) const;
  void build(const std::string& key, Slot& slot);

  int estimatedHeight_;
  std::vector<std::string> order_;
  std::map<std::string, Slot> slots_;
  MakeRow make_;
  Gtk::ScrolledWindow* scroller_ = nullptr;
  sigc::connection scrolled_;
  sigc::connection resized_;
  sigc::connection pending_;
};

}  // namespace quor
