#pragma once
#include <vector>

namespace quor {

// The size a child asks for in a flow layout.
struct FlowSize {
  double width = 0;
  double height = 0;
};

// Where one child goes, relative to the container's top-leading corner.
struct FlowPlacement {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// The rows of a flow layout, like words filling the lines of a paragraph: children keep their
// ideal sizes, a child that would pass the available width starts a new row (the first child
// of a row always stays, however wide), rows start at the leading edge and children are centred
// vertically within their row. `spacing` is both the gap between neighbours and between rows.
// Pure, so the container's behaviour is tested without a window.
class FlowArrangement {
 public:
  struct Row {
    std::vector<int> items;
    double width = 0;
    double height = 0;
  };

  FlowArrangement(const std::vector<FlowSize>& sizes, double width, double spacing);

  const std::vector<Row>& rows() const { return rows_; }
  // The width the rows need (the widest row), 0 without children.
  double naturalWidth() const;
  // The row heights plus the gaps between rows, 0 without children.
  double height() const;
  // One placement per child, in child order.
  std::vector<FlowPlacement> placements() const;

 private:
  std::vector<FlowSize> sizes_;
  double spacing_;
  std::vector<Row> rows_;
};

}  // namespace quor
