#pragma once
#include <gtkmm/box.h>

#include <memory>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/window/PageHeader.hpp"

namespace quor {

// A page of the browser inside the window's page chrome: the page header with the back button
// and the model's breadcrumbs over `content`, which starts below the header's bar and scrolls
// with `scrolling`.
class ChromedPage : public Gtk::Box {
 public:
  ChromedPage(AppModel& model, const AppPage& page, Gtk::Widget& content,
              const Glib::RefPtr<Gtk::Adjustment>& scrolling);

 private:
  std::unique_ptr<PageHeader> header_;
};

}  // namespace quor
