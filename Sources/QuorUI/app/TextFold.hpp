#pragma once
#include <string>
#include <string_view>

namespace quor {

// The text rules the model sorts and searches by: canonical composition, so a name typed
// with combining accents equals its composed form, and Unicode case folding for searches
// (accents are kept, so "cafe" does not find "café").
namespace TextFold {

// A search query without tabs and space separators (Unicode Zs) at either end; line breaks
// stay, so only a name holding one matches a query ending in one.
std::string_view trimmedQuery(std::string_view text);

// Canonical composition (NFC); invalid UTF-8 is repaired first.
std::string nfc(std::string_view text);

// NFC, then case folded.
std::string folded(std::string_view text);

// Whether `query` (already folded) is part of `text` once folded; an empty query matches.
bool contains(std::string_view text, std::string_view foldedQuery);

}  // namespace TextFold
}  // namespace quor
