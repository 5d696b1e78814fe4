#pragma once
#include <string>

namespace spw::test {

// Compares text with the golden file tests/fixtures/<folder>/<name>; with SPW_UPDATE_GOLDEN
// set, writes the file instead.
void ExpectGoldenFile(const std::string& folder, const std::string& name, const std::string& text);

}  // namespace spw::test
