#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace spw {

// The characters that separate the words of a command line.
inline constexpr char kCommandBlanks[] = " \t";

// The text without the blanks and tabs at either end.
std::string TrimBlanks(const std::string& text);

// The words of a shell command line, split at blanks and tabs (quotes are not read).
std::vector<std::string> CommandWords(const std::string& command);

// Index of the word the shell runs: the first that is not a NAME=VALUE assignment;
// words.size() when there is none.
size_t ProgramWordIndex(const std::vector<std::string>& words);

// The file a program name runs: the name itself when it holds a "/", else the first entry
// of the search path (as PATH writes it) holding a file of that name; only a regular file
// with an execute bit counts. Empty when there is none.
std::string FindExecutable(const std::string& program, const std::string& searchPath);

// The search path to use for a PATH value: the value, or the system's usual one when empty.
std::string SearchPathOrDefault(const std::string& path);

}  // namespace spw
