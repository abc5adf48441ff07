/*
 * Puts the content under a page header whose crumbs set the model's page and whose back button
 * calls `goBack`.
 */
#include "QuorUI/window/ChromedPage.hpp"

namespace quor {

ChromedPage::ChromedPage(AppModel& model, const AppPage& page, Gtk::Widget& content,
                         const Glib::RefPtr<Gtk::Adjustment>& scrolling)
    : Gtk::Box(Gtk::Orientation::VERTICAL) {
  content.set_margin_top(PageHeader::barHeight);
  // Both callbacks hold the model by reference, so it has to outlive the header.
  header_ = std::make_unique<PageHeader>(
      content, model.breadcrumbs(page), [&model](const AppPage& target) { model.page.set(target); },
      [&model] { model.goBack(); });
  header_->followScrolling(scrolling);
  header_->set_vexpand(true);
  append(*header_);
}

}  // namespace quor
