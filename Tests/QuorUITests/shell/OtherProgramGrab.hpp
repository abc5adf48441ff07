#pragma once

namespace quor::test {

// Another X client holding the quick panel's key combination, until the object goes.
class OtherProgramGrab {
 public:
  OtherProgramGrab();
  ~OtherProgramGrab();
  OtherProgramGrab(const OtherProgramGrab&) = delete;
  OtherProgramGrab& operator=(const OtherProgramGrab&) = delete;
  bool holds() const { return display_ != nullptr; }
  void release();

 private:
  void* display_ = nullptr;
};

}  // namespace quor::test
