#pragma once
#include <giomm/listmodel.h>
#include <glibmm/object.h>
#include <sigc++/sigc++.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quor {

// One row's value in a `ValueListModel`. A new value for the same row is set in place and
// announced, so the row that shows it redraws without the list rebinding anything.
template <class T>
class ValueItem : public Glib::Object {
 public:
  static Glib::RefPtr<ValueItem> create(T value) {
    return Glib::make_refptr_for_instance<ValueItem>(new ValueItem(std::move(value)));
  }
  const T& value() const { return value_; }
  void setValue(T value) {
    value_ = std::move(value);
    changed_.emit();
  }
  sigc::signal<void()>& signalChanged() { return changed_; }

 private:
  explicit ValueItem(T value) : Glib::ObjectBase(typeid(ValueItem)), value_(std::move(value)) {}

  T value_;
  sigc::signal<void()> changed_;
};

// A list model over a plain vector of values whose items are made only when a view asks for
// them: a list of tens of thousands of entries costs a vector, not an object per entry.
// `update` keeps the items of the rows that stay (same key, same place counted from either
// end), updates their values in place, and announces the rest as one replaced range, so the
// view keeps its scroll position and its rows. An item a view has made within that range goes
// with its key to where the key now stands: a list view moves the row of an item it keeps
// (the one with the focus) along with it.
template <class T>
class ValueListModel : public Gio::ListModel, public Glib::Object {
 public:
  using Item = ValueItem<T>;
  using SameKey = std::function<bool(const T&, const T&)>;

  static Glib::RefPtr<ValueListModel> create(SameKey sameKey) {
    return Glib::make_refptr_for_instance<ValueListModel>(new ValueListModel(std::move(sameKey)));
  }

  const std::vector<T>& values() const { return values_; }

  static const T& valueOf(const Glib::RefPtr<Glib::ObjectBase>& object) {
    return std::dynamic_pointer_cast<Item>(object)->value();
  }

  void update(std::vector<T> next) {
    const std::size_t before = values_.size(), after = next.size();
    std::size_t head = 0, tail = 0;
    while (head < before && head < after && sameKey_(values_[head], next[head])) ++head;
    while (tail < before - head && tail < after - head &&
           sameKey_(values_[before - 1 - tail], next[after - 1 - tail]))
      ++tail;
    std::vector<std::size_t> changed;  // where kept items now sit whose value is new
    std::vector<Glib::RefPtr<Item>> items(after);
    const auto keep = [&](std::size_t from, std::size_t to) {
      items[to] = std::move(items_[from]);
      if (items[to] && !(items[to]->value() == next[to])) changed.push_back(to);
    };
    for (std::size_t i = 0; i < head; ++i) keep(i, i);
    for (std::size_t i = 1; i <= tail; ++i) keep(before - i, after - i);
    std::vector<std::size_t> made;  // where items of the replaced range stood
    for (std::size_t i = head; i < before - tail; ++i)
      if (items_[i]) made.push_back(i);
    for (std::size_t to = head; to < after - tail && !made.empty(); ++to) {
      const auto found =
          std::find_if(made.begin(), made.end(), [&](std::size_t from) { return sameKey_(values_[from], next[to]); });
      if (found == made.end()) continue;
      keep(*found, to);
      made.erase(found);
    }
    values_ = std::move(next);
    items_ = std::move(items);
    const auto removed = static_cast<guint>(before - head - tail), added = static_cast<guint>(after - head - tail);
    if (removed || added) items_changed(static_cast<guint>(head), removed, added);
    for (const std::size_t at : changed) items_[at]->setValue(values_[at]);
  }

  // Everything new: one replaced range, no item kept.
  void replace(std::vector<T> next) {
    const auto removed = static_cast<guint>(values_.size());
    values_ = std::move(next);
    items_.assign(values_.size(), {});
    if (removed || !values_.empty()) items_changed(0, removed, static_cast<guint>(values_.size()));
  }

 protected:
  explicit ValueListModel(SameKey sameKey) : Glib::ObjectBase(typeid(ValueListModel)), sameKey_(std::move(sameKey)) {}

  GType get_item_type_vfunc() override { return G_TYPE_OBJECT; }
  guint get_n_items_vfunc() override { return static_cast<guint>(values_.size()); }
  gpointer get_item_vfunc(guint position) override {
    if (position >= values_.size()) return nullptr;
    auto& item = items_[position];
    if (!item) item = Item::create(values_[position]);
    return item->gobj_copy();
  }

 private:
  SameKey sameKey_;
  std::vector<T> values_;
  std::vector<Glib::RefPtr<Item>> items_;
};

}  // namespace quor
