#include "QuorUI/app/StatusMessage.hpp"

#include "QuorKit/TextCut.hpp"

namespace quor {

std::string StatusMessage::setAside(const std::string& what, const std::filesystem::path& aside) {
  return "Couldn't read all of your " + what + ". Their file was set aside as “" + shownText(aside.string()) + "”.";
}

}  // namespace quor
