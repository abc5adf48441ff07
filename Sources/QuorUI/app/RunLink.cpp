/*
 * Reads and writes the links that name a project to run. `projectID` splits the link into views of
 * the caller's text, compares scheme and host exactly, and only then decodes the query item.
 * `make` escapes the id, so that the reader gets the same id back.
 */
#include "QuorUI/app/RunLink.hpp"

#include <glib.h>

namespace quor::RunLink {
namespace {

// GLib returns null for a malformed escape or an escaped NUL, which becomes none here; otherwise
// its buffer is copied and freed.
std::optional<std::string> unescaped(std::string_view text) {
  gchar* decoded = g_uri_unescape_segment(text.data(), text.data() + text.size(), nullptr);
  if (!decoded) return std::nullopt;
  std::string result(decoded);
  g_free(decoded);
  return result;
}

// The host of an authority: without user information and port.
std::string_view hostOf(std::string_view authority) {
  // User information goes first because it may hold a colon itself: "user:pw@run:80" becomes
  // "run:80", then "run".
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (auto colon = authority.find(':'); colon != std::string_view::npos) authority = authority.substr(0, colon);
  return authority;
}

struct Parts {
  std::string_view scheme;
  std::string_view host;
  std::string_view query;
  bool hasQuery = false;
};

std::optional<Parts> split(std::string_view link) {
  Parts parts;
  auto colon = link.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  parts.scheme = link.substr(0, colon);
  std::string_view rest = link.substr(colon + 1);
  // The fragment is cut before the query is looked for, since a "?" after "#" belongs to the
  // fragment.
  if (auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  if (auto question = rest.find('?'); question != std::string_view::npos) {
    parts.query = rest.substr(question + 1);
    parts.hasQuery = true;
    rest = rest.substr(0, question);
  }
  if (!rest.starts_with("//")) return std::nullopt;
  rest.remove_prefix(2);
  parts.host = hostOf(rest.substr(0, rest.find('/')));
  return parts;
}

// The value of the first query item with that name; none when it is missing or bare.
std::optional<std::string> firstItem(std::string_view query, std::string_view name) {
  while (true) {
    auto amp = query.find('&');
    std::string_view item = query.substr(0, amp);
    auto equals = item.find('=');
    // Names are decoded too, so an escaped spelling of "project" matches; a name with a malformed
    // escape equals nothing and is passed over.
    if (unescaped(item.substr(0, equals)) == std::string(name)) {
      // A bare first item ends the search: "project&project=x" gives none.
      if (equals == std::string_view::npos) return std::nullopt;
      return unescaped(item.substr(equals + 1));
    }
    if (amp == std::string_view::npos) return std::nullopt;
    query.remove_prefix(amp + 1);
  }
}

}  // namespace

std::optional<std::string> projectID(std::string_view link) {
  auto parts = split(link);
  if (!parts || parts->scheme != scheme || parts->host != host || !parts->hasQuery || parts->query.empty())
    return std::nullopt;
  return firstItem(parts->query, projectItem);
}

std::string make(std::string_view projectID) {
  // Slashes stay readable, while separators and non-ASCII bytes are escaped: "/a b&c" becomes
  // "/a%20b%26c", so the "&" cannot start a new item.
  gchar* escaped = g_uri_escape_string(std::string(projectID).c_str(), "/", FALSE);
  std::string link = std::string(scheme) + "://" + std::string(host) + "?" + std::string(projectItem) + "=" + escaped;
  g_free(escaped);
  return link;
}

}  // namespace quor::RunLink
