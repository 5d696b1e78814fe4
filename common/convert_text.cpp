#include <vector>

#include "common/text_format.h"

namespace spw {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsRemovedControl(char c) { return c == 0 || c == 10 || c == 11 || c == 12 || c == 13; }

// Which characters lie in quoted text: an opening quote outside quotes is itself
// protected, the matching closing quote is not. Without protection nothing is.
std::vector<bool> ProtectedMask(const std::string& text, bool protectQuotes) {
  std::vector<bool> mask(text.size(), false);
  if (!protectQuotes) return mask;
  char open = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    char c = text[k];
    if (open == 0) {
      if (c == '\'' || c == '"') {
        open = c;
        mask[k] = true;
      }
    } else if (c == open) {
      open = 0;
    } else {
      mask[k] = true;
    }
  }
  return mask;
}

template <typename Drop>
std::string DropUnprotected(const std::string& text, bool protectQuotes, Drop drop) {
  std::vector<bool> mask = ProtectedMask(text, protectQuotes);
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    if (mask[k] || !drop(text[k])) out += text[k];
  }
  return out;
}

std::string TrimLeading(const std::string& text) {
  size_t k = 0;
  while (k < text.size() && IsBlank(text[k])) ++k;
  return text.substr(k);
}

std::string TrimTrailing(const std::string& text) {
  size_t n = text.size();
  while (n > 0 && IsBlank(text[n - 1])) --n;
  return text.substr(0, n);
}

std::string ReduceBlankRuns(const std::string& text, bool protectQuotes) {
  std::vector<bool> mask = ProtectedMask(text, protectQuotes);
  std::string out;
  bool inRun = false;
  for (size_t k = 0; k < text.size(); ++k) {
    if (!mask[k] && IsBlank(text[k])) {
      if (!inRun) out += ' ';
      inRun = true;
    } else {
      out += text[k];
      inRun = false;
    }
  }
  return out;
}

template <typename Map>
std::string MapUnprotected(const std::string& text, bool protectQuotes, Map map) {
  std::vector<bool> mask = ProtectedMask(text, protectQuotes);
  std::string out = text;
  for (size_t k = 0; k < out.size(); ++k) {
    if (!mask[k]) out[k] = static_cast<char>(map(static_cast<uint8_t>(out[k])));
  }
  return out;
}

}  // namespace

std::string ConvertText(const std::string& text, int flags) {
  const bool quotes = (flags & kConvProtectQuotes) != 0;
  std::string out = text;
  if (flags & kConvRemoveBlanks) out = DropUnprotected(out, quotes, IsBlank);
  if (flags & kConvTrimLeading) out = TrimLeading(out);
  if (flags & kConvTrimTrailing) out = TrimTrailing(out);
  if (flags & kConvReduceBlanks) out = ReduceBlankRuns(out, quotes);
  if (flags & kConvUpper) out = MapUnprotected(out, quotes, UpperCase437);
  if (flags & kConvLower) out = MapUnprotected(out, quotes, LowerCase437);
  if (flags & kConvRemoveControls) out = DropUnprotected(out, quotes, IsRemovedControl);
  return out;
}

}  // namespace spw
